// Tests of the build-time asset tools: catalogue and string-table parsing,
// the drawing of pictures whose details the game relies on, the encoders,
// the music book, its arrangement and rendering, the sound files and the
// resource archive.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <cairo.h>

#include "engine/hint_overlay.h"
#include "tools/common/atomic_file.h"
#include "tools/common/catalogue.h"
#include "tools/common/clues.h"
#include "tools/common/credits_text.h"
#include "tools/common/sound_list.h"
#include "tools/common/source_lines.h"
#include "tools/common/worker_pool.h"
#include "tools/packres/archive_contents.h"
#include "tools/packres/string_table.h"
#include "tools/packres/zip_writer.h"
#include "tools/picgen/encode.h"
#include "tools/picgen/glyphs.h"
#include "tools/picgen/journal_text.h"
#include "tools/picgen/palette.h"
#include "tools/picgen/render.h"
#include "tools/picgen/sketches.h"
#include "tools/picgen/text_layout.h"
#include "tools/tonegen/arrangement.h"
#include "tools/tonegen/effects.h"
#include "tools/tonegen/fluid_render.h"
#include "tools/tonegen/loudness.h"
#include "tools/tonegen/music.h"
#include "tools/tonegen/score.h"
#include "tools/tonegen/sound_file.h"
#include "tools/tonegen/sound_set.h"

#include "engine/sound_table.h"

namespace {

namespace fs = std::filesystem;
using vaskar::tools::ImageFormat;
using vaskar::tools::ParseError;
using vaskar::tools::Picture;
using vaskar::tools::PictureKind;

// The build passes the source root in through a macro. Without it the root is derived from this
// file's own path by dropping two components, so root/tests/tools_test.cpp gives root. If the
// compiler was given a relative path, the result is relative too and depends on the directory the
// tests are run from.
fs::path SourceDir() {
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
        // The name of the running test becomes part of the path, so a ScratchDir has to be built
        // while a test is running; outside one, current_test_info() returns null.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The path depends only on the suite and test name, which keeps different tests apart. Two
        // ScratchDir objects in one test name the same directory, and building the second empties
        // what the first one held.
        path_ = fs::temp_directory_path() /
                ("vaskar_tools_test_" + std::string(test->test_suite_name()) + "_" + test->name());
        // A run that was killed never reached the destructor, so leftovers are cleared first.
        // Tests that compare whole directory listings would otherwise see files from that earlier
        // run.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal through its argument. Throwing from a
        // destructor would end the whole test program over mere cleanup.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Names the entries directly inside dir, subdirectories included, without descending into them.
// The directory iterator gives no particular order, so the names are sorted to let tests compare
// against a fixed list.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Widens the text reader's result to unsigned bytes so that it compares directly with the byte
// vectors of the encoders and writers. AtomicFile's first test sends a zero byte through this
// path.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
    const std::string text = vaskar::tools::ReadTextFile(path);
    return {text.begin(), text.end()};
}

Picture ParseOne(const std::string& line) {
    const auto pictures = vaskar::tools::ParseCatalogue(line, "test.txt");
    // EXPECT does not stop the function, so the return below still has to cope with an empty list:
    // front() on it would be undefined, and a default Picture is handed back instead. A ParseError
    // is not caught here and fails the calling test.
    EXPECT_EQ(pictures.size(), 1u);
    return pictures.empty() ? Picture{} : pictures.front();
}

// The message of the ParseError thrown by parsing `text`, or "" if none.
std::string CatalogueError(const std::string& text) {
    // Only ParseError is turned into text; another exception type escapes and fails the test. An
    // accepted line gives an empty string, which matches none of the messages the callers expect.
    try {
        vaskar::tools::ParseCatalogue(text, "cat.txt");
    } catch (const ParseError& e) {
        return e.what();
    }
    return "";
}

// --- catalogue -------------------------------------------------------------

TEST(Catalogue, ParsesTheFieldsOfAPlainLine) {
    const Picture p = ParseOne("CUSTOM VASKARSTART1 360x270 jpeg en-US | a cave chamber under a shaft of light");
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
    // The format word and the file extension differ for this format: the catalogue says jpeg, the
    // file is named .jpg.
    EXPECT_EQ(vaskar::tools::FileNameFor(p), "VASKARSTART1.jpg");
}

TEST(Catalogue, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const auto pictures = vaskar::tools::ParseCatalogue(
        "# heading\r\n\r\n   \nCUSTOM A 1x2 bmp nl-BE | first\r\n  # indented comment\nFORM B 3x4 png en-US |\n",
        "c.txt");
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].line, 4);
    EXPECT_EQ(pictures[0].lang, "nl-BE");
    EXPECT_EQ(pictures[0].format, ImageFormat::Bmp);
    EXPECT_EQ(pictures[0].text, "first");  // no trailing '\r'
    EXPECT_EQ(pictures[1].line, 6);
    EXPECT_EQ(pictures[1].text, "");
    EXPECT_EQ(vaskar::tools::FileNameFor(pictures[1]), "B.png");
}

// A description may open with directives, each starting with @. What follows them stays text, and
// a value after = lands in variant, hotSpot or calm depending on the directive.
TEST(Catalogue, ReadsDirectivesAndLeavesTheRestAsText) {
    const Picture symbols = ParseOne("CUSTOM S 240x55 jpeg en-US | @symbols=XOX the middle one lit");
    EXPECT_EQ(symbols.kind, PictureKind::Symbols);
    EXPECT_EQ(symbols.variant, "XOX");
    EXPECT_EQ(symbols.text, "the middle one lit");

    // The first bar ends the fields; a later one belongs to the words. The apostrophe and the
    // second bar therefore both arrive in the button's text unchanged.
    const Picture button = ParseOne("CUSTOM T 360x32 bmp en-US | @button I'll join you | on your way");
    EXPECT_EQ(button.kind, PictureKind::Button);
    EXPECT_EQ(button.text, "I'll join you | on your way");

    const Picture pointer = ParseOne("FORM H 32x32 png en-US | @pointer=10,1 hand");
    EXPECT_EQ(pointer.kind, PictureKind::Pointer);
    EXPECT_EQ(pointer.hotSpot, (vaskar::tools::PixelPoint{10, 1}));
    // Transparency follows from the kind of picture and not from the png format alone: this
    // pointer has an alpha channel, while the title further down is png too and has none.
    EXPECT_TRUE(vaskar::tools::HasAlpha(pointer));

    const Picture title = ParseOne("FORM L 440x400 png en-US | @title @calm=150,150,310,340 tagline");
    EXPECT_EQ(title.kind, PictureKind::Title);
    ASSERT_TRUE(title.calm.has_value());
    EXPECT_EQ(*title.calm, (vaskar::tools::PixelBox{150, 150, 310, 340}));
    EXPECT_EQ(title.text, "tagline");
    EXPECT_FALSE(vaskar::tools::HasAlpha(title));

    EXPECT_EQ(ParseOne("CUSTOM P 780x490 jpeg en-US | @page heading").kind, PictureKind::Page);
    EXPECT_EQ(ParseOne("CUSTOM C 635x420 jpeg en-US | @credits a / b").kind, PictureKind::Credits);
    EXPECT_EQ(ParseOne("FORM E 635x420 png en-US | @finale=shut x").variant, "shut");
    EXPECT_EQ(ParseOne("FORM K 15x33 png en-US | @icon=key").variant, "key");
    EXPECT_EQ(ParseOne("FORM I 360x179 png en-US | @logo Studio").kind, PictureKind::Logo);
}

// The full text is compared where it is short and settled; elsewhere just its beginning is, which
// leaves the tail of those messages free to change. The file and line prefix is checked in each
// case.
TEST(Catalogue, ReportsMalformedLinesWithFileAndLine) {
    const std::string ok = "CUSTOM A 10x10 jpeg en-US | fine\n";
    EXPECT_EQ(CatalogueError(ok + "CUSTOM B 10x10 jpeg en-US no bar"),
              "cat.txt:2: expected 'TYPE NAME WxH FORMAT LANG | description' (no '|' found)");
    // rfind with start position 0 can match nowhere but at the beginning, so a result of 0 means
    // the message starts with this text. If no error was thrown the string is empty, the result is
    // npos and the check fails.
    EXPECT_EQ(CatalogueError(ok + ok + "CUSTOM B 10x10 gif en-US | x").rfind("cat.txt:3: unknown format 'gif'", 0), 0u);
    EXPECT_EQ(CatalogueError("CUSTOM B 10by10 jpeg en-US | x").rfind("cat.txt:1: bad size", 0), 0u);
    EXPECT_EQ(CatalogueError("CUSTOM B 0x10 jpeg en-US | x").rfind("cat.txt:1: size 0x10 out of range", 0), 0u);
    EXPECT_EQ(CatalogueError("CUSTOM B 10x10 jpeg english | x").rfind("cat.txt:1: bad language tag", 0), 0u);
    EXPECT_EQ(CatalogueError("PICTURE B 10x10 jpeg en-US | x").rfind("cat.txt:1: unknown picture type", 0), 0u);
    EXPECT_EQ(CatalogueError("CUSTOM lower 10x10 jpeg en-US | x").rfind("cat.txt:1: bad picture name", 0), 0u);
    EXPECT_EQ(CatalogueError("CUSTOM B 10x10 jpeg | x").rfind("cat.txt:1: expected 5 fields", 0), 0u);
    EXPECT_EQ(CatalogueError("CUSTOM B 10x10 jpeg en-US | @sparkle x"), "cat.txt:1: unknown directive '@sparkle'");
    EXPECT_EQ(CatalogueError("CUSTOM B 10x10 jpeg en-US | @symbols=XAX").rfind("cat.txt:1: @symbols expects", 0), 0u);
    EXPECT_EQ(CatalogueError("CUSTOM B 10x10 jpeg en-US | @button=x")
                  .rfind("cat.txt:1: directive '@button' takes no value", 0),
              0u);
    EXPECT_EQ(CatalogueError("CUSTOM B 10x10 jpeg en-US | @button @page x")
                  .rfind("cat.txt:1: directive '@page' conflicts", 0),
              0u);
    // Pixels count from 0, so a picture 32 wide has columns 0 to 31. 32 is the first column
    // outside, which makes this the boundary case.
    EXPECT_EQ(CatalogueError("FORM H 32x32 png en-US | @pointer=32,0"),
              "cat.txt:1: @pointer hot spot lies outside the picture");
    EXPECT_EQ(CatalogueError("FORM H 32x32 png en-US | @pointer=3"),
              "cat.txt:1: @pointer expects X,Y (the fingertip pixel), got '3'");
    EXPECT_EQ(CatalogueError("FORM H 32x32 jpeg en-US | @pointer=1,1").rfind("cat.txt:1: @pointer needs format png", 0),
              0u);
    // The area reaches to 50 in a picture 40 wide, so it is refused although its other numbers
    // fit.
    EXPECT_EQ(CatalogueError("FORM L 40x40 png en-US | @title @calm=10,10,50,20").rfind("cat.txt:1: @calm area", 0),
              0u);
    // The byte C3 opens a two-byte UTF-8 sequence and nothing follows it, so the description ends
    // in the middle of a character.
    EXPECT_EQ(CatalogueError("CUSTOM B 10x10 jpeg en-US | caf\xC3"), "cat.txt:1: description is not valid UTF-8");
}

TEST(Catalogue, RejectsANameUsedTwiceAcrossCatalogues) {
    auto pictures =
        vaskar::tools::ParseCatalogue("CUSTOM A 1x1 jpeg en-US | a\nCUSTOM B 1x1 jpeg en-US | b", "one.txt");
    const auto more = vaskar::tools::ParseCatalogue("\nFORM A 1x1 png en-US | again", "two.txt");
    pictures.insert(pictures.end(), more.begin(), more.end());
    try {
        vaskar::tools::CheckUniqueNames(pictures);
        FAIL() << "duplicate accepted";
    } catch (const ParseError& e) {
        EXPECT_STREQ(e.what(), "two.txt:2: duplicate picture name A (first at one.txt:1)");
    }
}

