// The picture catalogue: one picture per line,
//
//     TYPE NAME WxH FORMAT LANG | description
//
// where the description may begin with drawing directives such as
// "@button" or "@symbols=XOX". Parsing lives here, apart from the drawing,
// so that picgen and packres read the catalogues identically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar::tools {

enum class ImageFormat { Jpeg, Bmp, Png };

// How a picture is drawn. Scene is the default placeholder card.
enum class PictureKind {
    Scene,    // no directive
    Symbols,  // @symbols=XOX     strip of symbols, O lit, X unlit
    Button,   // @button          bevelled strip with the text as label
    Page,     // @page            journal page with the text as heading
    Credits,  // @credits         light text on black with an emblem
    Pointer,  // @pointer=X,Y     pointing hand, fingertip at (X,Y); with
              // @arrow=DIR an arrow (left, right, forward, back, up, down), its tip at (X,Y)
    Title,    // @title           the game's title across the top
    Finale,   // @finale=open|shut  closing card: heading / body / corner note
    Logo,     // @logo            the studio logo: name / subline
    Icon,     // @icon=key|map|book  a small drawn object
    Render,   // @render          a scene rendered by scenegen from art/, not drawn
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Half-open pixel rectangle [x0, x1) x [y0, y1).
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct Picture {
    std::string type;  // CUSTOM or FORM
    std::string name;  // capitals, digits and '_'
    int width = 0;
    int height = 0;
    ImageFormat format = ImageFormat::Jpeg;
    std::string lang;  // e.g. en-US

    PictureKind kind = PictureKind::Scene;
    std::string variant;           // @symbols pattern, @finale, @icon and @arrow value
    PixelPoint hotSpot;            // @pointer
    std::optional<PixelBox> calm;  // @calm=X0,Y0,X1,Y1: keep this area plain
    std::string text;              // the description after the directives

    std::string source;  // where it was declared, for messages
    int line = 0;
};

// Parses one catalogue held in memory; `source` names it in errors.
// Throws ParseError ("source:line: message") on a malformed line.
std::vector<Picture> ParseCatalogue(std::string_view content, const std::string& source);

// Reads and parses a catalogue file.
std::vector<Picture> ReadCatalogue(const std::filesystem::path& path);

// Reads several catalogues in order and rejects names used twice.
std::vector<Picture> ReadCatalogues(const std::vector<std::filesystem::path>& paths);

// Throws ParseError at the second occurrence of a name.
void CheckUniqueNames(const std::vector<Picture>& pictures);

std::string_view ExtensionFor(ImageFormat format);  // ".jpg", ".bmp", ".png"
std::string FileNameFor(const Picture& picture);    // NAME + extension
bool HasAlpha(const Picture& picture);              // drawn on a transparent ground

}  // namespace vaskar::tools
