/*
 * Turns the journals' plain text into pages of paragraphs, then finds the font size and the boxes
 * to set a page in. ReadJournalPages loads the whole file and hands it to ParseJournalPages, which
 * goes line by line and files what it finds under the last heading seen. LayoutHandwriting wraps a
 * page's lines again at ever smaller sizes until they fit, and PageLayoutFor divides the box from
 * WritingBoxFor when a sketch stands beside the text.
 */
#include "tools/picgen/journal_text.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace vaskar::picgen {

std::map<std::string, HandwrittenPage> ParseJournalPages(const std::string& text) {
    std::map<std::string, HandwrittenPage> pages;
    const std::regex heading(R"(== journal (\d) page (\d))");
    const std::regex ClueMarker(R"(^clue: [a-z-]+: )");
    const std::regex ClueLine(R"(clue: ([a-z-]+): (.*))");
    const std::regex SketchLine(R"(sketch: ([a-z-]+))");
    std::istringstream in(text);
    HandwrittenPage* page = nullptr;
    bool joinable = false;  // the last line may take the next one into its paragraph
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, heading)) {
            // The pointer stays good while later headings add pages, since std::map does not move
            // its elements. A heading met twice goes on filling the same page.
            page = &pages["JOURNAL" + m.str(1) + m.str(2)];
            page->hand = m.str(1) == "5" ? Face::NoiraHand : Face::Hand;
            joinable = false;
        } else if (page != nullptr && std::regex_match(line, m, SketchLine)) {
            page->sketch = m.str(1);
        } else if (page != nullptr) {
            if (std::regex_match(line, m, ClueLine)) page->clues[m.str(1)] = m.str(2);
            // A clue stands on a line of its own; other lines run on.
            const bool clue = std::regex_search(line, ClueMarker);
            // The lines "a", "b", "" and "c" become the entries "a b", "" and "c": the blank is
            // kept as a gap and also stops "c" from joining "a b".
            if (line.empty() || clue || !joinable) {
                page->lines.push_back(std::regex_replace(line, ClueMarker, ""));
            } else {
                page->lines.back() += " " + line;
            }
            joinable = !line.empty() && !clue;
        }
    }
    // Blank lines at a page's end are only the gap before the next heading.
    for (auto& [name, p] : pages) {
        while (!p.lines.empty() && p.lines.back().empty()) p.lines.pop_back();
    }
    return pages;
}

std::map<std::string, HandwrittenPage> ReadJournalPages(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return ParseJournalPages(text.str());
}

TextBlock LayoutHandwriting(cairo_t* cr, const HandwrittenPage& page, double width, double height, double maxSize,
                            double minSize) {
    TextBlock block;
    block.face = page.hand;
    for (double size = maxSize; size >= minSize; size -= 0.5) {
        UseFace(cr, page.hand, size);
        cairo_font_extents_t extents;
        cairo_font_extents(cr, &extents);
        block.size = size;
        block.lineHeight = extents.height * 1.05;
        block.ascent = extents.ascent;
        // The block is reused from size to size, so the lines wrapped at the last one must go. If
        // no size fits, the block leaves the loop with all its lines at the last size tried.
        block.lines.clear();
        for (const std::string& line : page.lines) {
            if (line.empty()) {
                block.lines.emplace_back();
                continue;
            }
            for (std::string& l : WrapWords(cr, line, width)) block.lines.push_back(std::move(l));
        }
        // The last line's descenders must stay in the box too.
        block.fits =
            block.height() - block.lineHeight + extents.ascent + extents.descent <= height && block.widest(cr) <= width;
        if (block.fits) break;
    }
    return block;
}

WritingBox WritingBoxFor(double w, double h) {
    const double side = w * 0.08, top = h * 0.07;
    return {side, top, w - 2 * side, h - 2 * top};
}

PageLayout PageLayoutFor(double w, double h, bool sketched) {
    const WritingBox box = WritingBoxFor(w, h);
    if (!sketched) return {box, std::nullopt};
    const double gap = w * 0.03;
    // On a sketched page 800 wide the writing box is 672 wide; the sketch takes round(268.8) =
    // 269, the gap 24, and the text keeps 379.
    const double sketchWidth = std::round(box.width * 0.4);
    const WritingBox text{box.left, box.top, box.width - sketchWidth - gap, box.height};
    const WritingBox sketch{box.right() - sketchWidth, box.top, sketchWidth, box.height};
    return {text, sketch};
}

}  // namespace vaskar::picgen