// Reads both real catalogues together, so an exception from the parser fails the test with its
// file and line. The checks after that pin the two picture types in use and the single picture
// marked nl-BE.
TEST(Catalogue, ShippedCataloguesParseWithUniqueNames) {
    const auto pictures = vaskar::tools::ReadCatalogues(
        {SourceDir() / "resources/pictures.txt", SourceDir() / "resources/window_pictures.txt"});
    std::set<std::string> types;
    for (const auto& p : pictures) {
        types.insert(p.type);
    }
    EXPECT_EQ(types, (std::set<std::string>{"CUSTOM", "FORM"}));
    EXPECT_EQ(std::count_if(pictures.begin(), pictures.end(), [](const Picture& p) { return p.lang == "nl-BE"; }), 1);
}

TEST(Catalogue, WindowPicturesHaveTheSizesTheGameUses) {
    const auto pictures = vaskar::tools::ReadCatalogue(SourceDir() / "resources/window_pictures.txt");
    // Sizes are gathered by name and compared as one map. A picture that is absent, added or
    // resized makes the maps differ, so changing the window catalogue means changing the table
    // below as well.
    std::map<std::string, std::pair<int, int>> sizes;
    for (const auto& p : pictures) {
        EXPECT_EQ(p.type, "FORM") << p.name;
        EXPECT_EQ(p.format, ImageFormat::Png) << p.name;
        EXPECT_EQ(p.lang, "en-US") << p.name;
        sizes[p.name] = {p.width, p.height};
    }
    const std::map<std::string, std::pair<int, int>> expected = {
        {"ENDPICTURE", {635, 420}}, {"GAMEOVER", {635, 420}},  {"INTRO", {360, 179}},      {"KEY", {15, 33}},
        {"MAP", {50, 38}},          {"LAUNCHER", {440, 400}},  {"BTNPLAY", {142, 24}},     {"BTNCREDITS", {142, 24}},
        {"BTNMAKINGOF", {142, 24}}, {"BTNWEBSITE", {142, 24}}, {"BTNEXIT", {142, 24}},     {"JRNLAST", {149, 25}},
        {"JRNLEAVE", {149, 25}},    {"JRNNEXT", {149, 25}},    {"HANDPOINTER", {32, 32}},  {"ICON", {32, 32}},
        {"ARROWLEFT", {32, 32}},    {"ARROWRIGHT", {32, 32}},  {"ARROWFORWARD", {32, 32}}, {"ARROWBACK", {32, 32}},
        {"ARROWUP", {32, 32}},      {"ARROWDOWN", {32, 32}},
    };
    EXPECT_EQ(sizes, expected);
    const auto pointer =
        std::find_if(pictures.begin(), pictures.end(), [](const Picture& p) { return p.name == "HANDPOINTER"; });
    // A fatal assertion, because the next line dereferences the iterator, and dereferencing end()
    // is undefined.
    ASSERT_NE(pointer, pictures.end());
    EXPECT_EQ(pointer->hotSpot, (vaskar::tools::PixelPoint{10, 1}));
}

// --- string table ----------------------------------------------------------

TEST(StringTable, ParsesNumbersAndTexts) {
    // Blanks around the number and at the end of the line are dropped, while the one between the
    // words stays: the last line yields number 10 and the text "two words".
    const auto entries = vaskar::packres::ParseStringTable("# pages\n2 5\n\n  10   two words  \n", "s.txt");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].number, 2);
    EXPECT_EQ(entries[0].text, "5");
    EXPECT_EQ(entries[1].number, 10);
    EXPECT_EQ(entries[1].text, "two words");
}

TEST(StringTable, RejectsBadLines) {
    // Returns the message of the ParseError, or an empty string when the table is accepted, so
    // that each fault below is one comparison.
    auto error = [](const std::string& text) -> std::string {
        try {
            vaskar::packres::ParseStringTable(text, "s.txt");
        } catch (const ParseError& e) {
            return e.what();
        }
        return "";
    };
    // A repeated number is an error even when the texts differ, and the message points at both
    // lines. Were the later one simply to win, a slip in the table would silently change a page
    // count.
    EXPECT_EQ(error("2 5\n2 6"), "s.txt:2: string 2 given twice (first on line 1)");
    EXPECT_EQ(error("x 5"), "s.txt:1: expected 'NUMBER TEXT', got 'x 5'");
    EXPECT_EQ(error("\n7"), "s.txt:2: string 7 has no text");
}

TEST(StringTable, JournalPageCountsMatchTheCatalogue) {
    // Strings 2 to 7 give the page count of journals 1 to 6, whose pages are
    // the pictures JOURNAL<journal><page>.
    const auto strings = vaskar::packres::ReadStringTable(SourceDir() / "resources/strings.txt");
    const auto pictures = vaskar::tools::ReadCatalogue(SourceDir() / "resources/pictures.txt");
    // The count is fixed before the loop, so an empty table cannot pass by leaving nothing to
    // compare.
    ASSERT_EQ(strings.size(), 6u);
    for (const auto& entry : strings) {
        // String n belongs to journal n - 1: string 2 gives the prefix JOURNAL1.
        const std::string prefix = "JOURNAL" + std::to_string(entry.number - 1);
        const auto pages = std::count_if(pictures.begin(), pictures.end(), [&](const Picture& p) {
            // A page name is the prefix and exactly one digit. For JOURNAL1, of 8 characters,
            // JOURNAL12 has 9 and counts, while a longer name or one ending in a letter does not.
            // This holds as long as a journal's page numbers have a single digit.
            return p.name.size() == prefix.size() + 1 && p.name.starts_with(prefix) &&
                   std::isdigit(static_cast<unsigned char>(p.name.back()));
        });
        EXPECT_EQ(std::to_string(pages), entry.text) << "journal " << entry.number - 1;
    }
}

// --- palette and text ------------------------------------------------------

TEST(Palette, LongestPrefixWinsAndStarIsTheFallback) {
    const auto palette =
        vaskar::picgen::Palette::Parse("* #000000 #111111\nTALK #ff0000 #00ff00\nTALKX #0000ff #ffffff\n", "p.txt");
    // TALK1FRIEND starts with TALK but not with TALKX, so it takes the red ground, whose red part
    // is 1.0.
    EXPECT_DOUBLE_EQ(palette.ForName("TALK1FRIEND").ground.r, 1.0);
    // TALKXY starts with both prefixes. TALK would give a blue part of 0, so 1.0 shows that the
    // longer TALKX was chosen.
    EXPECT_DOUBLE_EQ(palette.ForName("TALKXY").ground.b, 1.0);
    // No listed prefix fits GAMEOVER, so the star line answers. The hex pair 11 is 17 of 255,
    // about 0.067.
    EXPECT_DOUBLE_EQ(palette.ForName("GAMEOVER").accent.r, 0x11 / 255.0);
    // Colours have to be written as # and hex digits; colour words are refused, and so is a prefix
    // given twice.
    EXPECT_THROW(vaskar::picgen::Palette::Parse("TALK red blue", "p.txt"), ParseError);
    EXPECT_THROW(vaskar::picgen::Palette::Parse("A #000000 #000000\nA #000000 #000000", "p.txt"), ParseError);
}

// Lends each text test a cairo context to measure with. Nothing is drawn, so a surface of 10 by 10
// pixels is enough whatever the widths asked for.
class TextLayout : public ::testing::Test {
protected:
    TextLayout()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10)), cr_(cairo_create(surface_.get())) {}
    // The surface is declared before the context because members are initialised in this order and
    // the context is created from the surface. Destruction runs the other way, so the context goes
    // first.
    vaskar::SurfaceHandle surface_;
    vaskar::ContextHandle cr_;
};

// Wrapping may only replace spaces by line breaks. Each line is measured in the same face and size
// that WrapWords saw, and joining the lines with single spaces has to give back the original text,
// so a lost, split or moved word shows up.
TEST_F(TextLayout, WrapsWithinTheWidthKeepingEveryWord) {
    vaskar::picgen::UseFace(cr_.get(), vaskar::picgen::Face::Sans, 14);
    const std::string text = "the narrow passage leading out of the cave towards the sound of the sea";
    const auto lines = vaskar::picgen::WrapWords(cr_.get(), text, 120);
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(vaskar::picgen::TextWidth(cr_.get(), line), 120.0) << line;
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
}

TEST_F(TextLayout, ShrinksTheFontUntilTheTextFits) {
    const std::string text = "a long description that cannot possibly fit on one line at a large size";
    // The numbers are the width 200, the height 60, the largest size 30 and the smallest size 8.
    // The text does not fit at 30, so the size found has to lie below that, with the block inside
    // both limits.
    const auto block = vaskar::picgen::FitText(cr_.get(), vaskar::picgen::Face::Sans, text, 200, 60, 30, 8);
    EXPECT_TRUE(block.fits);
    EXPECT_LT(block.size, 30);
    EXPECT_LE(block.height(), 60);
    EXPECT_LE(block.widest(cr_.get()), 200);

    // Here even the smallest size, 9, cannot hold the text in a box of 60 by 12. The result says
    // so through fits, keeps the one line there is room for and ends it in an ellipsis.
    const auto overflow = vaskar::picgen::FitText(cr_.get(), vaskar::picgen::Face::Sans, text, 60, 12, 10, 9);
    EXPECT_FALSE(overflow.fits);
    ASSERT_EQ(overflow.lines.size(), 1u);
    EXPECT_TRUE(overflow.lines.back().ends_with("\u2026"));
}

TEST_F(TextLayout, TheTwoHandsAreTheirOwnFonts) {
    using vaskar::picgen::Face;
    const std::string text = "Noira goes down to the beach every day";
    // One sentence at one size is measured in three faces. Two faces that resolved to the same
    // font would give equal widths, which the set merges, leaving fewer than three entries.
    std::set<double> widths;
    for (Face face : {Face::Sans, Face::Hand, Face::NoiraHand}) {
        vaskar::picgen::UseFace(cr_.get(), face, 20);
        widths.insert(vaskar::picgen::TextWidth(cr_.get(), text));
    }
    EXPECT_EQ(widths.size(), 3u) << "fontconfig found fonts-dancingscript and fonts-breip";
}

TEST_F(TextLayout, EveryJournalPageFitsItsPageWithNoLineCutOff) {
    using vaskar::picgen::Face;
    const auto pages = vaskar::picgen::ReadJournalPages(SourceDir() / "resources" / "journals.txt");
    // Pins the number of pages in the journals file; adding or dropping a page there means
    // changing it here.
    EXPECT_EQ(pages.size(), 28u);
    const auto whole = vaskar::picgen::WritingBoxFor(780, 490);
    for (const auto& [name, page] : pages) {
        SCOPED_TRACE(name);
        // The letters of JOURNAL fill positions 0 to 6, so position 7 is the journal's digit:
        // JOURNAL51 is page 1 of journal 5, which is written in a hand of its own.
        EXPECT_EQ(page.hand, name[7] == '5' ? Face::NoiraHand : Face::Hand);
        // A sketch takes the right of the writing box and the text keeps to
        // its left; neither reaches into the other or out of the box.
        const auto layout = vaskar::picgen::PageLayoutFor(780, 490, !page.sketch.empty());
        const auto& box = layout.text;
        // A sketch box is laid out exactly when the page names a sketch. On the other pages the
        // optional is empty and the checks on the sketch are passed over.
        EXPECT_EQ(layout.sketch.has_value(), !page.sketch.empty());
        EXPECT_GE(box.left, whole.left);
        EXPECT_LE(box.right(), whole.right());
        EXPECT_LE(box.bottom(), whole.bottom());
        if (layout.sketch) {
            // Strictly less, so some space is left between the writing and the sketch; touching
            // edges would fail.
            EXPECT_LT(box.right(), layout.sketch->left);
            EXPECT_LE(layout.sketch->right(), whole.right());
            EXPECT_LE(layout.sketch->bottom(), whole.bottom());
            EXPECT_GE(layout.sketch->width, 200) << "room to draw";
        }
        const auto block = vaskar::picgen::LayoutHandwriting(
            cr_.get(), page, box.width, box.height, vaskar::picgen::kHandMaxSize, vaskar::picgen::kHandMinSize);
        EXPECT_TRUE(block.fits);
        EXPECT_LE(block.widest(cr_.get()), box.width);
        // Every word of the page is on it, in order, and nothing else.
        const auto words = [](const std::vector<std::string>& lines) {
            // Cutting the lines at blanks makes the comparison blind to where a line was broken.
            // The laid-out lines and the page's own paragraphs break differently but have to hold
            // the same words in the same order.
            std::vector<std::string> all;
            for (const auto& line : lines) {
                std::istringstream in(line);
                for (std::string w; in >> w;) all.push_back(w);
            }
            return all;
        };
        const auto written = words(block.lines);
        EXPECT_EQ(written, words(page.lines));
        std::string text;
        for (const auto& w : written) text += w + ' ';
        // The clue: marks are instructions to the parser. The sentence of a clue is written on the
        // page, but its mark may not appear there.
        EXPECT_EQ(text.find("clue:"), std::string::npos);
    }
}

