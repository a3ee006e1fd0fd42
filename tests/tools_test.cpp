// Tests of the build-time asset tools: catalogue and string-table parsing,
// the drawing of pictures whose details the game relies on, the encoders,
// the placeholder sounds and the resource archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <cairo.h>

#include "archive_contents.h"
#include "atomic_file.h"
#include "catalogue.h"
#include "effects.h"
#include "encode.h"
#include "music.h"
#include "palette.h"
#include "render.h"
#include "sound_file.h"
#include "sound_list.h"
#include "sound_set.h"
#include "source_lines.h"
#include "string_table.h"
#include "text_layout.h"
#include "zip_writer.h"

#include "engine/sound_table.h"

namespace {

namespace fs = std::filesystem;
using vaskar::tools::ImageFormat;
using vaskar::tools::ParseError;
using vaskar::tools::Picture;
using vaskar::tools::PictureKind;

fs::path source_dir() {
#ifdef VASKAR_SOURCE_DIR
    return VASKAR_SOURCE_DIR;
#else
    return fs::path(__FILE__).parent_path().parent_path();
#endif
}

// A fresh, empty directory for one test, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("vaskar_tools_test_" + std::string(test->test_suite_name()) + "_" + test->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::vector<std::string> files_in(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<unsigned char> read_bytes(const fs::path& path) {
    const std::string text = vaskar::tools::read_text_file(path);
    return {text.begin(), text.end()};
}

Picture parse_one(const std::string& line) {
    const auto pictures = vaskar::tools::parse_catalogue(line, "test.txt");
    EXPECT_EQ(pictures.size(), 1u);
    return pictures.empty() ? Picture{} : pictures.front();
}

// The message of the ParseError thrown by parsing `text`, or "" if none.
std::string catalogue_error(const std::string& text) {
    try {
        vaskar::tools::parse_catalogue(text, "cat.txt");
    } catch (const ParseError& e) {
        return e.what();
    }
    return "";
}

// --- catalogue -------------------------------------------------------------

TEST(Catalogue, ParsesTheFieldsOfAPlainLine) {
    const Picture p = parse_one("CUSTOM VASKARSTART1 360x270 jpeg en-US | a cave chamber under a shaft of light");
    EXPECT_EQ(p.type, "CUSTOM");
    EXPECT_EQ(p.name, "VASKARSTART1");
    EXPECT_EQ(p.width, 360);
    EXPECT_EQ(p.height, 270);
    EXPECT_EQ(p.format, ImageFormat::Jpeg);
    EXPECT_EQ(p.lang, "en-US");
    EXPECT_EQ(p.kind, PictureKind::Scene);
    EXPECT_EQ(p.text, "a cave chamber under a shaft of light");
    EXPECT_EQ(p.source, "test.txt");
    EXPECT_EQ(p.line, 1);
    EXPECT_EQ(vaskar::tools::file_name_for(p), "VASKARSTART1.jpg");
}

TEST(Catalogue, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const auto pictures = vaskar::tools::parse_catalogue(
        "# heading\r\n\r\n   \nCUSTOM A 1x2 bmp nl-BE | first\r\n  # indented comment\nFORM B 3x4 png en-US |\n",
        "c.txt");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].line, 4);
    EXPECT_EQ(pictures[0].lang, "nl-BE");
    EXPECT_EQ(pictures[0].format, ImageFormat::Bmp);
    EXPECT_EQ(pictures[0].text, "first");  // no trailing '\r'
    EXPECT_EQ(pictures[1].line, 6);
    EXPECT_EQ(pictures[1].text, "");
    EXPECT_EQ(vaskar::tools::file_name_for(pictures[1]), "B.png");
}

TEST(Catalogue, ReadsDirectivesAndLeavesTheRestAsText) {
    const Picture symbols = parse_one("CUSTOM S 240x55 jpeg en-US | @symbols=XOX the middle one lit");
    EXPECT_EQ(symbols.kind, PictureKind::Symbols);
    EXPECT_EQ(symbols.variant, "XOX");
    EXPECT_EQ(symbols.text, "the middle one lit");

    const Picture button = parse_one("CUSTOM T 360x32 bmp en-US | @button I'll join you | on your way");
    EXPECT_EQ(button.kind, PictureKind::Button);
    EXPECT_EQ(button.text, "I'll join you | on your way");

    const Picture pointer = parse_one("FORM H 32x32 png en-US | @pointer=10,1 hand");
    EXPECT_EQ(pointer.kind, PictureKind::Pointer);
    EXPECT_EQ(pointer.hot_spot, (vaskar::tools::PixelPoint{10, 1}));
    EXPECT_TRUE(vaskar::tools::has_alpha(pointer));

    const Picture title = parse_one("FORM L 440x400 png en-US | @title @calm=150,150,310,340 tagline");
    EXPECT_EQ(title.kind, PictureKind::Title);
    ASSERT_TRUE(title.calm.has_value());
    EXPECT_EQ(*title.calm, (vaskar::tools::PixelBox{150, 150, 310, 340}));
    EXPECT_EQ(title.text, "tagline");
    EXPECT_FALSE(vaskar::tools::has_alpha(title));

    EXPECT_EQ(parse_one("CUSTOM P 780x490 jpeg en-US | @page heading").kind, PictureKind::Page);
    EXPECT_EQ(parse_one("CUSTOM C 635x420 jpeg en-US | @credits a / b").kind, PictureKind::Credits);
    EXPECT_EQ(parse_one("FORM E 635x420 png en-US | @finale=shut x").variant, "shut");
    EXPECT_EQ(parse_one("FORM K 15x33 png en-US | @icon=key").variant, "key");
    EXPECT_EQ(parse_one("FORM I 360x179 png en-US | @logo Studio").kind, PictureKind::Logo);
}

