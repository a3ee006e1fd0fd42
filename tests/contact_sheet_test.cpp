// vaskar-headless --contact-sheet: every picture of the resources on one
// PNG, each in its place at its natural size, and a clear failure when the
// sheet cannot be written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "media/contact_sheet.h"
#include "media/picture_decoder.h"
#include "media/resource_store.h"
#include "tools/common/catalogue.h"

namespace vaskar {
namespace {

namespace fs = std::filesystem;

// A fresh directory for one test, removed afterwards.
struct ScratchDir {
    // Named after the running test, so tests do not share a directory. GoogleTest knows the
    // current test only while one runs, so a ScratchDir must be made inside a test body.
    fs::path path = fs::temp_directory_path() /
                    ("vaskar_sheet_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    ScratchDir() {
        // Clears what an interrupted earlier run may have left, since the tests count the entries
        // here and expect some files to be absent.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() {
        // With an error code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// The whole file, byte for byte, so it serves for the PNG as well as for text; a file that cannot
// be opened gives an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the headless player with --contact-sheet; returns its exit status.
int MakeSheet(const fs::path& sheet, const fs::path& errors) {
    // The quotes keep the shell from splitting a path at a space. Only the error stream goes to
    // the file, which the shell creates before the program starts.
    const std::string command = std::string("'") + VASKAR_HEADLESS_PROGRAM + "' --contact-sheet '" + sheet.string() +
                                "' 2>'" + errors.string() + "'";
    const int status = std::system(command.c_str());
    // std::system gives a wait status, not the exit code itself, so it has to be unpacked; -1
    // stands for a run that did not exit normally, such as one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContactSheet, ShowsEveryPictureOfTheStoreInItsPlace) {
    const ScratchDir dir;
    const fs::path sheet = dir.path / "sheet.png";
    ASSERT_EQ(MakeSheet(sheet, dir.path / "errors.txt"), 0) << ReadText(dir.path / "errors.txt");
    const std::string bytes = ReadText(sheet);
    const auto image =
        DecodePicture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 16000);
    ASSERT_TRUE(image) << "the sheet is a PNG";

    const ResourceStore store(ResourceStore::EmbeddedArchive());
    // Worked out in the test's own process, so that the PNG the program wrote can be held against
    // it.
    const SheetPlan plan = PlanContactSheet(store);
    ASSERT_EQ(plan.error, "");
    EXPECT_EQ(image->width, plan.layout.width);
    EXPECT_EQ(image->height, plan.layout.height);
    EXPECT_LE(std::max(image->width, image->height), 16000) << "small enough for common viewers";

    // A set counts a repeated name once, so a picture drawn twice in place of another leaves the
    // total short.
    std::set<std::string> shown;
    for (const SheetCell& cell : plan.layout.cells) shown.insert(cell.name);
    std::size_t pictures = 0;
    for (const auto& id : store.Entries()) pictures += id.type == "CUSTOM" || id.type == "FORM";
    EXPECT_EQ(shown.size(), pictures) << "every picture once";
    const fs::path resources = fs::path(VASKAR_SOURCE_DIR) / "resources";
    const std::size_t catalogued =
        tools::ReadCatalogues({resources / "pictures.txt", resources / "window_pictures.txt"}).size();
    EXPECT_EQ(pictures, catalogued) << "the store holds every catalogued picture";
    EXPECT_TRUE(shown.count("JOURNAL11") && shown.count("DATACR4") && shown.count("ENDPICTURE"));

    // Each picture's own pixels, wherever it is opaque, are on the sheet
    // unchanged at its natural size.
    for (const SheetCell& cell : plan.layout.cells) {
        SCOPED_TRACE(cell.name);
        // A cell carries a name but no type, so both picture types are tried, CUSTOM first.
        auto pictureBytes = store.Find("CUSTOM", cell.name);
        if (!pictureBytes) pictureBytes = store.Find("FORM", cell.name);
        ASSERT_TRUE(pictureBytes);
        const auto picture = DecodePicture(*pictureBytes);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->width, cell.width);
        ASSERT_EQ(picture->height, cell.height);
        // These bounds must hold before the loops below, which index the sheet's pixels without
        // checking.
        ASSERT_LE(cell.x + cell.width, image->width);
        ASSERT_LE(cell.y + cell.height, image->height);
        int opaque = 0, differ = 0;
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                // Rows lie one after another, four bytes to a pixel. For a cell at 10, 20 on a
                // sheet 1000 wide, pixel 3, 2 starts at byte (22 * 1000 + 13) * 4 = 88052.
                const std::uint8_t* want = &picture->rgba[(static_cast<std::size_t>(y) * cell.width + x) * 4];
                if (want[3] != 255) continue;
                const std::uint8_t* got =
                    &image->rgba[(static_cast<std::size_t>(cell.y + y) * image->width + cell.x + x) * 4];
                ++opaque;
                // Mismatches are counted, so a misplaced picture gives one failure rather than one
                // for each pixel.
                differ += got[0] != want[0] || got[1] != want[1] || got[2] != want[2];
            }
        }
        // Without an opaque pixel the comparison would pass having compared nothing.
        EXPECT_GT(opaque, 0);
        EXPECT_EQ(differ, 0);
    }
}