// Reads one pixel as a 32-bit word with alpha in the top byte, then red, green and blue. This
// suits both formats used here, ARGB32 and RGB24, which take 4 bytes a pixel; in RGB24 the top
// byte has no meaning. The caller keeps x and y inside the picture, as nothing is checked.
std::uint32_t PixelAt(cairo_surface_t* surface, int x, int y) {
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride counts bytes, so the row offset is added while the pointer is still a byte
    // pointer, and the column is applied after the cast. With a stride of 128, pixel (10, 1)
    // starts at byte 128 + 40 = 168.
    return reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(surface))[x];
}

// The pages as the journals file writes them, drawn as picgen draws them.
std::map<std::string, vaskar::picgen::HandwrittenPage> ShippedPages() {
    return vaskar::picgen::ReadJournalPages(SourceDir() / "resources" / "journals.txt");
}

// The picture is described by a catalogue line and so passes the same parser as a real entry. The
// page travels separately, by pointer, which lets a test hand in a copy with altered clues under
// the same name.
vaskar::SurfaceHandle DrawJournalPage(const std::string& name, const vaskar::picgen::HandwrittenPage& page) {
    return vaskar::picgen::RenderPicture(ParseOne("CUSTOM " + name + " 780x490 jpeg en-US | @page " + name), {}, &page);
}

// Pixels that differ between two pictures of one size inside a box.
int PixelsDiffering(cairo_surface_t* a, cairo_surface_t* b, const vaskar::picgen::WritingBox& box) {
    int differ = 0;
    // The box has fractional edges; truncation turns them into whole pixels, with the right and
    // bottom edges left out. The box has to lie inside both pictures, since PixelAt does no range
    // check.
    for (int y = static_cast<int>(box.top); y < static_cast<int>(box.bottom()); ++y) {
        for (int x = static_cast<int>(box.left); x < static_cast<int>(box.right()); ++x) {
            // A comparison counts as 1 when the pixels differ and as 0 when they agree.
            differ += PixelAt(a, x, y) != PixelAt(b, x, y);
        }
    }
    return differ;
}

TEST(JournalSketches, EveryNamedSketchIsKnownAndHasTheClueItIsDrawnFrom) {
    const auto& known = vaskar::picgen::SketchNames();
    std::set<std::string> drawn;
    for (const auto& [name, page] : ShippedPages()) {
        if (page.sketch.empty()) continue;
        SCOPED_TRACE(name);
        EXPECT_NE(std::find(known.begin(), known.end(), page.sketch), known.end()) << page.sketch;
        // insert reports false when the name was there already, so a sketch that two pages ask for
        // fails at the second of them.
        EXPECT_TRUE(drawn.insert(page.sketch).second) << "drawn once: " << page.sketch;
        // An empty clue name means that the sketch stands on its own and needs nothing from the
        // page. Otherwise the page has to carry a clue under that name.
        const std::string clue(vaskar::picgen::SketchClue(page.sketch));
        if (!clue.empty()) {
            EXPECT_EQ(page.clues.count(clue), 1u) << "the page gives the clue to " << clue;
        }
    }
    // The loop above accepts whatever the pages name; this list makes sure that these eight are
    // really among them. Removing one from the journals fails here.
    for (const char* sketch : {"gaelin-island", "taiga-gauges", "chair-symbols", "cissar-keypad", "storeroom-lock",
                               "storeroom-signs", "ship", "nara-door"}) {
        EXPECT_EQ(drawn.count(sketch), 1u) << sketch;
    }
}

// A sketch that hints at a puzzle shows what its page's clue says: the
// same page with another answer in its clue draws another sketch and the
// same text; without the clue it cannot be drawn at all.
TEST(JournalSketches, AClueSketchIsDrawnFromItsPagesClue) {
    // Readable answers that differ from the shipped ones, keyed by clue name. A newly added clue
    // sketch needs an entry here, because at() throws for a name it does not find.
    const std::map<std::string, std::string> otherAnswer{
        {"taiga-gauges", "green pointer at a, blue pointer at c."},
        {"cissar-keypad",
         "row 4 right, row 2 right, row 3 right, row 4 left, row 2 left, row 3 left, row 1 left, row 1 right."},
        {"storeroom-lock",
         "a crossed sign, three bars, three bars, a circle with a notch, a filled circle, a filled circle."},
    };
    // Counts the pages that were really tested, so that the loop cannot pass by skipping them all.
    // It has to end at 3, the number of entries in the table above.
    int checked = 0;
    for (const auto& [name, page] : ShippedPages()) {
        const std::string clue(vaskar::picgen::SketchClue(page.sketch));
        if (clue.empty()) continue;
        SCOPED_TRACE(name);
        ++checked;
        const auto layout = vaskar::picgen::PageLayoutFor(780, 490, true);
        const auto shipped = DrawJournalPage(name, page);
        // Each variation starts from a fresh copy of the shipped page. Just the clue map is
        // changed and the lines stay as they were, which is why the writing has to come out
        // identical while the sketch changes.
        auto altered = page;
        altered.clues[clue] = otherAnswer.at(clue);
        const auto other = DrawJournalPage(name, altered);
        EXPECT_GT(PixelsDiffering(shipped.get(), other.get(), *layout.sketch), 200);
        // Not a single pixel may differ in the text box, which also shows that the sketch does not
        // spill over into the writing.
        EXPECT_EQ(PixelsDiffering(shipped.get(), other.get(), layout.text), 0);
        auto without = page;
        without.clues.clear();
        EXPECT_THROW(DrawJournalPage(name, without), std::runtime_error);
        // A clue that is present but says nothing the sketch can use is an error as well. Drawing
        // something anyway would put a false hint on the page.
        auto unreadable = page;
        unreadable.clues[clue] = "the journals are the key.";
        EXPECT_THROW(DrawJournalPage(name, unreadable), std::runtime_error);
    }
    EXPECT_EQ(checked, 3);
}

// The lock's sketch draws each of the four signs on the Storeroom door's
// panel with a shape of its own, and the keypad's eight keys differ.
TEST(JournalSketches, TheSignsAndKeysHaveShapesOfTheirOwn) {
    using vaskar::picgen::Glyph;
    // Filled from the description of one catalogue picture, so the sign names come from the same
    // text that describes the panel. If that picture were renamed the map would stay empty and the
    // count of four would fail.
    std::map<std::string, int> buttons;
    for (const Picture& p : vaskar::tools::ReadCatalogue(SourceDir() / "resources" / "pictures.txt")) {
        if (p.name == "STORESOLVELOCK") buttons = vaskar::tools::LockPanelButtons(p.text);
    }
    ASSERT_EQ(buttons.size(), 4u);
    std::set<Glyph> signs;
    for (const auto& [name, number] : buttons) {
        const auto glyph = vaskar::picgen::SignGlyph(name);
        // The glyph is optional and is dereferenced on the next line, so a sign without a shape
        // has to stop the test here.
        ASSERT_TRUE(glyph) << name;
        signs.insert(*glyph);
    }
    // A set merges equal shapes: four signs give four entries only when no two share one. The keys
    // are counted in the same way, 4 rows times 2 sides making 8.
    EXPECT_EQ(signs.size(), 4u);
    std::set<Glyph> keys;
    for (int row = 1; row <= 4; ++row) {
        for (const bool right : {false, true}) keys.insert(vaskar::picgen::KeypadGlyph(row, right));
    }
    EXPECT_EQ(keys.size(), 8u);
    EXPECT_EQ(vaskar::picgen::PlaqueGlyph(0), Glyph::Spiral);
    EXPECT_EQ(vaskar::picgen::PlaqueGlyph(7), Glyph::Triangle) << "the plaque's order comes round again";
}

TEST(JournalPages, JoinsParagraphsSetsCluesApartAndGivesNoiraHerHand) {
    using vaskar::picgen::Face;
    // The heading "journal 1 page 2" becomes the name JOURNAL12. The two lines of the first
    // paragraph are joined by a space. The clue line ends that paragraph and is kept twice: as a
    // line of its own without its marks, and in the clue map under its name, where a sketch finds
    // it. "Next." then starts afresh.
    const auto pages = vaskar::picgen::ParseJournalPages(
        "# notes\n== journal 1 page 2\nsketch: taiga-gauges\nFirst line\nruns on.\nclue: taiga-gauges: green pointer "
        "at b.\nNext.\n\n"
        "== journal 5 page 1\nHer words.\n");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages.at("JOURNAL12").lines,
              (std::vector<std::string>{"First line runs on.", "green pointer at b.", "Next."}));
    EXPECT_EQ(pages.at("JOURNAL12").hand, Face::Hand);
    EXPECT_EQ(pages.at("JOURNAL12").sketch, "taiga-gauges");
    EXPECT_EQ(pages.at("JOURNAL12").clues,
              (std::map<std::string, std::string>{{"taiga-gauges", "green pointer at b."}}));
    // A page that asks for no sketch keeps an empty name, which the other tests take as the sign
    // that there is none.
    EXPECT_EQ(pages.at("JOURNAL51").sketch, "");
    EXPECT_EQ(pages.at("JOURNAL51").lines, std::vector<std::string>{"Her words."});
    EXPECT_EQ(pages.at("JOURNAL51").hand, Face::NoiraHand);
}

TEST(TextParts, SplitsOnSpacedSlashesOnly) {
    // The slash in "and/or" has no blanks around it and is left alone; the two spaced ones divide
    // the text into three parts, from which the blanks are removed.
    EXPECT_EQ(vaskar::picgen::SplitParts("The End / body and/or more / note"),
              (std::vector<std::string>{"The End", "body and/or more", "note"}));
    EXPECT_EQ(vaskar::picgen::SplitParts("single"), (std::vector<std::string>{"single"}));
}

// fontconfig answers a family it lacks with another font; the pictures'
// fonts are checked to be the ones asked for, so a machine without one fails
// the build instead of drawing in a stand-in.
TEST(TextFaces, AFamilyFontconfigOnlyStandsInForIsNotInstalled) {
    EXPECT_TRUE(vaskar::picgen::FontFamilyInstalled("DejaVu Sans"));
    // Family names match whatever their case, so the lower-case spelling finds the same installed
    // font.
    EXPECT_TRUE(vaskar::picgen::FontFamilyInstalled("dejavu serif"));
    EXPECT_FALSE(vaskar::picgen::FontFamilyInstalled("Vaskar No Such Family"));
    EXPECT_EQ(vaskar::picgen::MissingFonts(), std::vector<std::string>{});
}

// --- credits ---------------------------------------------------------------