TEST(Catalogue, ReportsMalformedLinesWithFileAndLine) {
    const std::string ok = "CUSTOM A 10x10 jpeg en-US | fine\n";
    EXPECT_EQ(catalogue_error(ok + "CUSTOM B 10x10 jpeg en-US no bar"), "cat.txt:2: expected 'TYPE NAME WxH FORMAT LANG | description' (no '|' found)");
    EXPECT_EQ(catalogue_error(ok + ok + "CUSTOM B 10x10 gif en-US | x").rfind("cat.txt:3: unknown format 'gif'", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM B 10by10 jpeg en-US | x").rfind("cat.txt:1: bad size", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM B 0x10 jpeg en-US | x").rfind("cat.txt:1: size 0x10 out of range", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM B 10x10 jpeg english | x").rfind("cat.txt:1: bad language tag", 0), 0u);
    EXPECT_EQ(catalogue_error("PICTURE B 10x10 jpeg en-US | x").rfind("cat.txt:1: unknown picture type", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM lower 10x10 jpeg en-US | x").rfind("cat.txt:1: bad picture name", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM B 10x10 jpeg | x").rfind("cat.txt:1: expected 5 fields", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM B 10x10 jpeg en-US | @sparkle x"), "cat.txt:1: unknown directive '@sparkle'");
    EXPECT_EQ(catalogue_error("CUSTOM B 10x10 jpeg en-US | @symbols=XAX").rfind("cat.txt:1: @symbols expects", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM B 10x10 jpeg en-US | @button=x").rfind("cat.txt:1: directive '@button' takes no value", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM B 10x10 jpeg en-US | @button @page x").rfind("cat.txt:1: directive '@page' conflicts", 0), 0u);
    EXPECT_EQ(catalogue_error("FORM H 32x32 png en-US | @pointer=32,0"), "cat.txt:1: @pointer hot spot lies outside the picture");
    EXPECT_EQ(catalogue_error("FORM H 32x32 png en-US | @pointer=3"), "cat.txt:1: @pointer expects X,Y (the fingertip pixel), got '3'");
    EXPECT_EQ(catalogue_error("FORM H 32x32 jpeg en-US | @pointer=1,1").rfind("cat.txt:1: @pointer needs format png", 0), 0u);
    EXPECT_EQ(catalogue_error("FORM L 40x40 png en-US | @title @calm=10,10,50,20").rfind("cat.txt:1: @calm area", 0), 0u);
    EXPECT_EQ(catalogue_error("CUSTOM B 10x10 jpeg en-US | caf\xC3"), "cat.txt:1: description is not valid UTF-8");
}

TEST(Catalogue, RejectsANameUsedTwiceAcrossCatalogues) {
    auto pictures = vaskar::tools::parse_catalogue("CUSTOM A 1x1 jpeg en-US | a\nCUSTOM B 1x1 jpeg en-US | b", "one.txt");
    const auto more = vaskar::tools::parse_catalogue("\nFORM A 1x1 png en-US | again", "two.txt");
    pictures.insert(pictures.end(), more.begin(), more.end());
    try {
        vaskar::tools::check_unique_names(pictures);
        FAIL() << "duplicate accepted";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "two.txt:2: duplicate picture name A (first at one.txt:1)");
    }
}

TEST(Catalogue, ShippedCataloguesParseWithUniqueNames) {
    const auto pictures = vaskar::tools::read_catalogues(
        {source_dir() / "resources/pictures.txt", source_dir() / "resources/window_pictures.txt"});
    std::set<std::string> types;
    for (const auto& p : pictures) {
        types.insert(p.type);
    }
    EXPECT_EQ(types, (std::set<std::string>{"CUSTOM", "FORM"}));
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(), [](const Picture& p) { return p.lang == "nl-BE"; }), 1);
}

TEST(Catalogue, WindowPicturesHaveTheSizesTheGameUses) {
    const auto pictures = vaskar::tools::read_catalogue(source_dir() / "resources/window_pictures.txt");
    std::map<std::string, std::pair<int, int>> sizes;
    for (const auto& p : pictures) {
        EXPECT_EQ(p.type, "FORM") << p.name;
        EXPECT_EQ(p.format, ImageFormat::Png) << p.name;
        EXPECT_EQ(p.lang, "en-US") << p.name;
        sizes[p.name] = {p.width, p.height};
    }
    const std::map<std::string, std::pair<int, int>> expected = {
        {"ENDPICTURE", {635, 420}}, {"GAMEOVER", {635, 420}},   {"INTRO", {360, 179}},
        {"KEY", {15, 33}},          {"MAP", {50, 38}},          {"LAUNCHER", {440, 400}},
        {"BTNPLAY", {142, 24}},     {"BTNCREDITS", {142, 24}},  {"BTNMAKINGOF", {142, 24}},
        {"BTNWEBSITE", {142, 24}},  {"BTNEXIT", {142, 24}},     {"JRNLAST", {149, 25}},
        {"JRNLEAVE", {149, 25}},    {"JRNNEXT", {149, 25}},     {"HANDPOINTER", {32, 32}},
        {"ICON", {32, 32}},
    };
    EXPECT_EQ(sizes, expected);
    const auto pointer = std::find_if(pictures.begin(), pictures.end(), [](const Picture& p) { return p.name == "HANDPOINTER"; });
    ASSERT_NE(pointer, pictures.end());
    EXPECT_EQ(pointer->hot_spot, (vaskar::tools::PixelPoint{10, 1}));
}

// --- string table ----------------------------------------------------------

TEST(StringTable, ParsesNumbersAndTexts) {
    const auto entries = vaskar::packres::parse_string_table("# pages\n2 5\n\n  10   two words  \n", "s.txt");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].number, 2);
    EXPECT_EQ(entries[0].text, "5");
    EXPECT_EQ(entries[1].number, 10);
    EXPECT_EQ(entries[1].text, "two words");
}

