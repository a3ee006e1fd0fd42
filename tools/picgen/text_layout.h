// Text through cairo's font API; fontconfig resolves the families. Print is
// DejaVu, regular and bold, as every system with fonts-dejavu-core has; the
// journals' two hands are Dancing Script (fonts-dancingscript) and Breip
// (fonts-breip).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <cairo.h>

namespace vaskar::picgen {

enum class Face { Sans, SansBold, Serif, SerifBold, Hand, NoiraHand };

void UseFace(cairo_t* cr, Face face, double size);

// fontconfig gives some other font for a family it lacks, so a missing font
// would change the pictures without a word: one line for each face whose
// family is not installed, naming the family and its Debian package.
std::vector<std::string> MissingFonts();

// Whether fontconfig has `family` itself (not a stand-in for it).
bool FontFamilyInstalled(const std::string& family);

// Horizontal advance of `text` in the current face.
double TextWidth(cairo_t* cr, std::string_view text);

// Text broken into lines at a font size chosen to fit a box.
struct TextBlock {
    Face face = Face::Sans;
    double size = 0;
    double lineHeight = 0;
    double ascent = 0;  // of the first line, from the block's top
    std::vector<std::string> lines;
    bool fits = false;  // false if even the smallest size overflowed

    double height() const { return lineHeight * static_cast<double>(lines.size()); }
    double widest(cairo_t* cr) const;
};

// Splits `text` into words and wraps them at `width` in the current face.
// Words wider than the line are broken between characters.
std::vector<std::string> WrapWords(cairo_t* cr, std::string_view text, double width);

// Picks the largest size between maxSize and minSize (in steps of half a
// pixel) at which the wrapped text fits width x height. If nothing fits, the
// smallest size is used and the last line that fits ends in an ellipsis.
TextBlock FitText(cairo_t* cr, Face face, std::string_view text, double width, double height, double maxSize,
                  double minSize, double spacing = 1.22);

// The same for several paragraphs, separated by an empty line.
TextBlock FitParagraphs(cairo_t* cr, Face face, const std::vector<std::string>& paragraphs, double width, double height,
                        double maxSize, double minSize, double spacing = 1.22);

// Draws each line centred on centre_x, the block's top edge at `top`.
void DrawBlockCentred(cairo_t* cr, const TextBlock& block, double centreX, double top);

// Draws a line centred on centre_x with its baseline at `baseline`.
void DrawCentred(cairo_t* cr, std::string_view text, double centreX, double baseline);

// Draws text with extra space between letters, centred; returns its width.
double DrawSpacedCentred(cairo_t* cr, std::string_view text, double centreX, double baseline, double spacing);

// Splits on " / ", the separator the catalogue uses between parts of a text.
std::vector<std::string> SplitParts(std::string_view text);

}  // namespace vaskar::picgen