TEST(CreditsText, ReadsPagesMarksCreditsAndLibraries) {
    using Kind = vaskar::tools::CreditsLine::Kind;
    // One text covers the whole format: a comment, numbered pages, a mark on each page, the line
    // kinds, and a library tied to a credit. The blank line between the title and the group
    // becomes a Gap, while the two at the end of page 1 leave nothing behind.
    const auto credits = vaskar::tools::ParseCredits(
        "# notes\n== page 1\nmark: 10 20 30 40\ntitle: T\n\ngroup: G\ncredit: cairo | drawing | LGPL\n"
        "A plain line.\n\n\n== page 2\nmark: 1 2 3 4\ncredit: Studio | everything |\nlibrary: libcairo.so cairo\n",
        "c.txt");
    ASSERT_EQ(credits.pages.size(), 2u);
    const auto& first = credits.pages[0];
    // The file gives a corner and a size, the box holds edges: 10 + 30 = 40 is the right edge and
    // 20 + 40 = 60 the bottom one.
    EXPECT_EQ(first.mark, (vaskar::tools::PixelBox{10, 20, 40, 60}));
    std::vector<Kind> kinds;
    for (const auto& line : first.lines) kinds.push_back(line.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Title, Kind::Gap, Kind::Group, Kind::Credit, Kind::Text}));
    EXPECT_EQ(first.lines[3].text, "cairo");
    EXPECT_EQ(first.lines[3].what, "drawing");
    EXPECT_EQ(first.lines[3].licence, "LGPL");
    // The last field may be empty as long as its bar is written. Leaving out the bars is a fault,
    // as the next test shows.
    EXPECT_EQ(credits.pages[1].lines[0].licence, "");
    ASSERT_EQ(credits.libraries.size(), 1u);
    EXPECT_EQ(credits.libraries[0].filePrefix, "libcairo.so");
    // The lookup goes by the credited names. A library's file prefix is not one of them, although
    // the library itself is credited through the name cairo.
    EXPECT_TRUE(credits.credits("Studio"));
    EXPECT_FALSE(credits.credits("libcairo.so"));
    EXPECT_EQ(vaskar::tools::CreditsPictureName(2), "DATACR2");
}

TEST(CreditsText, ReportsFaultsWithFileAndLine) {
    const auto error = [](const std::string& text) {
        try {
            vaskar::tools::ParseCredits(text, "c.txt");
        } catch (const ParseError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(error("== page 1\nmark: 1 2 3 4\ncredit: only a name\n"),
              "c.txt:3: expected 'credit: NAME | WHAT | LICENCE'");
    EXPECT_EQ(error("== page 2\n"), "c.txt:1: expected page 1");
    // That a page has no mark is known only after the page has been read, so the fault belongs to
    // no single line and is reported with line number 0.
    EXPECT_EQ(error("== page 1\ntitle: T\n"), "c.txt:0: page 1 has no mark");
    EXPECT_EQ(error("== page 1\nmark: 1 2 3 4\ncredit: A | b | c\nlibrary: libz.so zlib\n"),
              "c.txt:4: no page credits 'zlib'");
    EXPECT_EQ(error("== page 1\nmark: 1 2 3 4\nlicense: x\n"), "c.txt:3: unknown line 'license:'");
    EXPECT_EQ(error("words before\n== page 1\n"), "c.txt:1: text before the first page");
}

TEST(CreditsText, TheRuntimeNeedsNoCredit) {
    for (const char* runtime : {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1", "ld-linux-x86-64.so.2"}) {
        EXPECT_TRUE(vaskar::tools::IsRuntimeLibrary(runtime)) << runtime;
    }
    // The first two start with libc and the third with libm, just like the C and maths libraries.
    // Comparing with too short a prefix would wrongly excuse them from being credited.
    for (const char* other : {"libcairo.so.2", "libcurl.so.4", "libmagic.so.1"}) {
        EXPECT_FALSE(vaskar::tools::IsRuntimeLibrary(other)) << other;
    }
}

// --- drawing ---------------------------------------------------------------

TEST(Render, EveryKindComesOutAtItsExactSize) {
    // Each line below goes through the parser and the renderer with the default palette. The sizes
    // include very small ones, such as 15 by 33, where there is no room for words and the drawing
    // still has to come out in full size.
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
        const Picture p = ParseOne(line);
        const auto surface = vaskar::picgen::RenderPicture(p, palette);
        EXPECT_EQ(cairo_image_surface_get_width(surface.get()), p.width) << line;
        EXPECT_EQ(cairo_image_surface_get_height(surface.get()), p.height) << line;
        // The format follows HasAlpha, so both have to agree on which kinds are transparent. An
        // opaque picture gets RGB24 even when it is stored as png.
        EXPECT_EQ(cairo_image_surface_get_format(surface.get()),
                  vaskar::tools::HasAlpha(p) ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24)
            << line;
    }
}

// The game puts the hot spot of the pointer at the catalogue's X,Y: that
// pixel must be the top of the fingertip, opaque, with nothing above it.
void ExpectFingertipAt(int x, int y) {
    const Picture p = ParseOne("FORM H 32x32 png en-US | @pointer=" + std::to_string(x) + "," + std::to_string(y));
    const auto surface = vaskar::picgen::RenderPicture(p, vaskar::picgen::Palette());
    // cairo stores colours multiplied by their alpha, so FF000000 is fully opaque black. A
    // half-covered edge pixel would have a smaller top byte and fail.
    EXPECT_EQ(PixelAt(surface.get(), x, y), 0xFF000000u) << "the fingertip is an opaque outline pixel";
    // Stays at -1 until a row with something drawn is found, which then ends the outer loop. On an
    // empty picture it remains -1 and the comparison with y fails.
    int topmost = -1;
    for (int row = 0; row < 32 && topmost < 0; ++row) {
        for (int col = 0; col < 32; ++col) {
            // Any trace of colour counts, even a faint edge pixel. The scan runs left to right, so
            // the first hit is the leftmost pixel of that row, and the inner loop stops there.
            if ((PixelAt(surface.get(), col, row) >> 24) != 0) {
                topmost = row;
                EXPECT_EQ(col, x) << "the leftmost pixel of the top row is the hot spot";
                break;
            }
        }
    }
    EXPECT_EQ(topmost, y);
    EXPECT_EQ(PixelAt(surface.get(), 31, 31) >> 24, 0u) << "the ground is transparent";
    // One pixel to the right and two down from the tip lies inside the outline: for a hot spot of
    // (10, 1) that is (11, 3).
    EXPECT_EQ(PixelAt(surface.get(), x + 1, y + 2), 0xFFFFFFFFu) << "the finger is white inside";
}

TEST(Render, PointerFingertipSitsOnTheHotSpot) {
    ExpectFingertipAt(10, 1);
    // A second position shows that the hand moves with the hot spot. A hand drawn at a fixed place
    // could satisfy the first call alone.
    ExpectFingertipAt(6, 3);
}

// The arrows the game shows as pointers and hint marks: each in the
// catalogue with the tip the game gives it, drawn with its tip there and on
// a clear ground.
TEST(Render, ArrowTipsSitOnTheHotSpotsTheGameGives) {
    const auto pictures = vaskar::tools::ReadCatalogue(SourceDir() / "resources/window_pictures.txt");
    for (const auto& arrow : vaskar::kArrowPictures) {
        const auto found =
            std::find_if(pictures.begin(), pictures.end(), [&](const Picture& p) { return p.name == arrow.picture; });
        ASSERT_NE(found, pictures.end()) << arrow.picture;
        // The tip is written down twice, in the catalogue and in the engine's table. The two have
        // to agree, or the click point and the drawn tip would part.
        EXPECT_EQ(found->hotSpot, (vaskar::tools::PixelPoint{arrow.tipX, arrow.tipY})) << arrow.picture;
        const auto surface = vaskar::picgen::RenderPicture(*found, vaskar::picgen::Palette());
        // The strongest alpha in the 3 by 3 pixels around the tip. A slanted, smoothed tip may
        // cover its own pixel only partly, so the neighbours count too. The ranges are clamped to
        // 0..31: a tip at column 31 looks at columns 30 and 31.
        int tip = 0;
        for (int y = std::max(0, arrow.tipY - 1); y <= std::min(31, arrow.tipY + 1); ++y) {
            for (int x = std::max(0, arrow.tipX - 1); x <= std::min(31, arrow.tipX + 1); ++x) {
                tip = std::max<int>(tip, static_cast<int>(PixelAt(surface.get(), x, y) >> 24));
            }
        }
        EXPECT_GT(tip, 128) << arrow.picture << ": nothing drawn at the tip";
        // Counts the fully transparent pixels among 1024. More than 341 keeps the ground open, and
        // fewer than 921 means that at least 104 pixels carry some of the arrow.
        int clear = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) clear += (PixelAt(surface.get(), x, y) >> 24) == 0;
        }
        EXPECT_GT(clear, 32 * 32 / 3) << arrow.picture << ": the ground is transparent";
        EXPECT_LT(clear, 32 * 32 * 9 / 10) << arrow.picture << ": an arrow is drawn";
    }
}

// The direction is kept in variant, and the words after it stay text. An arrow needs the tip that
// @pointer gives, so it is refused together with @button.
TEST(Catalogue, AnArrowIsAPointerInOneOfSixDirections) {
    EXPECT_EQ(ParseOne("FORM A 32x32 png en-US | @pointer=2,9 @arrow=left turn").variant, "left");
    EXPECT_EQ(CatalogueError("FORM A 32x32 png en-US | @pointer=2,9 @arrow=sideways"),
              "cat.txt:1: @arrow expects left, right, forward, back, up or down, got 'sideways'");
    EXPECT_EQ(CatalogueError("FORM A 32x32 png en-US | @button @arrow=left"), "cat.txt:1: @arrow goes with @pointer");
}

TEST(Render, PointerThatCannotFitIsAnError) {
    // Column 30 lies inside a picture 32 wide, so the parser accepts it, and this line is outside
    // the EXPECT_THROW. It is the renderer that refuses, since the hand needs more room to the
    // right of its fingertip.
    const Picture p = ParseOne("FORM H 32x32 png en-US | @pointer=30,1");
    EXPECT_THROW(vaskar::picgen::RenderPicture(p, vaskar::picgen::Palette()), std::runtime_error);
}

// Counts bright yellow pixels in a column range.
int YellowPixels(cairo_surface_t* surface, int x0, int x1) {
    int count = 0;
    for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t px = PixelAt(surface, x, y);
            // Takes the colour parts out of the pixel word: red in bits 16 to 23, green in 8 to
            // 15, blue in 0 to 7.
            const int r = (px >> 16) & 0xFF;
            const int g = (px >> 8) & 0xFF;
            const int b = px & 0xFF;
            count += r > 220 && g > 180 && b < 140;
        }
    }
    return count;
}

TEST(Render, SymbolStripLightsExactlyTheMarkedSymbols) {
    // The strip of 240 pixels holds three symbols of 80 each. In XOX just the O is lit, so yellow
    // may appear in columns 80 to 159 and nowhere else; a glow that spilled over would break the
    // two zero counts.
    const auto surface = vaskar::picgen::RenderPicture(ParseOne("CUSTOM V 240x55 jpeg en-US | @symbols=XOX"), {});
    EXPECT_EQ(YellowPixels(surface.get(), 0, 80), 0);
    EXPECT_GT(YellowPixels(surface.get(), 80, 160), 50);
    EXPECT_EQ(YellowPixels(surface.get(), 160, 240), 0);

    const auto allLit = vaskar::picgen::RenderPicture(ParseOne("CUSTOM V 240x55 jpeg en-US | @symbols=OOO"), {});
    for (int third = 0; third < 3; ++third) {
        EXPECT_GT(YellowPixels(allLit.get(), third * 80, third * 80 + 80), 50) << third;
    }
}