TEST(StringTable, RejectsBadLines) {
    auto error = [](const std::string& text) -> std::string {
        try {
            vaskar::packres::parse_string_table(text, "s.txt");
        } catch (const ParseError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(error("2 5\n2 6"), "s.txt:2: string 2 given twice (first on line 1)");
    EXPECT_EQ(error("x 5"), "s.txt:1: expected 'NUMBER TEXT', got 'x 5'");
    EXPECT_EQ(error("\n7"), "s.txt:2: string 7 has no text");
}

TEST(StringTable, JournalPageCountsMatchTheCatalogue) {
    // Strings 2 to 7 give the page count of journals 1 to 6, whose pages are
    // the pictures JOURNAL<journal><page>.
    const auto strings = vaskar::packres::read_string_table(source_dir() / "resources/strings.txt");
    const auto pictures = vaskar::tools::read_catalogue(source_dir() / "resources/pictures.txt");
    ASSERT_EQ(strings.size(), 6u);
    for (const auto& entry : strings) {
        const std::string prefix = "JOURNAL" + std::to_string(entry.number - 1);
        const auto pages = std::count_if(pictures.begin(), pictures.end(), [&](const Picture& p) {
            return p.name.size() == prefix.size() + 1 && p.name.starts_with(prefix) && std::isdigit(static_cast<unsigned char>(p.name.back()));
        });
        EXPECT_EQ(std::to_string(pages), entry.text) << "journal " << entry.number - 1;
    }
}

// --- palette and text ------------------------------------------------------

TEST(Palette, LongestPrefixWinsAndStarIsTheFallback) {
    const auto palette = vaskar::picgen::Palette::parse("* #000000 #111111\nTALK #ff0000 #00ff00\nTALKX #0000ff #ffffff\n", "p.txt");
    EXPECT_DOUBLE_EQ(palette.for_name("TALK1FRIEND").ground.r, 1.0);
    EXPECT_DOUBLE_EQ(palette.for_name("TALKXY").ground.b, 1.0);
    EXPECT_DOUBLE_EQ(palette.for_name("GAMEOVER").accent.r, 0x11 / 255.0);
    EXPECT_THROW(vaskar::picgen::Palette::parse("TALK red blue", "p.txt"), ParseError);
    EXPECT_THROW(vaskar::picgen::Palette::parse("A #000000 #000000\nA #000000 #000000", "p.txt"), ParseError);
}

class TextLayout : public ::testing::Test {
protected:
    TextLayout()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10)), cr_(cairo_create(surface_.get())) {}
    vaskar::picgen::SurfaceHandle surface_;
    vaskar::picgen::ContextHandle cr_;
};

TEST_F(TextLayout, WrapsWithinTheWidthKeepingEveryWord) {
    vaskar::picgen::use_face(cr_.get(), vaskar::picgen::Face::Sans, 14);
    const std::string text = "the narrow passage leading out of the cave towards the sound of the sea";
    const auto lines = vaskar::picgen::wrap_words(cr_.get(), text, 120);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(vaskar::picgen::text_width(cr_.get(), line), 120.0) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
}

TEST_F(TextLayout, ShrinksTheFontUntilTheTextFits) {
    const std::string text = "a long description that cannot possibly fit on one line at a large size";
    const auto block = vaskar::picgen::fit_text(cr_.get(), vaskar::picgen::Face::Sans, text, 200, 60, 30, 8);
    EXPECT_TRUE(block.fits);
    EXPECT_LT(block.size, 30);
    EXPECT_LE(block.height(), 60);
    EXPECT_LE(block.widest(cr_.get()), 200);

    const auto overflow = vaskar::picgen::fit_text(cr_.get(), vaskar::picgen::Face::Sans, text, 60, 12, 10, 9);
    EXPECT_FALSE(overflow.fits);
    ASSERT_EQ(overflow.lines.size(), 1u);
    EXPECT_TRUE(overflow.lines.back().ends_with("\u2026"));
}

TEST(TextParts, SplitsOnSpacedSlashesOnly) {
    EXPECT_EQ(vaskar::picgen::split_parts("The End / body and/or more / note"),
              (std::vector<std::string>{"The End", "body and/or more", "note"}));
    EXPECT_EQ(vaskar::picgen::split_parts("single"), (std::vector<std::string>{"single"}));
}

// --- drawing ---------------------------------------------------------------

std::uint32_t pixel_at(cairo_surface_t* surface, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
}

