/*
 * Measures, wraps, fits and draws text with cairo, and asks fontconfig whether the needed families
 * are there. UseFace sets the face and size on the cairo context, and TextWidth, WrapWords and the
 * single-line drawing functions work with whatever is set there, so it has to be called before
 * them. FitParagraphs does so for each size it tries and returns a TextBlock, which
 * DrawBlockCentred can draw later because the block carries its own face and size.
 */
#include "tools/picgen/text_layout.h"

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <memory>

#include <fontconfig/fontconfig.h>

#include "tools/common/source_lines.h"

namespace vaskar::picgen {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    // The high bits of the first byte give the length: 0x41 stands alone, 0xC3 starts two bytes
    // and 0xE2 three. Everything else counts as four, so callers cap the result at the bytes that
    // are left.
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        return 3;
    }
    return 4;
}

// Breaks a word too long for a line into pieces that each fit.
void BreakLongWord(cairo_t* cr, std::string_view word, double width, std::vector<std::string>& lines) {
    std::string piece;
    std::size_t i = 0;
    while (i < word.size()) {
        // A sequence cut short at the word's end is taken as far as it goes, which keeps i from
        // running past the end.
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        const std::string candidate = piece + std::string(word.substr(i, n));
        // A piece must hold something before it is closed, so a single character wider than the
        // line still gets a line to itself and the loop moves on.
        if (!piece.empty() && TextWidth(cr, candidate) > width) {
            lines.push_back(piece);
            piece = std::string(word.substr(i, n));
        } else {
            piece = candidate;
        }
        i += n;
    }
    if (!piece.empty()) {
        lines.push_back(piece);
    }
}

const char* FamilyOf(Face face) {
    switch (face) {
    case Face::Serif:
    case Face::SerifBold:
        return "DejaVu Serif";
    case Face::Hand:
        return "Dancing Script";
    case Face::NoiraHand:
        return "Breip";
    // Takes in both sans faces; a new Face without a case of its own would be set in DejaVu Sans
    // too.
    default:
        return "DejaVu Sans";
    }
}

bool IsBold(Face face) { return face == Face::SansBold || face == Face::SerifBold; }

const char* PackageOf(Face face) {
    switch (face) {
    case Face::Hand:
        return "fonts-dancingscript";
    case Face::NoiraHand:
        return "fonts-breip";
    // The four print faces share one package.
    default:
        return "fonts-dejavu-core";
    }
}

struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

}  // namespace

void UseFace(cairo_t* cr, Face face, double size) {
    cairo_select_font_face(cr, FamilyOf(face), CAIRO_FONT_SLANT_NORMAL,
                           IsBold(face) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

bool FontFamilyInstalled(const std::string& family) {
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!wanted) return false;
    // Both substitutions must run before FcFontMatch: they apply the configuration's rules and
    // fill in the defaults that matching relies on.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, wanted.get(), &result));
    FcChar8* found = nullptr;
    // FcFontMatch returns the nearest font it has, so only the family name of the match tells
    // whether it is the one asked for. The comparison ignores case. The string in found belongs to
    // match and is not freed.
    return match && FcPatternGetString(match.get(), FC_FAMILY, 0, &found) == FcResultMatch && found &&
           strcasecmp(reinterpret_cast<const char*>(found), family.c_str()) == 0;
}

std::vector<std::string> MissingFonts() {
    std::vector<std::string> missing;
    // The bold faces are left out because they share their family names with the regular ones.
    for (const Face face : {Face::Sans, Face::Serif, Face::Hand, Face::NoiraHand}) {
        if (!FontFamilyInstalled(FamilyOf(face))) {
            missing.push_back(std::string("the font ") + FamilyOf(face) + " is not installed (Debian package " +
                              PackageOf(face) + ")");
        }
    }
    return missing;
}

double TextWidth(cairo_t* cr, std::string_view text) {
    // cairo needs a string ending in a null byte, which a string_view does not promise.
    const std::string copy(text);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, copy.c_str(), &extents);
    // The advance counts spaces at the ends, which the width of the inked area would leave out.
    return extents.x_advance;
}

double TextBlock::widest(cairo_t* cr) const {
    // Sets the block's own face first, so the result does not depend on what cr had; that face and
    // size stay set on cr afterwards.
    UseFace(cr, face, size);
    double widest = 0;
    for (const auto& line : lines) {
        widest = std::max(widest, TextWidth(cr, line));
    }
    return widest;
}

// Greedy wrapping: each word joins the current line if the whole line still fits, and otherwise
// starts the next. Runs of spaces are not kept, since words are rejoined with one space, and a
// text without words gives no lines at all.
std::vector<std::string> WrapWords(cairo_t* cr, std::string_view text, double width) {
    std::vector<std::string> lines;
    std::string current;
    for (const auto word : tools::SplitWords(text)) {
        const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
        if (TextWidth(cr, candidate) <= width) {
            current = candidate;
            continue;
        }
        if (!current.empty()) {
            lines.push_back(current);
            current.clear();
        }
        if (TextWidth(cr, word) <= width) {
            current = word;
        } else {
            // The last piece is taken back as the open line so that the next word can follow it: a
            // word broken into "abc" and "de" leaves "abc" finished and "de" current. A word that
            // is not empty yields at least one piece, so back() has something to return.
            BreakLongWord(cr, word, width, lines);
            current = lines.back();
            lines.pop_back();
        }
    }
    if (!current.empty()) {
        lines.push_back(current);
    }
    return lines;
}