// The small map under the scene shows Gaelin as the big map does: the
// gilded sphere at the top left of centre, the cave left of centre below the
// middle, the study right of centre.
TEST(Render, TheSmallMapPutsGaelinsPlacesWhereTheBigMapHasThem) {
    const auto surface = vaskar::picgen::RenderPicture(ParseOne("FORM MAP 50x38 png en-US | @icon=map"), {});
    // Holds sums of coordinates while the pixels are gathered. The loop after that divides them by
    // the count, so that x and y end as the centre of the coloured patch.
    struct Mark {
        double x = 0, y = 0;
        int count = 0;
    };
    Mark sphere, cave, study;
    for (int y = 0; y < 38; ++y) {
        for (int x = 0; x < 50; ++x) {
            const std::uint32_t px = PixelAt(surface.get(), x, y);
            const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
            // Sorts a pixel by colour into bright yellow, near black or strong red. The ranges do
            // not overlap, for the dark one needs a red part below 70 and the red one above 140.
            // Other pixels, smoothed edges among them, give null and are skipped.
            Mark* mark = r > 200 && g > 150 && b < 90  ? &sphere
                         : r < 70 && g < 60 && b < 50  ? &cave
                         : r > 140 && g < 60 && b < 50 ? &study
                                                       : nullptr;
            if (mark == nullptr) continue;
            mark->x += x;
            mark->y += y;
            ++mark->count;
        }
    }
    for (Mark* mark : {&sphere, &cave, &study}) {
        // At least three pixels are needed for a meaningful centre, and the fatal form also keeps
        // the division below from dividing by zero.
        ASSERT_GT(mark->count, 2);
        mark->x /= mark->count;
        mark->y /= mark->count;
    }
    // The middle of the 50 by 38 picture is (25, 19), and y grows downwards. The sphere therefore
    // lies left and high, the cave left and low and the study right, at a height between the two.
    EXPECT_LT(sphere.x, 25);
    EXPECT_LT(sphere.y, 15);
    EXPECT_LT(cave.x, 25);
    EXPECT_GT(cave.y, 19);
    EXPECT_GT(study.x, 25);
    EXPECT_LT(sphere.y, study.y);
    EXPECT_LT(study.y, cave.y);
}

// The two closing cards tell the two endings of the story: with the key
// Agmis opens the nara door and goes home with Noira; without it the door
// stays shut. The game-over card follows both the conversation without the
// key and the Amerak book, so it does not say where the player is.
TEST(Catalogue, TheClosingCardsTellTheStorysTwoEndings) {
    std::map<std::string, std::string> text;
    for (const auto& p : vaskar::tools::ReadCatalogue(SourceDir() / "resources/window_pictures.txt"))
        text[p.name] = p.text;
    for (const char* card : {"ENDPICTURE", "GAMEOVER"}) {
        for (const char* word : {"key", "nara door", "Agmis", "Noira"}) {
            // Indexing the map with a card that is not in the catalogue inserts an empty text. No
            // word is found in it, so an absent card fails here instead of passing unnoticed.
            EXPECT_NE(text[card].find(word), std::string::npos) << card << " names " << word;
        }
    }
    EXPECT_NE(text["ENDPICTURE"].find("home"), std::string::npos);
    EXPECT_NE(text["GAMEOVER"].find("stays shut"), std::string::npos);
    EXPECT_EQ(text["GAMEOVER"].find("You are trapped on Elanif"), std::string::npos);
}

TEST(Render, SameNameGivesTheSamePicture) {
    const Picture p = ParseOne("CUSTOM GAELINDOCK 360x270 jpeg en-US | a dock");
    // The picture is drawn twice from scratch and compared as encoded bytes, so randomness in the
    // drawing or in the encoder would show. Repeated builds rely on this to give equal files.
    const auto a = vaskar::EncodePng(vaskar::picgen::RenderPicture(p, {}).get());
    const auto b = vaskar::EncodePng(vaskar::picgen::RenderPicture(p, {}).get());
    EXPECT_EQ(a, b);
}

// --- encoding --------------------------------------------------------------

std::uint32_t Le32(const std::vector<unsigned char>& b, std::size_t at) {
    // Reads four bytes, lowest first. The bytes are promoted to int before shifting; the top one
    // is converted to unsigned first, because a value of 128 or more shifted by 24 would not fit a
    // signed int. The vector has to reach at least to at + 3.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A 3x2 picture: top row red, bottom row blue.
vaskar::SurfaceHandle TwoRowSurface() {
    vaskar::SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2));
    vaskar::ContextHandle cr(cairo_create(surface.get()));
    cairo_set_source_rgb(cr.get(), 1, 0, 0);
    cairo_rectangle(cr.get(), 0, 0, 3, 1);
    cairo_fill(cr.get());
    cairo_set_source_rgb(cr.get(), 0, 0, 1);
    cairo_rectangle(cr.get(), 0, 1, 3, 1);
    cairo_fill(cr.get());
    // The encoders read the pixel memory directly, and cairo may hold drawing back until a flush.
    cairo_surface_flush(surface.get());
    return surface;
}

TEST(Encode, BmpIs24BitBottomUpWithPaddedRows) {
    const auto bmp = vaskar::EncodeBmp(TwoRowSurface().get());
    const std::size_t row = 12;  // 3 pixels * 3 bytes, padded to 4
    // The headers take 14 + 40 = 54 bytes and the two rows 12 each, so the file is 78 bytes long.
    // A row of 9 bytes without padding would make it 72.
    ASSERT_EQ(bmp.size(), 54 + 2 * row);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 18), 3u);
    EXPECT_EQ(Le32(bmp, 22), 2u);  // positive height: bottom-up
    EXPECT_EQ(bmp[28], 24);        // bits per pixel
    EXPECT_EQ(Le32(bmp, 30), 0u);  // uncompressed
    // First stored row is the bottom (blue), in B, G, R order, then padding.
    EXPECT_EQ(std::vector<unsigned char>(bmp.begin() + 54, bmp.begin() + 54 + row),
              (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0}));
    EXPECT_EQ(std::vector<unsigned char>(bmp.begin() + 54 + row, bmp.begin() + 54 + row + 3),
              (std::vector<unsigned char>{0, 0, 255}));
}

TEST(Encode, JpegIsACompleteJpegOfTheRightSize) {
    const auto jpeg = vaskar::EncodeJpeg(TwoRowSurface().get());
    ASSERT_GT(jpeg.size(), 4u);
    // A JPEG opens with the marker FF D8 and closes with FF D9. Checking both ends catches an
    // output that was cut off before the encoder finished.
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
    // Find the baseline frame header and read its height and width.
    bool found = false;
    // The bound keeps i + 8, the last byte read below, inside the file.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // After the two marker bytes come two of length and one of sample precision, so the
            // height starts at offset 5 and the width at offset 7. Both are stored high byte
            // first, unlike the numbers in a BMP.
            EXPECT_EQ((jpeg[i + 5] << 8) | jpeg[i + 6], 2);
            EXPECT_EQ((jpeg[i + 7] << 8) | jpeg[i + 8], 3);
            found = true;
            break;
        }
    }
    EXPECT_TRUE(found);
}

TEST(Encode, PngKeepsPixelsAndAlpha) {
    const Picture p = ParseOne("FORM H 32x32 png en-US | @pointer=10,1");
    const auto png = vaskar::EncodePng(vaskar::picgen::RenderPicture(p, {}).get());
    // Remembers how far cairo has read. The callback is a plain C function pointer, to which a
    // lambda converts only without captures, so this state reaches it through the closure pointer.
    struct Reader {
        const std::vector<unsigned char>* bytes;
        std::size_t at = 0;
    } reader{&png};
    vaskar::SurfaceHandle back(cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            // Asking for more than is left is answered with an error, which keeps memcpy inside
            // the buffer and turns a truncated PNG into a failed surface.
            if (r->at + length > r->bytes->size()) {
                return CAIRO_STATUS_READ_ERROR;
            }
            std::memcpy(data, r->bytes->data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader));
    // cairo reports a failed read through the status of the surface it returns, not through a null
    // pointer. The status is checked first because such a surface has no pixels to read.
    ASSERT_EQ(cairo_surface_status(back.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_format(back.get()), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(PixelAt(back.get(), 10, 1), 0xFF000000u);
    EXPECT_EQ(PixelAt(back.get(), 0, 0) >> 24, 0u);
}

// --- atomic writes ---------------------------------------------------------

TEST(AtomicFile, WritesTheBytesAndLeavesNoTemporary) {
    ScratchDir dir;
    // The zero in the middle shows that the length comes from the vector; a write that treated the
    // data as C text would stop after two bytes.
    const std::vector<unsigned char> bytes = {'a', 'b', 0, 'c'};
    vaskar::tools::WriteFileAtomically(dir.path() / "out.bin", bytes);
    vaskar::tools::WriteFileAtomically(dir.path() / "out.bin", bytes);  // replaces
    EXPECT_EQ(ReadBytes(dir.path() / "out.bin"), bytes);
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"out.bin"}));
}

TEST(AtomicFile, FailedWriteThrowsAndLeavesNoTemporary) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "taken.bin" / "inside");  // a directory where the file should go
    const std::vector<unsigned char> bytes = {1, 2, 3};
    EXPECT_THROW(vaskar::tools::WriteFileAtomically(dir.path() / "taken.bin", bytes), std::runtime_error);
    // The listing shows the occupied name and nothing else, so whatever the failed write had begun
    // has been removed again.
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"taken.bin"}));
    // The parent directory is not created on the way; a path into one that does not exist is an
    // error.
    EXPECT_THROW(vaskar::tools::WriteFileAtomically(dir.path() / "missing" / "x.bin", bytes), std::runtime_error);
}

// --- sounds ----------------------------------------------------------------

fs::path ShippedSoundList() { return SourceDir() / "resources/sounds.txt"; }

// The message of the ParseError thrown by parsing a sound list, or "".
std::string SoundListError(const std::string& text) {
    try {
        vaskar::tools::ParseSoundList(text, "s.txt");
    } catch (const ParseError& e) {
        return e.what();
    }
    return "";
}

TEST(SoundList, ReadsNumbersPlayersAndFiles) {
    const auto list = vaskar::tools::ParseSoundList(
        "# the sounds\n0 music A.mp3\n\n1\teffect  B.wav  # a click\n2 none -\n", "s.txt");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].fileName, "A.mp3");
    EXPECT_EQ(list[0].player, vaskar::tools::SoundPlayer::Music);
    EXPECT_EQ(list[1].number, 1);
    EXPECT_EQ(list[1].player, vaskar::tools::SoundPlayer::Effect);
    EXPECT_EQ(list[1].line, 4);
    EXPECT_EQ(list[2].player, vaskar::tools::SoundPlayer::None);
    EXPECT_EQ(list[2].fileName, "");
    EXPECT_EQ(list[0].name, "");
}

// What soundtable writes for the engine: a row a number, and a constant for
// each named sound.
TEST(SoundList, WritesTheEnginesTableAndNamedConstants) {
    // Rows are written for all three sounds, constants for just the two that have a name. A sound
    // without a file can still be named: Quiet gets the value 2 although its row holds a null
    // pointer.
    const auto list = vaskar::tools::ParseSoundList("0 music A.mp3 Theme\n1 effect B.wav\n2 none - Quiet\n", "s.txt");
    EXPECT_EQ(vaskar::tools::EngineSoundRows(list),
              "// Written by soundtable from resources/sounds.txt.\n"
              "    /* 0 */ {SoundPlayer::Music, \"Sound/A.mp3\"},\n"
              "    /* 1 */ {SoundPlayer::Effect, \"Sound/B.wav\"},\n"
              "    /* 2 */ {SoundPlayer::None, nullptr},\n");
    EXPECT_EQ(vaskar::tools::EngineSoundNames(list),
              "// Written by soundtable from resources/sounds.txt.\n"
              "constexpr std::int16_t kSoundTheme = 0;\n"
              "constexpr std::int16_t kSoundQuiet = 2;\n");
}