TEST(Render, EveryKindComesOutAtItsExactSize) {
    const vaskar::picgen::Palette palette;
    for (const char* line : {
             "CUSTOM A 360x270 jpeg en-US | a scene card with a description",
             "CUSTOM B 15x33 jpeg en-US | too small for words",
             "CUSTOM C 128x209 jpeg en-US | narrow",
             "CUSTOM D 240x55 jpeg en-US | @symbols=XOO",
             "CUSTOM E 360x32 bmp en-US | @button An answer.",
             "CUSTOM F 780x490 jpeg en-US | @page journal 1, page 1",
             "CUSTOM G 635x420 jpeg en-US | @credits Credits / text",
             "FORM H 32x32 png en-US | @pointer=10,1",
             "FORM I 440x400 png en-US | @title @calm=150,150,310,340 tag",
             "FORM J 635x420 png en-US | @finale=open The End / free / click",
             "FORM K 635x420 png en-US | @finale=shut Game over / shut / click",
             "FORM L 360x179 png en-US | @logo Studio / presents",
             "FORM M 15x33 png en-US | @icon=key",
             "FORM N 50x38 png en-US | @icon=map",
             "FORM O 32x32 png en-US | @icon=book",
         }) {
        const Picture p = parse_one(line);
        const auto surface = vaskar::picgen::render_picture(p, palette);
        EXPECT_EQ(cairo_image_surface_get_width(surface.get()), p.width) << line;
        EXPECT_EQ(cairo_image_surface_get_height(surface.get()), p.height) << line;
        EXPECT_EQ(cairo_image_surface_get_format(surface.get()),
                  vaskar::tools::has_alpha(p) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24)
            << line;
    }
}

// The game puts the hot spot of the pointer at the catalogue's X,Y: that
// pixel must be the top of the fingertip, opaque, with nothing above it.
void expect_fingertip_at(int x, int y) {
    const Picture p = parse_one("FORM H 32x32 png en-US | @pointer=" + std::to_string(x) + "," + std::to_string(y));
    const auto surface = vaskar::picgen::render_picture(p, vaskar::picgen::Palette());
    EXPECT_EQ(pixel_at(surface.get(), x, y), 0xFF000000u) << "the fingertip is an opaque outline pixel";
    int topmost = -1;
    for (int row = 0; row < 32 && topmost < 0; ++row) {
        for (int col = 0; col < 32; ++col) {
            if ((pixel_at(surface.get(), col, row) >> 24) != 0) {
                topmost = row;
                EXPECT_EQ(col, x) << "the leftmost pixel of the top row is the hot spot";
                break;
            }
        }
    }
    EXPECT_EQ(topmost, y);
    EXPECT_EQ(pixel_at(surface.get(), 31, 31) >> 24, 0u) << "the ground is transparent";
    EXPECT_EQ(pixel_at(surface.get(), x + 1, y + 2), 0xFFFFFFFFu) << "the finger is white inside";
}

TEST(Render, PointerFingertipSitsOnTheHotSpot) {
    expect_fingertip_at(10, 1);
    expect_fingertip_at(6, 3);
}

TEST(Render, PointerThatCannotFitIsAnError) {
    const Picture p = parse_one("FORM H 32x32 png en-US | @pointer=30,1");
    EXPECT_THROW(vaskar::picgen::render_picture(p, vaskar::picgen::Palette()), std::runtime_error);
}

// Counts bright yellow pixels in a column range.
int yellow_pixels(cairo_surface_t* surface, int x0, int x1) {
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t px = pixel_at(surface, x, y);
            const int r = (px >> 16) & 0xFF;
            const int g = (px >> 8) & 0xFF;
            const int b = px & 0xFF;
            count += r > 220 && g > 180 && b < 140;
        }
    }
    return count;
}

TEST(Render, SymbolStripLightsExactlyTheMarkedSymbols) {
    const auto surface = vaskar::picgen::render_picture(parse_one("CUSTOM V 240x55 jpeg en-US | @symbols=XOX"), {});
    EXPECT_EQ(yellow_pixels(surface.get(), 0, 80), 0);
    EXPECT_GT(yellow_pixels(surface.get(), 80, 160), 50);
    EXPECT_EQ(yellow_pixels(surface.get(), 160, 240), 0);

    const auto all_lit = vaskar::picgen::render_picture(parse_one("CUSTOM V 240x55 jpeg en-US | @symbols=OOO"), {});
    for (int third = 0; third < 3; ++third) {
        EXPECT_GT(yellow_pixels(all_lit.get(), third * 80, third * 80 + 80), 50) << third;
    }
}

TEST(Render, SameNameGivesTheSamePicture) {
    const Picture p = parse_one("CUSTOM GAELINDOCK 360x270 jpeg en-US | a dock");
    const auto a = vaskar::picgen::encode_png(vaskar::picgen::render_picture(p, {}).get());
    const auto b = vaskar::picgen::encode_png(vaskar::picgen::render_picture(p, {}).get());
    EXPECT_EQ(a, b);
}

// --- encoding --------------------------------------------------------------

std::uint32_t le32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A 3x2 picture: top row red, bottom row blue.
vaskar::picgen::SurfaceHandle two_row_surface() {
    vaskar::picgen::SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2));
    vaskar::picgen::ContextHandle cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 0, 0);
    cairo_rectangle(cr.get(), 0, 0, 3, 1);
    cairo_fill(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 1);
    cairo_rectangle(cr.get(), 0, 1, 3, 1);
    cairo_fill(cr.get());
    cairo_surface_flush(surface.get());
    return surface;
}

