#include "journal_text.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace vaskar::picgen {

std::map<std::string, HandwrittenPage> parse_journal_pages(const std::string& text) {
    std::map<std::string, HandwrittenPage> pages;
    const std::regex heading(R"(== journal (\d) page (\d))");
    const std::regex clue_marker(R"(^clue: [a-z-]+: )");
    const std::regex clue_line(R"(clue: ([a-z-]+): (.*))");
    const std::regex sketch_line(R"(sketch: ([a-z-]+))");
    std::istringstream in(text);
    HandwrittenPage* page = nullptr;
    bool joinable = false;  // the last line may take the next one into its paragraph
    std::smatch m;
    for (std::string line; std::getline(in, line);) {
        if (std::regex_match(line, m, heading)) {
            page = &pages["JOURNAL" + m.str(1) + m.str(2)];
            page->hand = m.str(1) == "5" ? Face::NoiraHand : Face::Hand;
            joinable = false;
        } else if (page != nullptr && std::regex_match(line, m, sketch_line)) {
            page->sketch = m.str(1);
        } else if (page != nullptr) {
            if (std::regex_match(line, m, clue_line)) page->clues[m.str(1)] = m.str(2);
            // A clue stands on a line of its own; other lines run on.
            const bool clue = std::regex_search(line, clue_marker);
            if (line.empty() || clue || !joinable) {
                page->lines.push_back(std::regex_replace(line, clue_marker, ""));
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

std::map<std::string, HandwrittenPage> read_journal_pages(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return parse_journal_pages(text.str());
}

TextBlock layout_handwriting(cairo_t* cr, const HandwrittenPage& page, double width, double height,
                             double max_size, double min_size) {
    TextBlock block;
    block.face = page.hand;
    for (double size = max_size; size >= min_size; size -= 0.5) {
        use_face(cr, page.hand, size);
        cairo_font_extents_t extents;
        cairo_font_extents(cr, &extents);
        block.size = size;
        block.line_height = extents.height * 1.05;
        block.ascent = extents.ascent;
        block.lines.clear();
        for (const std::string& line : page.lines) {
            if (line.empty()) {
                block.lines.emplace_back();
                continue;
            }
            for (std::string& l : wrap_words(cr, line, width)) block.lines.push_back(std::move(l));
        }
        // The last line's descenders must stay in the box too.
        block.fits = block.height() - block.line_height + extents.ascent + extents.descent <= height &&
                     block.widest(cr) <= width;
        if (block.fits) break;
    }
    return block;
}

WritingBox writing_box(double w, double h) {
    const double side = w * 0.08, top = h * 0.07;
    return {side, top, w - 2 * side, h - 2 * top};
}

PageLayout page_layout(double w, double h, bool sketched) {
    const WritingBox box = writing_box(w, h);
    if (!sketched) return {box, std::nullopt};
    const double gap = w * 0.03;
    const double sketch_width = std::round(box.width * 0.4);
    const WritingBox text{box.left, box.top, box.width - sketch_width - gap, box.height};
    const WritingBox sketch{box.right() - sketch_width, box.top, sketch_width, box.height};
    return {text, sketch};
}

}  // namespace vaskar::picgen