TEST(SoundList, ReportsMalformedLinesWithFileAndLine) {
    // Each row is a list with one fault and the full message for it. The numbers have to run from
    // 0 without gaps, so 0 followed by 2 is answered with "expected number 1", and a list starting
    // at 1 with "expected number 0".
    const struct {
        const char* text;
        const char* error;
        // clang-format off
    } cases[] = {
        {"0 music", "s.txt:1: expected 'NUMBER PLAYER FILE [NAME]', found 2 fields"},
        {"0 music A.mp3 Tune extra", "s.txt:1: expected 'NUMBER PLAYER FILE [NAME]', found 5 fields"},
        {"0 music A.mp3 tune", "s.txt:1: 'tune' is not a constant's name (a capital, letters, digits)"},
        {"0 music A.mp3 Tune_1", "s.txt:1: 'Tune_1' is not a constant's name (a capital, letters, digits)"},
        {"0 music A.mp3 Tune\n1 effect B.wav Tune", "s.txt:2: the name Tune is given twice"},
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
    // clang-format on
    for (const auto& c : cases) {
        // The text is printed on failure because the loop gives no other hint which row went
        // wrong.
        EXPECT_EQ(SoundListError(c.text), c.error) << c.text;
    }
}

fs::path ShippedMusicBook() { return SourceDir() / "resources/music.txt"; }

// A fixed path of the system and not of the source tree. The tests that render through the sound
// font need the file to be installed there.
fs::path Soundfont() { return "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"; }

TEST(Sounds, EveryListedFileHasARecipeForItsPlayer) {
    // The list says which files there are and who plays them; the music book and the built-in
    // effects say how they are made. The names that come back have to be the listed ones in the
    // listed order, with .mp3 exactly for the music player.
    const auto list = vaskar::tools::ReadSoundList(ShippedSoundList());
    const auto book = vaskar::tonegen::ReadMusicBook(ShippedMusicBook());
    std::vector<std::string> listed;
    for (const auto& sound : list) {
        if (sound.player != vaskar::tools::SoundPlayer::None) {
            listed.push_back(sound.fileName);
        }
    }
    std::vector<std::string> made;
    for (const auto& sound : vaskar::tonegen::ListedRecipes(list, "sounds.txt", book)) {
        made.push_back(sound.fileName);
        EXPECT_EQ(sound.player == vaskar::tools::SoundPlayer::Music, sound.fileName.ends_with(".mp3"));
    }
    EXPECT_EQ(made, listed);
    EXPECT_EQ(listed.size(), 22u);
    // With 22 files in the list and 18 pieces for the music, four files are left to be made as
    // effects.
    EXPECT_EQ(book.pieces.size(), 18u) << "one piece for each music file";
}

TEST(Sounds, ListedFileWithoutItsRecipeIsAnErrorAtItsLine) {
    const auto book = vaskar::tonegen::ReadMusicBook(ShippedMusicBook());
    auto error = [&](const std::string& text) -> std::string {
        try {
            vaskar::tonegen::ListedRecipes(vaskar::tools::ParseSoundList(text, "s.txt"), "s.txt", book);
        } catch (const ParseError& e) {
            return e.what();
        }
        return "";
    };
    EXPECT_EQ(error("0 music Launcher.mp3\n1 music Nowhere.mp3"), "s.txt:2: tonegen has no sound for Nowhere.mp3");
    // The file extension alone does not settle the player: a known sound listed for the wrong one
    // is refused, in both directions.
    EXPECT_EQ(error("0 effect Launcher.mp3"),
              "s.txt:1: Launcher.mp3 is made as music, but listed for the effect player");
    EXPECT_EQ(error("0 none -\n1 music PageTurn.wav"),
              "s.txt:2: PageTurn.wav is made as an effect, but listed for the music player");
}

TEST(Sounds, TonegenWritesExactlyTheListedFiles) {
    ScratchDir dir;
    const fs::path list = dir.path() / "sounds.txt";
    // The stream is a temporary that is destroyed at the end of this statement, so the list is
    // flushed and closed before WriteListedSounds opens it. A named stream still open here could
    // leave the list empty for the reader.
    std::ofstream(list) << "0 effect DoorClick.wav\n1 none -\n2 effect PageTurn.wav\n";
    const vaskar::tonegen::SoundSources sources{list, ShippedMusicBook(), Soundfont()};
    vaskar::tonegen::WriteListedSounds(sources, dir.path() / "Sound", 2);
    // The silent entry produces no file, and nothing besides the two sounds may remain in the
    // directory, which the call had to create itself.
    EXPECT_EQ(FilesIn(dir.path() / "Sound"), (std::vector<std::string>{"DoorClick.wav", "PageTurn.wav"}));

    // A list naming a sound tonegen cannot make writes nothing at all.
    std::ofstream(list) << "0 effect DoorClose.wav\n1 effect Unknown.wav\n";
    EXPECT_THROW(vaskar::tonegen::WriteListedSounds(sources, dir.path() / "Other", 2), ParseError);
    // The first name in that list can be made, yet not even the directory appears. The whole list
    // is checked before the first sound is written.
    EXPECT_FALSE(fs::exists(dir.path() / "Other"));
}

// The engine's table and constants are written from the same list.
TEST(Sounds, TheEngineTableIsTheList) {
    const auto list = vaskar::tools::ReadSoundList(ShippedSoundList());
    // Keeps the loop below from passing with nothing to compare.
    ASSERT_FALSE(list.empty());
    for (const auto& sound : list) {
        SCOPED_TRACE(sound.number);
        const auto number = static_cast<std::int16_t>(sound.number);
        const vaskar::SoundEntry entry = vaskar::LookUpSound(number);
        // The tools and the engine each have their own SoundPlayer enum. The types do not compare
        // directly, so the switch pairs the values by name.
        switch (sound.player) {
        case vaskar::tools::SoundPlayer::Music:
            EXPECT_EQ(entry.player, vaskar::SoundPlayer::Music);
            break;
        case vaskar::tools::SoundPlayer::Effect:
            EXPECT_EQ(entry.player, vaskar::SoundPlayer::Effect);
            break;
        case vaskar::tools::SoundPlayer::None:
            EXPECT_EQ(entry.player, vaskar::SoundPlayer::None);
            break;
        }
        if (sound.player == vaskar::tools::SoundPlayer::None) {
            EXPECT_EQ(entry.file, nullptr);
        } else {
            ASSERT_NE(entry.file, nullptr);
            // The engine's path is the list's plain file name with the directory Sound in front,
            // the same directory the generated table writes.
            EXPECT_EQ(std::string(entry.file), "Sound/" + sound.fileName);
        }
        EXPECT_EQ(vaskar::IsEffectNumber(number), sound.player == vaskar::tools::SoundPlayer::Effect);
    }
    // A constant serves as an index into the list because the numbers run from 0 without gaps,
    // which makes each sound's position its number.
    EXPECT_EQ(list[vaskar::kSoundLink].name, "Link");
    EXPECT_EQ(list[vaskar::kSoundDoorClose].name, "DoorClose");
    EXPECT_EQ(list[vaskar::kSoundOpening].player, vaskar::tools::SoundPlayer::None);
    // The first number that is not in the table. The lookup answers it with the player None
    // instead of reading beyond the last row.
    const auto pastTheEnd = static_cast<std::int16_t>(list.size());
    EXPECT_EQ(vaskar::LookUpSound(pastTheEnd).player, vaskar::SoundPlayer::None);
    EXPECT_FALSE(vaskar::IsEffectNumber(pastTheEnd));
}

// --- the music book -------------------------------------------------------

// A book of one motif and one piece around it; `pieceLines` go between
// "piece" and "end".
std::string OnePieceBook(const std::string& pieceLines) {
    return "motif m 1:1 3:1 5:2 | 4:1 3:1 2#':.5 7,:.5 r:1\n"
           "piece P.mp3\n" +
           pieceLines + "end\n";
}

const std::string goodPiece =
    "tempo 64\nmeter 4\nkey F# dorian\nmelody m m\nchords 1 4\npasses 4\npart lead 73 5 all 100 # a comment\n";

TEST(MusicBook, ReadsMotifsAndPieces) {
    const auto book = vaskar::tonegen::ParseMusicBook(OnePieceBook(goodPiece), "m.txt");
    const auto& motif = book.motifs.at("m");
    ASSERT_EQ(motif.notes.size(), 8u);
    EXPECT_EQ(motif.beats, 8.0);
    EXPECT_EQ(motif.notes[5].degree, 2);
    // The sixth note, 2#', carries a sharp and an upward octave at once; the seventh, 7, with its
    // comma, goes an octave down.
    EXPECT_EQ(motif.notes[5].accidental, 1);
    EXPECT_EQ(motif.notes[5].octave, 1);
    EXPECT_EQ(motif.notes[6].octave, -1);
    EXPECT_EQ(motif.notes[7].degree, 0) << "a rest";
    ASSERT_EQ(book.pieces.size(), 1u);
    const auto& piece = book.pieces[0];
    // The tonic is counted in semitones above C, which makes F# 6. The mode lists the semitones of
    // its seven degrees above that tonic.
    EXPECT_EQ(piece.tonic, 6);
    EXPECT_EQ(piece.mode, (std::array<int, 7>{0, 2, 3, 5, 7, 9, 10}));
    EXPECT_EQ(piece.parts.size(), 1u);
    EXPECT_EQ(piece.parts[0].program, 73);
    // 2 motifs of 8 beats, 4 times, at 64 a minute.
    EXPECT_DOUBLE_EQ(vaskar::tonegen::PieceSeconds(book, piece), 64 * 60.0 / 64);
}

TEST(MusicBook, ReportsFaultsWithFileAndLine) {
    struct Case {
        std::string pieceLines;
        std::string error;
    };
    // clang-format off
    const Case cases[] = {
        {"tempo fast\n", "m.txt:3: 'fast' is not a number"},
        {"key H major\n", "m.txt:3: 'H' is not a note name"},
        {"key C blues\n", "m.txt:3: 'blues' is not a mode"},
        {"part tuba 58 3 all 100\n", "m.txt:3: 'tuba' is not a part's role"},
        {"part lead 58 3 3-1 100\n", "m.txt:3: passes '3-1' run backwards"},
        {"melody m nothing\nchords 1\npart lead 0 4 all 90\n", "m.txt:6: P.mp3: no motif 'nothing'"},
        {"tempo 64\nmelody m\nchords 1\npasses 1\npart lead 0 4 all 90\n", "m.txt:8: P.mp3 lasts 7.500000 s, not 60..240"},
        {"tempo 64\nmeter 3\nmelody m\nchords 1\npasses 8\npart lead 0 4 all 90\n",
         "m.txt:9: P.mp3: the melody is not whole bars of 3"},
    };
    // clang-format on
    for (const auto& c : cases) {
        try {
            vaskar::tonegen::ParseMusicBook(OnePieceBook(c.pieceLines), "m.txt");
            // Records the failure without leaving the loop, so the remaining cases are still
            // tried.
            ADD_FAILURE() << "no error for: " << c.pieceLines;
        } catch (const ParseError& e) {
            EXPECT_EQ(std::string(e.what()), c.error) << c.pieceLines;
        }
    }
    // Scale degrees end at 7, so 8 is refused; the octave above is written with an apostrophe.
    EXPECT_THROW(vaskar::tonegen::ParseMusicBook("motif m 8:1\n", "m.txt"), ParseError);
    EXPECT_THROW(vaskar::tonegen::ParseMusicBook("piece P.mp3\ntempo 60\n", "m.txt"), ParseError) << "no end";
}

// Returns a reference into the book, so the book has to outlive it and may not be a temporary. An
// unknown name throws, which fails the test at once and avoids dereferencing end().
const vaskar::tonegen::PieceScore& PieceNamed(const vaskar::tonegen::MusicBook& book, const std::string& name) {
    const auto found =
        std::find_if(book.pieces.begin(), book.pieces.end(), [&](const auto& piece) { return piece.fileName == name; });
    if (found == book.pieces.end()) {
        throw std::runtime_error("no piece " + name);
    }
    return *found;
}

TEST(MusicBook, EveryPieceHasItsOwnKeyTempoAndInstruments) {
    const auto book = vaskar::tonegen::ReadMusicBook(ShippedMusicBook());
    // Two pieces may share a key, a tempo or a set of instruments, but not all of these together.
    // Equal tuples collapse in the set, which then has fewer entries than there are pieces.
    std::set<std::tuple<int, std::array<int, 7>, double, std::vector<int>>> distinct;
    for (const auto& piece : book.pieces) {
        const double seconds = vaskar::tonegen::PieceSeconds(book, piece);
        EXPECT_GE(seconds, 60.0) << piece.fileName;
        EXPECT_LE(seconds, 240.0) << piece.fileName;
        std::vector<int> programs;
        for (const auto& part : piece.parts) {
            programs.push_back(part.program);
        }
        distinct.emplace(piece.tonic, piece.mode, piece.tempo, programs);
    }
    EXPECT_EQ(distinct.size(), book.pieces.size());
}

TEST(MusicBook, RelatedPiecesShareTheirTunes) {
    const auto book = vaskar::tonegen::ReadMusicBook(ShippedMusicBook());
    const auto& launcher = PieceNamed(book, "Launcher.mp3");
    EXPECT_EQ(PieceNamed(book, "CreditsKey.mp3").melody, launcher.melody);
    EXPECT_EQ(PieceNamed(book, "CreditsNokey.mp3").melody, launcher.melody);
    // Just the first motif has to be shared here; the rest of the two melodies may differ. The
    // launcher and credits pieces above have to agree in the whole melody.
    EXPECT_EQ(PieceNamed(book, "Geairram2.mp3").melody[0], PieceNamed(book, "Geairram1.mp3").melody[0]);
    // The endings: one melody, one chord progression, in major and in minor.
    const auto& withKey = PieceNamed(book, "FinalKey.mp3");
    const auto& withoutKey = PieceNamed(book, "FinalNokey.mp3");
    EXPECT_EQ(withKey.melody, withoutKey.melody);
    // Index 2 is the third degree of the scale. Four semitones above the tonic make the key sound
    // major and three make it minor, while the scale degrees of the melody stay the same.
    EXPECT_EQ(withKey.mode[2], 4) << "a major third";
    EXPECT_EQ(withoutKey.mode[2], 3) << "a minor third";
}

// --- arranging and rendering ----------------------------------------------

TEST(Arrangement, EveryPieceFitsItsLoopAndItsParts) {
    const auto book = vaskar::tonegen::ReadMusicBook(ShippedMusicBook());
    for (const auto& piece : book.pieces) {
        SCOPED_TRACE(piece.fileName);
        const auto arrangement = vaskar::tonegen::Arrange(book, piece);
        // Whole blocks of MP3 frames, within half a block of the score's length.
        EXPECT_DOUBLE_EQ(arrangement.seconds, vaskar::tonegen::LoopSeconds(book, piece));
        // Seconds times 44100 gives sample frames, and divided by the block size that has to be a
        // whole number. Rounding the score's length to the nearest block moves it by at most half
        // a block, which is what the check after this one allows.
        const double blocks = arrangement.seconds * 44100 / vaskar::tonegen::kLoopBlockFrames;
        EXPECT_NEAR(blocks, std::round(blocks), 1e-9);
        EXPECT_LE(std::abs(arrangement.seconds - vaskar::tonegen::PieceSeconds(book, piece)),
                  0.5 * vaskar::tonegen::kLoopBlockFrames / 44100 + 1e-9);
        ASSERT_EQ(arrangement.channels.size(), piece.parts.size());
        // Collects the channels on which notes were placed. As many channels as parts means that
        // no part stayed silent and that no two share a channel.
        std::set<int> sounding;
        for (const auto& note : arrangement.notes) {
            EXPECT_GE(note.start, 0.0);
            EXPECT_LE(note.start + note.length, arrangement.seconds + 1e-9) << "the loop rings on by itself";
            EXPECT_GE(note.velocity, 1);
            EXPECT_LE(note.velocity, 127);
            sounding.insert(note.channel);
        }
        EXPECT_EQ(sounding.size(), piece.parts.size()) << "every part plays";
        // Channels count from 0, so 9 is MIDI channel 10, which plays drum sounds whatever program
        // is chosen. A melodic part there would come out as percussion.
        EXPECT_EQ(sounding.count(9), 0u) << "the percussion channel is left alone";
    }
}

TEST(Arrangement, TheLeadPlaysTheMelodyInTheKey) {
    // D major, one pass: degrees 1 3 5 4 3 2#' 7, of the motif, octave 4.
    const auto book = vaskar::tonegen::ParseMusicBook(
        OnePieceBook("tempo 30\nkey D major\nmelody m\nchords 1\npasses 4\npart lead 0 4 all 100\n"), "m.txt");
    const auto arrangement = vaskar::tonegen::Arrange(book, book.pieces[0]);
    std::vector<int> keys;
    for (const auto& note : arrangement.notes) {
        keys.push_back(note.key);
    }
    // The motif has eight entries, but the rest makes no note: 7 notes in each of 4 passes give
    // 28.
    ASSERT_EQ(keys.size(), 4 * 7u);
    // D in octave 4 is key 62. Degree 3 adds 4, giving 66, and degree 5 adds 7, giving 69. The 2#'
    // is 62 + 2 + 1 + 12 = 77, and the 7, is 62 + 11 - 12 = 61.
    EXPECT_EQ(std::vector<int>(keys.begin(), keys.begin() + 7), (std::vector<int>{62, 66, 69, 67, 66, 77, 61}));
    EXPECT_EQ(std::vector<int>(keys.begin() + 7, keys.begin() + 14), std::vector<int>(keys.begin(), keys.begin() + 7))
        << "every pass plays the tune";
    // On the beat, give or take the player's hand.
    EXPECT_NEAR(arrangement.notes[1].start, 2.0, 0.015);
    // At tempo 30 a beat lasts 2 s. Note 7 opens the second pass, 8 beats after the start, which
    // is 16 s. The rest is included in that, so dropping its beat would pull the note forward to
    // 14 s.
    EXPECT_NEAR(arrangement.notes[7].start, 16.0, 0.015);
}

TEST(Rendering, TheTailIsFoldedIntoTheLoopsBeginning) {
    vaskar::tonegen::Stereo rendered;
    rendered.samples = {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 30, 40, 50, 60};  // 7 frames
    const auto loop = vaskar::tonegen::FoldIntoLoop(rendered, 3);
    // Frames 3..6 wrap onto frames 0, 1, 2, 0.
    EXPECT_EQ(loop.samples, (std::vector<float>{1 + 7 + 50, 2 + 8 + 60, 3 + 10, 4 + 20, 5 + 30, 6 + 40}));
    // A loop of 8 frames is longer than the 7 rendered ones. There is no tail to fold and the loop
    // could not be filled, so the call is refused as a mistake of the caller.
    EXPECT_THROW(vaskar::tonegen::FoldIntoLoop(rendered, 8), std::logic_error);
}

TEST(Rendering, MasteringReachesTheLoudnessUnderTheCeiling) {
    // A soft tone with a few hard spikes, which only a limiter brings under
    // the ceiling at -16 LUFS.
    vaskar::tonegen::Stereo sound;
    // The samples are interleaved, left then right, so there are two for each frame. FramesFor
    // turns seconds into frames.
    sound.samples.resize(2 * vaskar::tonegen::FramesFor(6.0));
    for (std::size_t i = 0; i < sound.frames(); ++i) {
        const float tone = 0.05F * static_cast<float>(std::sin(static_cast<double>(i) * 0.06));
        // Forty loud frames in every 30000, against a tone of 0.05. The spike is added on the left
        // and subtracted on the right, so both channels peak at about 0.9 with opposite signs.
        const float spike = i % 30000 < 40 ? 0.9F : 0.0F;
        sound.samples[2 * i] = tone + spike;
        sound.samples[2 * i + 1] = tone - spike;
    }
    vaskar::tonegen::MasterTo(sound, {-16.0, -1.8}, true);
    const auto loudness = vaskar::tonegen::MeasureLoudness(sound);
    // The loudness may miss its target by 0.2, but the peak has no tolerance: the ceiling is a
    // limit, and the loudness is just an aim.
    EXPECT_NEAR(loudness.integratedLufs, -16.0, 0.2);
    EXPECT_LE(loudness.truePeakDbtp, -1.8);
}

TEST(Rendering, TheSoundFontPlaysNotesDeterministically) {
    vaskar::tonegen::Arrangement arrangement;
    arrangement.seconds = 1.0;
    arrangement.channels = {{0, 0, 73, 100, 64, 60, 20}};
    // One note on channel 0: key 69 at velocity 100, starting at 0.1 s and lasting 0.5 s. The late
    // start leaves a stretch of silence that can be measured.
    arrangement.notes = {{0, 69, 100, 0.1, 0.5}};
    const auto first = vaskar::tonegen::RenderArrangement(Soundfont(), arrangement, {0.5, 0.4}, 1.0);
    // One second of arrangement and one second of tail, the last argument, make 2 s. The tail
    // gives the sound time to die away.
    EXPECT_EQ(first.frames(), vaskar::tonegen::FramesFor(2.0));
    // Measures the first 0.09 s alone, which ends just before the note begins at 0.1 s. The factor
    // 2 turns frames into interleaved samples.
    const auto before = vaskar::tonegen::MeasureLoudness(
        {std::vector<float>(first.samples.begin(), first.samples.begin() + 2 * vaskar::tonegen::FramesFor(0.09))});
    EXPECT_LT(before.samplePeak, 1e-6) << "silence before the note";
    EXPECT_GT(vaskar::tonegen::MeasureLoudness(first).samplePeak, 0.01) << "the flute sounds";
    // A second rendering has to match sample for sample, without tolerance. State kept from the
    // first one, or a random element in the synthesiser, would show here.
    EXPECT_EQ(vaskar::tonegen::RenderArrangement(Soundfont(), arrangement, {0.5, 0.4}, 1.0).samples, first.samples);
}

TEST(Sounds, EffectsHaveTheirShape) {
    const auto link = vaskar::tonegen::RenderLinkSound(Soundfont());
    EXPECT_NEAR(link.seconds(), 2.4, 0.01);
    const auto page = vaskar::tonegen::RenderPageTurn();
    EXPECT_EQ(vaskar::tonegen::RenderPageTurn().samples, page.samples) << "deterministic";
    const auto close = vaskar::tonegen::RenderDoorClose(Soundfont());
    const auto click = vaskar::tonegen::RenderDoorClick(Soundfont());
    for (const auto* effect : {&link, &page, &close, &click}) {
        // Fatal, because back() on an empty vector is undefined.
        ASSERT_GT(effect->frames(), 0u);
        EXPECT_EQ(effect->samples.back(), 0.0F) << "fades out to silence";
        EXPECT_GT(vaskar::tonegen::MeasureLoudness(*effect).samplePeak, 0.001);
    }
    // The linking shimmer swells as it rises.
    auto power = [&](double from, double to) {
        // Sums the squares of the left channel's samples. Both stretches compared below are 0.6 s
        // long, so the sums can be compared without dividing by the length.
        double sum = 0;
        for (std::size_t i = vaskar::tonegen::FramesFor(from); i < vaskar::tonegen::FramesFor(to); ++i) {
            sum += link.samples[2 * i] * link.samples[2 * i];
        }
        return sum;
    };
    EXPECT_GT(power(1.2, 1.8), 2 * power(0.1, 0.7));
}

TEST(Sounds, WavFilesAre16BitPcmStereo44k) {
    ScratchDir dir;
    // Three frames, chosen to cover silence, both signs and, with 1.5, a value outside the range
    // of -1 to 1.
    const vaskar::tonegen::Stereo sound{{0.0F, 0.25F, 0.5F, -0.5F, 1.5F, 0.0F}};
    vaskar::tonegen::WriteSound(dir.path() / "t.wav", sound);
    const auto bytes = ReadBytes(dir.path() / "t.wav");
    ASSERT_GE(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "WAVE");
    EXPECT_EQ(bytes[20] | (bytes[21] << 8), 1);  // PCM
    EXPECT_EQ(bytes[22] | (bytes[23] << 8), 2);  // stereo
    EXPECT_EQ(Le32(bytes, 24), 44100u);
    EXPECT_EQ(bytes[34] | (bytes[35] << 8), 16);
    const auto data = std::search(bytes.begin(), bytes.end(), std::begin("data"), std::end("data") - 1);
    ASSERT_NE(data, bytes.end());
    // Position of the chunk's name. Its size follows 4 bytes later and the samples 8 bytes later.
    // Six samples of 2 bytes make a size of 12.
    const auto at = static_cast<std::size_t>(data - bytes.begin());
    EXPECT_EQ(Le32(bytes, at + 4), 2 * sound.samples.size());
    const auto sample = [&](std::size_t i) {
        // The low byte comes first, and the cast to 16 bits turns values from 32768 upwards into
        // negative ones, which the -0.5 sample needs.
        return static_cast<std::int16_t>(bytes[at + 8 + 2 * i] | (bytes[at + 9 + 2 * i] << 8));
    };
    EXPECT_EQ(sample(0), 0);
    // A quarter of 32768 is 8192. The tolerance of 1 leaves room for scaling by 32767 and for
    // rounding.
    EXPECT_NEAR(sample(1), 8192, 1);
    EXPECT_NEAR(sample(2), 16384, 1);
    EXPECT_NEAR(sample(3), -16384, 1);
    // Clamping holds the sample at the largest 16-bit value. Without it 1.5 would wrap round to a
    // negative number and be heard as a loud crack.
    EXPECT_EQ(sample(4), 32767) << "clipped";
    EXPECT_EQ(FilesIn(dir.path()), (std::vector<std::string>{"t.wav"}));
}

TEST(Sounds, Mp3FilesAreMpegLayer3At160kbit) {
    ScratchDir dir;
    vaskar::tonegen::Stereo sound;
    sound.samples.resize(2 * 44100);
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        // Dividing the index by 2 gives both samples of a frame the same value, so the tone is
        // equal on the left and on the right.
        sound.samples[i] = 0.2F * static_cast<float>(std::sin(static_cast<double>(i / 2) * 0.05));
    }
    vaskar::tonegen::WriteSound(dir.path() / "t.mp3", sound);
    const auto bytes = ReadBytes(dir.path() / "t.mp3");
    ASSERT_GT(bytes.size(), 1000u);
    // Skip an ID3v2 tag if there is one, then expect an MPEG-1 layer III frame.
    std::size_t at = 0;
    if (bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        // The tag has a 10-byte header and then as many bytes as its size says. That size is
        // stored in four bytes of 7 bits each: the bytes 0, 0, 1, 0 mean 128, which puts the first
        // frame at 138.
        at = 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]);
    }
    ASSERT_LT(at + 3, bytes.size());
    EXPECT_EQ(bytes[at], 0xFF);
    // The mask drops the lowest bit, which tells whether the frame has a checksum, so both FA and
    // FB are accepted.
    EXPECT_EQ(bytes[at + 1] & 0xFE, 0xFA);  // sync, MPEG-1, layer III
    // The first frame may be the encoder's information frame; the size of a
    // second of stereo sound tells the rate: 160 kbit/s is 20000 bytes.
    EXPECT_NEAR(static_cast<double>(bytes.size()), 20000.0, 2500.0);
    // The extension chooses the encoder, and one that is neither known format is an error rather
    // than a file with the wrong contents.
    EXPECT_THROW(vaskar::tonegen::WriteSound(dir.path() / "t.ogg", sound), std::runtime_error);
}