TEST(Encode, BmpIs24BitBottomUpWithPaddedRows) {
    const auto bmp = vaskar::picgen::encode_bmp(two_row_surface().get());
    const std::size_t row = 12;  // 3 pixels * 3 bytes, padded to 4
    ASSERT_EQ(bmp.size(), 54 + 2 * row);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(le32(bmp, 2), bmp.size());
    EXPECT_EQ(le32(bmp, 10), 54u);
    EXPECT_EQ(le32(bmp, 18), 3u);
    EXPECT_EQ(le32(bmp, 22), 2u);  // positive height: bottom-up
    EXPECT_EQ(bmp[28], 24);        // bits per pixel
    EXPECT_EQ(le32(bmp, 30), 0u);  // uncompressed
    // First stored row is the bottom (blue), in B, G, R order, then padding.
    EXPECT_EQ(std::vector<unsigned char>(bmp.begin() + 54, bmp.begin() + 54 + row),
              (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<unsigned char>(bmp.begin() + 54 + row, bmp.begin() + 54 + row + 3),
              (std::vector<unsigned char>{0, 0, 255}));
}

TEST(Encode, JpegIsACompleteJpegOfTheRightSize) {
    const auto jpeg = vaskar::picgen::encode_jpeg(two_row_surface().get());
    ASSERT_GT(jpeg.size(), 4u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    // Find the baseline frame header and read its height and width.
    bool found = false;
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            EXPECT_EQ((jpeg[i + 5] << 8) | jpeg[i + 6], 2);
            EXPECT_EQ((jpeg[i + 7] << 8) | jpeg[i + 8], 3);
            found = true;
            break;
        }
    }
    EXPECT_TRUE(found);
}

TEST(Encode, PngKeepsPixelsAndAlpha) {
    const Picture p = parse_one("FORM H 32x32 png en-US | @pointer=10,1");
    const auto png = vaskar::picgen::encode_png(vaskar::picgen::render_picture(p, {}).get());
    struct Reader {
        const std::vector<unsigned char>* bytes;
        std::size_t at = 0;
    } reader{&png};
    vaskar::picgen::SurfaceHandle back(cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            if (r->at + length > r->bytes->size()) {
                return CAIRO_STATUS_READ_ERROR;
            }
            std::memcpy(data, r->bytes->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader));
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_format(back.get()), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(pixel_at(back.get(), 10, 1), 0xFF000000u);
    EXPECT_EQ(pixel_at(back.get(), 0, 0) >> 24, 0u);
}

// --- atomic writes ---------------------------------------------------------

TEST(AtomicFile, WritesTheBytesAndLeavesNoTemporary) {
    ScratchDir dir;
    const std::vector<unsigned char> bytes = {'a', 'b', 0, 'c'};
    vaskar::tools::write_file_atomically(dir.path() / "out.bin", bytes);
    vaskar::tools::write_file_atomically(dir.path() / "out.bin", bytes);  // replaces
    EXPECT_EQ(read_bytes(dir.path() / "out.bin"), bytes);
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"out.bin"}));
}

TEST(AtomicFile, FailedWriteThrowsAndLeavesNoTemporary) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "taken.bin" / "inside");  // a directory where the file should go
    const std::vector<unsigned char> bytes = {1, 2, 3};
    EXPECT_THROW(vaskar::tools::write_file_atomically(dir.path() / "taken.bin", bytes), std::runtime_error);
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"taken.bin"}));
    EXPECT_THROW(vaskar::tools::write_file_atomically(dir.path() / "missing" / "x.bin", bytes), std::runtime_error);
}

// --- sounds ----------------------------------------------------------------

fs::path shipped_sound_list() { return source_dir() / "resources/sounds.txt"; }

// The message of the ParseError thrown by parsing a sound list, or "".
std::string sound_list_error(const std::string& text) {
    try {
        vaskar::tools::parse_sound_list(text, "s.txt");
    } catch (const ParseError& e) {
        return e.what();
    }
    return "";
}

TEST(SoundList, ReadsNumbersPlayersAndFiles) {
    const auto list = vaskar::tools::parse_sound_list(
        "# the sounds\n0 music A.mp3\n\n1\teffect  B.wav  # a click\n2 none -\n", "s.txt");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].file_name, "A.mp3");
    EXPECT_EQ(list[0].player, vaskar::tools::SoundPlayer::Music);
    EXPECT_EQ(list[1].number, 1);
    EXPECT_EQ(list[1].player, vaskar::tools::SoundPlayer::Effect);
    EXPECT_EQ(list[1].line, 4);
    EXPECT_EQ(list[2].player, vaskar::tools::SoundPlayer::None);
    EXPECT_EQ(list[2].file_name, "");
}

TEST(SoundList, ReportsMalformedLinesWithFileAndLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"0 music", "s.txt:1: expected 'NUMBER PLAYER FILE', found 2 fields"},
        {"zero music A.mp3", "s.txt:1: 'zero' is not a number"},
        {"0 music A.mp3\n2 music B.mp3", "s.txt:2: expected number 1 (the numbers run in order from 0)"},
        {"1 music A.mp3", "s.txt:1: expected number 0 (the numbers run in order from 0)"},
        {"0 loop A.mp3", "s.txt:1: player 'loop' is not music, effect or none"},
        {"0 none A.mp3", "s.txt:1: a sound with player none has no file: write '-'"},
        {"0 music -", "s.txt:1: '-' is not a plain file name"},
        {"0 music Sound/A.mp3", "s.txt:1: 'Sound/A.mp3' is not a plain file name"},
        {"0 music A\"b.mp3", "s.txt:1: 'A\"b.mp3' is not a plain file name"},
        {"0 music A.mp3\n1 effect A.mp3", "s.txt:2: A.mp3 is listed twice"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sound_list_error(c.text), c.error) << c.text;
    }
}