TEST(ContactSheet, AnUnwritablePlaceIsAnErrorAndLeavesNothing) {
    const ScratchDir dir;
    const fs::path sheet = dir.path / "missing" / "sheet.png";
    EXPECT_EQ(MakeSheet(sheet, dir.path / "errors.txt"), 1);
    const std::string errors = ReadText(dir.path / "errors.txt");
    EXPECT_NE(errors.find("vaskar-headless: contact sheet: cannot write " + sheet.string() + ": No such file"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(fs::exists(sheet));
    // A half-written file left beside the target's folder, or the folder itself created, would
    // raise this count.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1) << "only errors.txt";
}

// The sheet replaces a regular file only: a FIFO, a directory, a link or
// a device the path names is left as it is, and the run fails saying so.
TEST(ContactSheet, WhatIsNoRegularFileIsRefusedAndLeftAlone) {
    const ScratchDir dir;
    const fs::path fifo = dir.path / "fifo", folder = dir.path / "folder", link = dir.path / "link";
    // Opening a FIFO to write normally waits for a reader, so a program that tried it would hang
    // here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(folder);
    std::ofstream(dir.path / "target.png") << "old";
    fs::create_symlink(dir.path / "target.png", link);
    for (const fs::path& place : {fifo, folder, link, fs::path("/dev/null")}) {
        SCOPED_TRACE(place);
        // symlink_status looks at the link itself; following it would hide a link replaced by a
        // regular file.
        const auto before = fs::symlink_status(place).type();
        EXPECT_EQ(MakeSheet(place, dir.path / "errors.txt"), 1);
        EXPECT_NE(
            ReadText(dir.path / "errors.txt").find("will not write " + place.string() + ": it is not a regular file"),
            std::string::npos)
            << ReadText(dir.path / "errors.txt");
        EXPECT_EQ(fs::symlink_status(place).type(), before);
    }
    // Writing through the link would leave its type unchanged, so the target's content is checked
    // too.
    EXPECT_EQ(ReadText(dir.path / "target.png"), "old");
}

// Drawing the sheet brings in cairo, but the headless player still runs
// without SDL, on no display: nothing it loads is SDL's.
TEST(ContactSheet, TheHeadlessPlayerStillLoadsNoSdl) {
    const ScratchDir dir;
    const fs::path listing = dir.path / "ldd.txt";
    ASSERT_EQ(std::system(("ldd '" + std::string(VASKAR_HEADLESS_PROGRAM) + "' >'" + listing.string() + "'").c_str()),
              0);
    const std::string libraries = ReadText(listing);
    // Finding cairo shows that the listing is a real one; an empty listing would also lack SDL.
    EXPECT_NE(libraries.find("libcairo"), std::string::npos) << libraries;
    EXPECT_EQ(libraries.find("SDL"), std::string::npos) << libraries;
}

TEST(ContactSheet, AnEmptyStoreIsAnError) {
    // Calls the writer directly, since the store has to be built here from no bytes at all.
    const ResourceStore empty(std::span<const std::uint8_t>{});
    const ScratchDir dir;
    const auto error = WriteContactSheet(empty, dir.path / "sheet.png");
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "the resource store holds no pictures");
    EXPECT_FALSE(fs::exists(dir.path / "sheet.png"));
}

}  // namespace
}  // namespace vaskar