// --- resource archive ------------------------------------------------------

struct Archive {
    // Named after the running test, so an Archive is built inside the test body, and the picture
    // files are gone once it leaves scope.
    ScratchDir dir;
    std::vector<Picture> pictures;
    std::vector<vaskar::packres::StringEntry> strings;

    Archive() {
        pictures = vaskar::tools::ParseCatalogue(
            "CUSTOM SCENE 4x3 jpeg en-US | a\nCUSTOM ANSWER 4x3 bmp nl-BE | @button b\nFORM ICON 4x3 png en-US | c\n",
            "cat.txt");
        // The numbers are deliberately out of order. The entries have to follow the lines of the
        // table, which sorting by number would break.
        strings = vaskar::packres::ParseStringTable("3 2\n2 5\n", "s.txt");
        // Puts a real encoded file on the disk for each catalogue entry, under the name the packer
        // will look for. The tests then remove or replace a file to provoke an error.
        for (const auto& p : pictures) {
            const auto surface = vaskar::picgen::RenderPicture(p, {});
            vaskar::tools::WriteFileAtomically(dir.path() / vaskar::tools::FileNameFor(p),
                                               vaskar::picgen::Encode(surface.get(), p.format));
        }
    }
};

TEST(Pack, EntriesFollowTheCataloguesThenTheStrings) {
    Archive archive;
    const auto entries = vaskar::packres::ArchiveContents(archive.pictures, archive.strings, archive.dir.path());
    ASSERT_EQ(entries.size(), 5u);
    // An entry is named by type, language and picture name, joined by slashes and without a file
    // extension.
    EXPECT_EQ(entries[0].name, "CUSTOM/en-US/SCENE");
    EXPECT_EQ(entries[1].name, "CUSTOM/nl-BE/ANSWER");
    EXPECT_EQ(entries[2].name, "FORM/en-US/ICON");
    EXPECT_EQ(entries[3].name, "STRING/en-US/3");
    EXPECT_EQ(entries[4].name, "STRING/en-US/2");
    // jpeg and png data is compressed already and is stored as it is; the bmp picture is raw
    // pixels, so deflating it pays.
    EXPECT_FALSE(entries[0].deflate);
    EXPECT_TRUE(entries[1].deflate);
    EXPECT_FALSE(entries[2].deflate);
    EXPECT_EQ(entries[0].data, ReadBytes(archive.dir.path() / "SCENE.jpg"));
    EXPECT_EQ(entries[1].data, ReadBytes(archive.dir.path() / "ANSWER.bmp"));
    EXPECT_EQ(std::string(entries[4].data.begin(), entries[4].data.end()), "5");
}