TEST(Sounds, EveryListedFileHasAMakerForItsPlayer) {
    const auto list = vaskar::tools::read_sound_list(shipped_sound_list());
    std::vector<std::string> listed;
    for (const auto& sound : list) {
        if (sound.player != vaskar::tools::SoundPlayer::None) {
            listed.push_back(sound.file_name);
        }
    }
    std::vector<std::string> made;
    for (const auto& sound : vaskar::tonegen::placeholder_sounds(list, "sounds.txt")) {
        made.push_back(sound.file_name);
    }
    EXPECT_EQ(made, listed);
    EXPECT_EQ(listed.size(), 22u);
}

TEST(Sounds, ListedFileWithoutItsMakerIsAnErrorAtItsLine) {
    auto error = [](const std::string& text) -> std::string {
        try {
            vaskar::tonegen::placeholder_sounds(vaskar::tools::parse_sound_list(text, "s.txt"), "s.txt");
        } catch (const ParseError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(error("0 music Launcher.mp3\n1 music Nowhere.mp3"), "s.txt:2: tonegen has no sound for Nowhere.mp3");
    EXPECT_EQ(error("0 effect Launcher.mp3"),
              "s.txt:1: Launcher.mp3 is made as music, but listed for the effect player");
    EXPECT_EQ(error("0 none -\n1 music PageTurn.wav"),
              "s.txt:2: PageTurn.wav is made as an effect, but listed for the music player");
}

TEST(Sounds, TonegenWritesExactlyTheListedFiles) {
    ScratchDir dir;
    const fs::path list = dir.path() / "sounds.txt";
    std::ofstream(list) << "0 effect DoorClick.wav\n1 none -\n2 effect PageTurn.wav\n";
    vaskar::tonegen::write_listed_sounds(list, dir.path() / "Sound");
    EXPECT_EQ(files_in(dir.path() / "Sound"), (std::vector<std::string>{"DoorClick.wav", "PageTurn.wav"}));

    // A list naming a sound tonegen cannot make writes nothing at all.
    std::ofstream(list) << "0 effect DoorClose.wav\n1 effect Unknown.wav\n";
    EXPECT_THROW(vaskar::tonegen::write_listed_sounds(list, dir.path() / "Other"), ParseError);
    EXPECT_FALSE(fs::exists(dir.path() / "Other"));
}

// The engine's table is generated from the same list by CMake.
TEST(Sounds, TheEngineTableIsTheList) {
    const auto list = vaskar::tools::read_sound_list(shipped_sound_list());
    ASSERT_FALSE(list.empty());
    for (const auto& sound : list) {
        SCOPED_TRACE(sound.number);
        const auto number = static_cast<std::int16_t>(sound.number);
        const vaskar::SoundEntry entry = vaskar::LookUpSound(number);
        switch (sound.player) {
            case vaskar::tools::SoundPlayer::Music: EXPECT_EQ(entry.player, vaskar::SoundPlayer::Music); break;
            case vaskar::tools::SoundPlayer::Effect: EXPECT_EQ(entry.player, vaskar::SoundPlayer::Effect); break;
            case vaskar::tools::SoundPlayer::None: EXPECT_EQ(entry.player, vaskar::SoundPlayer::None); break;
        }
        if (sound.player == vaskar::tools::SoundPlayer::None) {
            EXPECT_EQ(entry.file, nullptr);
        } else {
            ASSERT_NE(entry.file, nullptr);
            EXPECT_EQ(std::string(entry.file), "Sound/" + sound.file_name);
        }
        EXPECT_EQ(vaskar::IsEffectNumber(number), sound.player == vaskar::tools::SoundPlayer::Effect);
    }
    const auto past_the_end = static_cast<std::int16_t>(list.size());
    EXPECT_EQ(vaskar::LookUpSound(past_the_end).player, vaskar::SoundPlayer::None);
    EXPECT_FALSE(vaskar::IsEffectNumber(past_the_end));
}

double seconds_of(const vaskar::tonegen::Samples& samples) {
    return static_cast<double>(samples.size()) / vaskar::tonegen::sample_rate;
}

double peak_of(const vaskar::tonegen::Samples& samples) {
    double peak = 0;
    for (const double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

TEST(Sounds, MusicLoopsAreShortQuietAndStartAndEndSilent) {
    std::set<std::vector<double>> distinct;
    const auto list = vaskar::tools::read_sound_list(shipped_sound_list());
    for (const auto& sound : vaskar::tonegen::placeholder_sounds(list, "sounds.txt")) {
        if (!sound.file_name.ends_with(".mp3")) {
            continue;
        }
        const auto samples = sound.render();
        EXPECT_GE(seconds_of(samples), 4.0) << sound.file_name;
        EXPECT_LE(seconds_of(samples), 8.0) << sound.file_name;
        EXPECT_EQ(samples.front(), 0.0) << sound.file_name;
        EXPECT_EQ(samples.back(), 0.0) << sound.file_name;
        // The last tenth of a second only fades: no sudden jump into the loop.
        const std::size_t tail = vaskar::tonegen::samples_for(0.1);
        for (std::size_t i = samples.size() - tail + 1; i < samples.size(); ++i) {
            EXPECT_LT(std::abs(samples[i] - samples[i - 1]), 0.02) << sound.file_name << " at " << i;
        }
        EXPECT_LE(peak_of(samples), 0.3) << sound.file_name;
        EXPECT_GE(peak_of(samples), 0.1) << sound.file_name;
        distinct.insert(std::vector<double>(samples.begin(), samples.begin() + 44100));
    }
    EXPECT_EQ(distinct.size(), 18u) << "every piece sounds different";
}

// Zero crossings per second over [from, to): a rough measure of pitch.
double crossing_rate(const vaskar::tonegen::Samples& s, double from, double to) {
    const auto a = vaskar::tonegen::samples_for(from);
    const auto b = vaskar::tonegen::samples_for(to);
    int crossings = 0;
    for (std::size_t i = a + 1; i < b; ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    }
    return crossings / (to - from);
}

TEST(Sounds, EffectsHaveTheirShape) {
    const auto whoosh = vaskar::tonegen::render_link_whoosh();
    EXPECT_NEAR(seconds_of(whoosh), 1.5, 0.01);
    EXPECT_GT(crossing_rate(whoosh, 0.9, 1.2), 2 * crossing_rate(whoosh, 0.1, 0.4)) << "the whoosh rises";

    const auto click = vaskar::tonegen::render_door_click();
    EXPECT_LT(seconds_of(click), 0.25);

    const auto page = vaskar::tonegen::render_page_turn();
    EXPECT_LT(seconds_of(page), 0.8);
    EXPECT_GT(crossing_rate(page, 0.05, 0.3), 2000) << "a rustle is mostly high noise";

    const auto thud = vaskar::tonegen::render_door_close();
    EXPECT_LT(crossing_rate(thud, 0.05, 0.3), 400) << "a thud is low";

    for (const auto* effect : {&whoosh, &click, &page, &thud}) {
        EXPECT_EQ(effect->front(), 0.0);
        EXPECT_EQ(effect->back(), 0.0);
        EXPECT_LE(peak_of(*effect), 1.0);
        EXPECT_GT(peak_of(*effect), 0.2);
    }
    EXPECT_EQ(vaskar::tonegen::render_page_turn(), page) << "deterministic";
}

TEST(Sounds, WavFilesAre16BitPcmMono44k) {
    ScratchDir dir;
    const vaskar::tonegen::Samples samples = {0.0, 0.5, -0.5, 1.5, 0.0};
    vaskar::tonegen::write_sound(dir.path() / "t.wav", samples);
    const auto bytes = read_bytes(dir.path() / "t.wav");
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
    EXPECT_EQ(bytes[20] | (bytes[21] << 8), 1);  // PCM
    EXPECT_EQ(bytes[22] | (bytes[23] << 8), 1);  // mono
    EXPECT_EQ(le32(bytes, 24), 44100u);
    EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16);
    const auto data = std::search(bytes.begin(), bytes.end(), std::begin("data"), std::end("data") - 1);
    ASSERT_NE(data, bytes.end());
    const auto at = static_cast<std::size_t>(data - bytes.begin());
    EXPECT_EQ(le32(bytes, at + 4), 2 * samples.size());
    const auto sample = [&](std::size_t i) {
        return static_cast<std::int16_t>(bytes[at + 8 + 2 * i] | (bytes[at + 9 + 2 * i] << 8));
    };
    EXPECT_EQ(sample(0), 0);
    EXPECT_NEAR(sample(1), 16384, 1);
    EXPECT_NEAR(sample(2), -16384, 1);
    EXPECT_EQ(sample(3), 32767) << "clipped";
    EXPECT_EQ(files_in(dir.path()), (std::vector<std::string>{"t.wav"}));
}

TEST(Sounds, Mp3FilesAreMpegLayer3) {
    ScratchDir dir;
    vaskar::tonegen::Samples samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.2 * std::sin(i * 0.05);
    }
    vaskar::tonegen::write_sound(dir.path() / "t.mp3", samples);
    const auto bytes = read_bytes(dir.path() / "t.mp3");
    ASSERT_GT(bytes.size(), 1000u);
    // Skip an ID3v2 tag if there is one, then expect an MPEG-1 layer III frame.
    std::size_t at = 0;
    if (bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        at = 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]);
    }
    ASSERT_LT(at + 1, bytes.size());
    EXPECT_EQ(bytes[at], 0xFF);
    EXPECT_EQ(bytes[at + 1] & 0xFE, 0xFA);  // sync, MPEG-1, layer III
    EXPECT_THROW(vaskar::tonegen::write_sound(dir.path() / "t.ogg", samples), std::runtime_error);
}