TextBlock FitText(cairo_t* cr, Face face, std::string_view text, double width, double height, double maxSize,
                  double minSize, double spacing) {
    return FitParagraphs(cr, face, {std::string(text)}, width, height, maxSize, minSize, spacing);
}

TextBlock FitParagraphs(cairo_t* cr, Face face, const std::vector<std::string>& paragraphs, double width, double height,
                        double maxSize, double minSize, double spacing) {
    TextBlock block;
    block.face = face;
    // Starting from the larger of the two makes sure that one size is tried even if maxSize is
    // below minSize, and the small tolerance lets in a size that rounding has left just under the
    // minimum.
    for (double size = std::max(maxSize, minSize); size >= minSize - 1e-9; size -= 0.5) {
        UseFace(cr, face, size);
        block.size = size;
        block.lineHeight = std::round(size * spacing);
        cairo_font_extents_t extents;
        cairo_font_extents(cr, &extents);
        // Shares the difference between the line height and the font's own height equally above
        // and below. With ascent 19, descent 5 and a line height of 26, the baseline lies 19 + 1 =
        // 20 below the line's top.
        block.ascent = extents.ascent - (extents.ascent + extents.descent - block.lineHeight) / 2;
        block.lines.clear();
        for (const auto& paragraph : paragraphs) {
            // The gap goes in before a paragraph only once there are lines above it, so the block
            // does not open with an empty one.
            if (!block.lines.empty()) {
                block.lines.emplace_back();
            }
            for (auto& line : WrapWords(cr, paragraph, width)) {
                block.lines.push_back(std::move(line));
            }
        }
        if (block.height() <= height) {
            block.fits = true;
            return block;
        }
    }
    // Nothing fitted: keep as many lines as the box holds at the smallest size.
    const auto keep = static_cast<std::size_t>(std::max(1.0, std::floor(height / block.lineHeight)));
    if (block.lines.size() > keep) {
        block.lines.resize(keep);
        std::string& last = block.lines.back();
        const std::string ellipsis = "\u2026";
        // The context still has the last size tried, the one this block is set in, so the widths
        // are right. If no text fits beside the ellipsis, it stands alone.
        while (!last.empty() && TextWidth(cr, last + ellipsis) > width) {
            std::size_t cut = last.size() - 1;
            // Moves back over UTF-8 continuation bytes to drop a whole character: for one stored
            // as C3 A9, cut goes from A9 to C3 and both bytes are removed.
            while (cut > 0 && (static_cast<unsigned char>(last[cut]) & 0xC0) == 0x80) {
                --cut;
            }
            last.resize(cut);
        }
        last += ellipsis;
    }
    return block;
}

void DrawBlockCentred(cairo_t* cr, const TextBlock& block, double centreX, double top) {
    UseFace(cr, block.face, block.size);
    double baseline = top + block.ascent;
    for (const auto& line : block.lines) {
        DrawCentred(cr, line, centreX, baseline);
        // An empty line draws nothing but still moves the baseline, which makes the gap between
        // paragraphs.
        baseline += block.lineHeight;
    }
}

void DrawCentred(cairo_t* cr, std::string_view text, double centreX, double baseline) {
    const std::string copy(text);
    const double width = TextWidth(cr, copy);
    // Starting on whole pixels keeps the same text looking alike wherever it is drawn.
    cairo_move_to(cr, std::round(centreX - width / 2), std::round(baseline));
    cairo_show_text(cr, copy.c_str());
}

double DrawSpacedCentred(cairo_t* cr, std::string_view text, double centreX, double baseline, double spacing) {
    std::vector<std::string> glyphs;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        glyphs.emplace_back(text.substr(i, n));
        i += n;
    }
    double total = 0;
    for (const auto& g : glyphs) {
        total += TextWidth(cr, g);
    }
    // Spacing goes only between letters: three of width 10 with spacing 4 make 38, so around
    // centre 100 they start at 81. Empty text is handled apart, because size() - 1 on an unsigned
    // zero would wrap to a huge number.
    total += spacing * static_cast<double>(glyphs.empty() ? 0 : glyphs.size() - 1);
    double x = std::round(centreX - total / 2);
    for (const auto& g : glyphs) {
        cairo_move_to(cr, x, std::round(baseline));
        cairo_show_text(cr, g.c_str());
        x += TextWidth(cr, g) + spacing;
    }
    return total;
}

std::vector<std::string> SplitParts(std::string_view text) {
    std::vector<std::string> parts;
    while (true) {
        const auto at = text.find(" / ");
        // When no separator is left, at is npos and substr takes all the rest. "a / b" gives "a"
        // and "b", and an empty text gives one empty part, so the result has at least one element.
        parts.emplace_back(tools::Trim(text.substr(0, at)));
        if (at == std::string_view::npos) {
            break;
        }
        text.remove_prefix(at + 3);
    }
    return parts;
}

}  // namespace vaskar::picgen
