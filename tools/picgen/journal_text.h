// The handwritten text of the journal pages, read from the journals file
// (resources/journals.txt), and its layout on a page in a script face.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "tools/picgen/text_layout.h"

namespace vaskar::picgen {

// One page as its writer wrote it: its paragraphs, each to be wrapped to the
// page (an empty one a gap), the clue markers taken out, and the face of the
// writer's hand; the sketch the writer drew beside the text, if any, and the
// page's clues by puzzle ("taiga-gauges" -> "green pointer at b, ...").
struct HandwrittenPage {
    std::vector<std::string> lines;
    Face hand = Face::Hand;
    std::string sketch;
    std::map<std::string, std::string> clues;
};

// The pages keyed by their picture's name, "JOURNAL" journal page
// ("JOURNAL11" for journal 1, page 1). Journal 5 is Noira's, in her hand.
// Throws std::runtime_error if the file cannot be read.
std::map<std::string, HandwrittenPage> ReadJournalPages(const std::filesystem::path& file);
std::map<std::string, HandwrittenPage> ParseJournalPages(const std::string& text);

// The page's text wrapped to `width` at the largest size from maxSize down
// to minSize at which its lines fit `height`; `fits` is false if even the
// smallest size left lines below the box.
TextBlock LayoutHandwriting(cairo_t* cr, const HandwrittenPage& page, double width, double height, double maxSize,
                            double minSize);

// The hand's sizes in pixels: the largest tried, and the smallest still
// read easily at 1x.
constexpr double kHandMaxSize = 30, kHandMinSize = 17;

// The box a page's writing must keep inside on a page of w x h pixels.
struct WritingBox {
    double left, top, width, height;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
};
WritingBox WritingBoxFor(double w, double h);

// Where the text and the sketch go on a page of w x h pixels: without a
// sketch the text has the whole writing box; with one, the text keeps to
// the left of it and the sketch takes the right, a gap between them.
struct PageLayout {
    WritingBox text;
    std::optional<WritingBox> sketch;
};
PageLayout PageLayoutFor(double w, double h, bool sketched);

}  // namespace vaskar::picgen