// --- resource archive ------------------------------------------------------

struct Archive {
    ScratchDir dir;
    std::vector<Picture> pictures;
    std::vector<vaskar::packres::StringEntry> strings;

    Archive() {
        pictures = vaskar::tools::parse_catalogue(
            "CUSTOM SCENE 4x3 jpeg en-US | a\nCUSTOM ANSWER 4x3 bmp nl-BE | @button b\nFORM ICON 4x3 png en-US | c\n",
            "cat.txt");
        strings = vaskar::packres::parse_string_table("3 2\n2 5\n", "s.txt");
        for (const auto& p : pictures) {
            const auto surface = vaskar::picgen::render_picture(p, {});
            vaskar::tools::write_file_atomically(dir.path() / vaskar::tools::file_name_for(p),
                                                 vaskar::picgen::encode(surface.get(), p.format));
        }
    }
};

TEST(Pack, EntriesFollowTheCataloguesThenTheStrings) {
    Archive archive;
    const auto entries = vaskar::packres::archive_contents(archive.pictures, archive.strings, archive.dir.path());
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].name, "CUSTOM/en-US/SCENE");
    EXPECT_EQ(entries[1].name, "CUSTOM/nl-BE/ANSWER");
    EXPECT_EQ(entries[2].name, "FORM/en-US/ICON");
    EXPECT_EQ(entries[3].name, "STRING/en-US/3");
    EXPECT_EQ(entries[4].name, "STRING/en-US/2");
    EXPECT_FALSE(entries[0].deflate);
    EXPECT_TRUE(entries[1].deflate);
    EXPECT_FALSE(entries[2].deflate);
    EXPECT_EQ(entries[0].data, read_bytes(archive.dir.path() / "SCENE.jpg"));
    EXPECT_EQ(entries[1].data, read_bytes(archive.dir.path() / "ANSWER.bmp"));
    EXPECT_EQ(std::string(entries[4].data.begin(), entries[4].data.end()), "5");
}