TEST(Pack, TextFilesComeLastUnderTheirStemInCapitals) {
    Archive archive;
    const std::string text = "0 'Hello.'\n";
    vaskar::tools::WriteFileAtomically(archive.dir.path() / "conversation.txt",
                                       std::vector<unsigned char>(text.begin(), text.end()));
    const auto entries = vaskar::packres::ArchiveContents(archive.pictures, archive.strings, archive.dir.path(),
                                                          {archive.dir.path() / "conversation.txt"});
    ASSERT_EQ(entries.size(), 6u);
    // The five entries of pictures and strings come first, so the text file is number 5. Its name
    // is the file name without directory or extension, put in capitals.
    EXPECT_EQ(entries[5].name, "TEXT/en-US/CONVERSATION");
    EXPECT_EQ(std::string(entries[5].data.begin(), entries[5].data.end()), text);
    EXPECT_THROW(vaskar::packres::ArchiveContents(archive.pictures, archive.strings, archive.dir.path(),
                                                  {archive.dir.path() / "missing.txt"}),
                 std::exception);
}

TEST(Pack, MissingOrWrongPictureFilesAreReportedAtTheirLine) {
    Archive archive;
    fs::remove(archive.dir.path() / "ANSWER.bmp");
    try {
        vaskar::packres::ArchiveContents(archive.pictures, archive.strings, archive.dir.path());
        FAIL() << "missing file accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("cat.txt:2: ", 0), 0u) << e.what();
    }
    // The file exists again, but its first bytes are not those of a BMP. The packer looks at the
    // contents and does not rely on the name.
    vaskar::tools::WriteFileAtomically(archive.dir.path() / "ANSWER.bmp", std::vector<unsigned char>{'G', 'I', 'F'});
    EXPECT_THROW(vaskar::packres::ArchiveContents(archive.pictures, archive.strings, archive.dir.path()),
                 std::runtime_error);
}

TEST(Pack, ArchiveIsByteIdenticalWhateverTheTimeZone) {
    Archive archive;
    const auto entries = vaskar::packres::ArchiveContents(archive.pictures, archive.strings, archive.dir.path());
    // Built after ArchiveContents has read the files into memory, and that order matters: both
    // directories belong to the same test and share one path, so this line empties it. That is
    // also why the listing below shows just the two archives.
    ScratchDir out;
    const char* saved = std::getenv("TZ");
    // The text is copied because the pointer from getenv may no longer be valid once setenv has
    // run. Afterwards saved serves just to tell whether the variable was set at all.
    const std::string savedTz = saved ? saved : "";
    // Null removes the variable, which is not the same as setting it to an empty text. tzset makes
    // the C library take up the change at once.
    const auto UseZone = [](const char* zone) {
        zone ? setenv("TZ", zone, 1) : unsetenv("TZ");
        tzset();
    };
    UseZone("UTC0");
    vaskar::packres::WriteZip(out.path() / "a.zip", entries);
    // In this notation the sign is reversed: -12 is twelve hours ahead of UTC. Local times in the
    // two archives would therefore differ by half a day.
    UseZone("NZST-12");
    vaskar::packres::WriteZip(out.path() / "b.zip", entries);
    // The zone belongs to the whole process, so it is put back before the assertions, one of which
    // can leave the test early.
    UseZone(saved ? savedTz.c_str() : nullptr);

    const auto a = ReadBytes(out.path() / "a.zip");
    EXPECT_EQ(a, ReadBytes(out.path() / "b.zip"));
    EXPECT_EQ(FilesIn(out.path()), (std::vector<std::string>{"a.zip", "b.zip"}));
    // The first local header: stored, dated 2001-01-01 00:00, named as
    // given, followed by the file's own bytes.
    const std::string& name = entries[0].name;
    ASSERT_GT(a.size(), 30u + name.size());
    EXPECT_EQ(Le32(a, 0), 0x04034b50u);
    EXPECT_EQ(a[8] | (a[9] << 8), 0);                                      // stored
    EXPECT_EQ(a[10] | (a[11] << 8), 0);                                    // time
    // The year is counted from 1980 in the upper 7 bits, then come 4 bits of month and 5 of day:
    // 21 * 512 + 32 + 1 = 10785.
    EXPECT_EQ(a[12] | (a[13] << 8), ((2001 - 1980) << 9) | (1 << 5) | 1);  // date
    EXPECT_EQ(std::string(a.begin() + 30, a.begin() + 30 + static_cast<long>(name.size())), name);
    // The local header has 30 fixed bytes, followed by the name and an extra field, whose length
    // is held in bytes 28 and 29. The data starts after all three, so an extra field of any length
    // is allowed for.
    const std::size_t dataAt = 30 + name.size() + (a[28] | (a[29] << 8));
    ASSERT_LE(dataAt + entries[0].data.size(), a.size());
    EXPECT_TRUE(std::equal(entries[0].data.begin(), entries[0].data.end(), a.begin() + static_cast<long>(dataAt)));
}

TEST(Pack, EmptyArchiveIsRefused) {
    ScratchDir out;
    EXPECT_THROW(vaskar::packres::WriteZip(out.path() / "a.zip", {}), std::runtime_error);
    // The refusal comes before anything is left on the disk, so no empty or half-written archive
    // can be mistaken for a result.
    EXPECT_TRUE(FilesIn(out.path()).empty());
}

// The generators' one worker pool: every task once, failures kept with
// their index in order, and with StartNoMore nothing begun after a failure.
TEST(WorkerPool, RunsEveryTaskOnceAndKeepsTheFailuresInOrder) {
    // Zero threads is a permitted request too, and it has to do the same work as one or four.
    for (const unsigned threads : {0u, 1u, 4u}) {
        // Tasks may run on several threads at once, so the counters are atomic. One counter for
        // each task shows both a task that was left out and one that ran twice.
        std::vector<std::atomic<int>> runs(200);
        const auto failures = vaskar::tools::RunTasks(runs.size(), threads, [&](std::size_t i) {
            ++runs[i];
            // Fails tasks 7, 57, 107 and 157. The other 196 still run, so by default a failure
            // does not stop the rest, and the exceptions come back as a list instead of leaving
            // RunTasks.
            if (i % 50 == 7) throw std::runtime_error("task " + std::to_string(i));
        });
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const std::atomic<int>& r) { return r == 1; }));
        ASSERT_EQ(failures.size(), 4u) << threads << " threads";
        for (std::size_t k = 0; k < failures.size(); ++k) {
            // The failures are sorted by task index, not by the moment they happened, so the
            // report is the same whatever the number of threads.
            EXPECT_EQ(failures[k].index, 50 * k + 7);
            EXPECT_EQ(failures[k].what, "task " + std::to_string(50 * k + 7));
        }
    }
    std::atomic<int> started{0};
    const auto failures = vaskar::tools::RunTasks(
        1000, 1,
        [&](std::size_t i) {
            ++started;
            if (i == 3) throw std::runtime_error("stop");
        },
        vaskar::tools::OnFailure::StartNoMore);
    // A single thread takes the tasks in order, so 0, 1, 2 and the failing 3 have begun and the
    // remaining 996 have not. With more threads others could already be under way and the count
    // would not be exact.
    EXPECT_EQ(started, 4);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].index, 3u);
}

}  // namespace