TEST(Pack, TextFilesComeLastUnderTheirStemInCapitals) {
    Archive archive;
    const std::string text = "0 'Hello.'\n";
    vaskar::tools::write_file_atomically(archive.dir.path() / "conversation.txt",
                                         std::vector<unsigned char>(text.begin(), text.end()));
    const auto entries = vaskar::packres::archive_contents(archive.pictures, archive.strings, archive.dir.path(),
                                                           {archive.dir.path() / "conversation.txt"});
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[5].name, "TEXT/en-US/CONVERSATION");
    EXPECT_EQ(std::string(entries[5].data.begin(), entries[5].data.end()), text);
    EXPECT_THROW(vaskar::packres::archive_contents(archive.pictures, archive.strings, archive.dir.path(),
                                                   {archive.dir.path() / "missing.txt"}),
                 std::exception);
}

TEST(Pack, MissingOrWrongPictureFilesAreReportedAtTheirLine) {
    Archive archive;
    fs::remove(archive.dir.path() / "ANSWER.bmp");
    try {
        vaskar::packres::archive_contents(archive.pictures, archive.strings, archive.dir.path());
        FAIL() << "missing file accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("cat.txt:2: ", 0), 0u) << e.what();
    }
    vaskar::tools::write_file_atomically(archive.dir.path() / "ANSWER.bmp", std::vector<unsigned char>{'G', 'I', 'F'});
    EXPECT_THROW(vaskar::packres::archive_contents(archive.pictures, archive.strings, archive.dir.path()),
                 std::runtime_error);
}

TEST(Pack, ArchiveIsByteIdenticalWhateverTheTimeZone) {
    Archive archive;
    const auto entries = vaskar::packres::archive_contents(archive.pictures, archive.strings, archive.dir.path());
    ScratchDir out;
    const char* saved = std::getenv("TZ");
    const std::string saved_tz = saved ? saved : "";
    const auto use_zone = [](const char* zone) {
        zone ? setenv("TZ", zone, 1) : unsetenv("TZ");
        tzset();
    };
    use_zone("UTC0");
    vaskar::packres::write_zip(out.path() / "a.zip", entries);
    use_zone("NZST-12");
    vaskar::packres::write_zip(out.path() / "b.zip", entries);
    use_zone(saved ? saved_tz.c_str() : nullptr);

    const auto a = read_bytes(out.path() / "a.zip");
    EXPECT_EQ(a, read_bytes(out.path() / "b.zip"));
    EXPECT_EQ(files_in(out.path()), (std::vector<std::string>{"a.zip", "b.zip"}));
    // The first local header: stored, dated 2001-01-01 00:00, named as
    // given, followed by the file's own bytes.
    const std::string& name = entries[0].name;
    ASSERT_GT(a.size(), 30u + name.size());
    EXPECT_EQ(le32(a, 0), 0x04034b50u);
    EXPECT_EQ(a[8] | (a[9] << 8), 0);                                      // stored
    EXPECT_EQ(a[10] | (a[11] << 8), 0);                                    // time
    EXPECT_EQ(a[12] | (a[13] << 8), ((2001 - 1980) << 9) | (1 << 5) | 1);  // date
    EXPECT_EQ(std::string(a.begin() + 30, a.begin() + 30 + static_cast<long>(name.size())), name);
    const std::size_t data_at = 30 + name.size() + (a[28] | (a[29] << 8));
    ASSERT_LE(data_at + entries[0].data.size(), a.size());
    EXPECT_TRUE(std::equal(entries[0].data.begin(), entries[0].data.end(), a.begin() + static_cast<long>(data_at)));
}

TEST(Pack, EmptyArchiveIsRefused) {
    ScratchDir out;
    EXPECT_THROW(vaskar::packres::write_zip(out.path() / "a.zip", {}), std::runtime_error);
    EXPECT_TRUE(files_in(out.path()).empty());
}

}  // namespace
