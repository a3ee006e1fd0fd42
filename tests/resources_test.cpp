// The resource store as built: every catalogued picture is there, under its
// name in any case, with its size and format; the string table; and copying
// resources out into files.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "media/picture_decoder.h"
#include "media/res_files.h"
#include "media/resource_store.h"
#include "platform/headless/headless_system.h"

namespace vaskar {
namespace {

namespace fs = std::filesystem;

const ResourceStore& Store() {
    static const ResourceStore store(ResourceStore::EmbeddedArchive());
    return store;
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CataloguedPicture {
    std::string type, name, format, language;
    int width = 0, height = 0;
};

std::vector<CataloguedPicture> Catalogue(const std::string& file) {
    std::ifstream in(std::string(VASKAR_SOURCE_DIR) + "/resources/" + file);
    std::vector<CataloguedPicture> pictures;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line.substr(0, line.find('|')));
        CataloguedPicture p;
        std::string size;
        words >> p.type >> p.name >> size >> p.format >> p.language;
        const auto x = size.find('x');
        p.width = std::stoi(size.substr(0, x));
        p.height = std::stoi(size.substr(x + 1));
        pictures.push_back(p);
    }
    return pictures;
}

TEST(ResourceStore, HoldsEveryGamePictureAtItsSizeAndFormat) {
    const auto pictures = Catalogue("pictures.txt");
    ASSERT_EQ(pictures.size(), 304u);
    int bitmaps = 0;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const auto bytes = Store().Find("CUSTOM", p.name);
        ASSERT_TRUE(bytes);
        const bool isBmp = bytes->size() > 2 && (*bytes)[0] == 'B' && (*bytes)[1] == 'M';
        const bool isJpeg = bytes->size() > 2 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8;
        EXPECT_TRUE(p.format == "bmp" ? isBmp : isJpeg);
        if (p.format == "bmp") {
            ++bitmaps;
            EXPECT_EQ((*bytes)[28], 24) << "24 bits per pixel";
        }
        const auto image = DecodePicture(*bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, p.width);
        EXPECT_EQ(image->height, p.height);
    }
    EXPECT_EQ(bitmaps, 13);
}

TEST(ResourceStore, HoldsTheWindowPictures) {
    for (const auto& p : Catalogue("window_pictures.txt")) {
        SCOPED_TRACE(p.name);
        const auto bytes = Store().Find("FORM", p.name);
        ASSERT_TRUE(bytes);
        const auto image = DecodePicture(*bytes);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, p.width);
        EXPECT_EQ(image->height, p.height);
    }
}

TEST(ResourceStore, NamesMatchWithoutRegardToCaseOrLanguage) {
    EXPECT_EQ(Store().Find("CUSTOM", "datacr1"), Store().Find("CUSTOM", "DATACR1"));
    EXPECT_TRUE(Store().Find("custom", "Talk1Friend"));
    EXPECT_TRUE(Store().Find("CUSTOM", "vaskarXOX"));
    EXPECT_EQ(Store().Language("CUSTOM", "vaskarlinkimage"), "nl-BE");
    EXPECT_EQ(Store().Language("CUSTOM", "vaskarlibrary"), "en-US");
    EXPECT_FALSE(Store().Find("CUSTOM", "nosuchpicture"));
    EXPECT_FALSE(Store().Find("FORM", "datacr1")) << "the type counts";
}

TEST(ResourceStore, StringTableHoldsTheJournalPageCounts) {
    const std::vector<std::string> counts{"5", "2", "4", "8", "4", "5"};
    for (int journal = 1; journal <= 6; ++journal) {
        EXPECT_EQ(Store().String(journal + 1), counts[static_cast<std::size_t>(journal - 1)]);
    }
    EXPECT_FALSE(Store().String(1));
    EXPECT_FALSE(Store().String(8));
}

TEST(ResourceStore, BytesThatAreNoArchiveMakeAnEmptyStore) {
    const std::vector<std::uint8_t> junk{'P', 'K', 3, 4, 0, 0, 1, 2, 3};
    const ResourceStore store(junk);
    EXPECT_TRUE(store.Empty());
    EXPECT_FALSE(store.Find("CUSTOM", "DATACR1"));
    EXPECT_TRUE(ResourceStore(std::span<const std::uint8_t>()).Empty());
}

TEST(TrimAtNull, CutsAtTheFirstNul) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"abc", "abc"},
        {std::string("\0abc", 4), ""},
        {std::string("abc\0def\0", 8), "abc"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TrimAtNull(c.in), c.out);
}

struct ScratchDir : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("vaskar-test-" + std::to_string(::getpid()));
    HeadlessSystem system;
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ScratchDir, MakeTempFileNameCreatesAnEmptyFileInTheTempDirectory) {
    std::string name = "unchanged";
    ASSERT_EQ(MakeTempFileName("", "~rs", 0, name), -1);
    const fs::path made(name);
    EXPECT_EQ(made.parent_path(), fs::temp_directory_path());
    EXPECT_EQ(made.filename().string().rfind("~rs", 0), 0u);
    EXPECT_TRUE(fs::is_regular_file(made));
    EXPECT_EQ(fs::file_size(made), 0u);
    fs::remove(made);

    std::string formed;
    ASSERT_EQ(MakeTempFileName(dir.string(), "~rsXYZ", 0x1A2, formed), -1);
    EXPECT_EQ(formed, (dir / "~rs1A2.TMP").string());
    EXPECT_FALSE(fs::exists(formed)) << "a given number only forms the name";

    std::string kept = "kept";
    EXPECT_EQ(MakeTempFileName((dir / "missing").string(), "~rs", 0, kept), 0);
    EXPECT_EQ(kept, "kept");
}

TEST_F(ScratchDir, WriteResourceToFileWritesExactlyTheBytes) {
    const fs::path path = dir / "TEMP.TMP";
    std::ofstream(path) << std::string(100000, 'x');  // longer than the picture
    ASSERT_EQ(WriteResourceToFile(Store(), "talk1friend", "CUSTOM", path.string()), 0);
    EXPECT_EQ(ReadFile(path), *Store().Find("CUSTOM", "TALK1FRIEND"));
    const auto image = DecodePicture(ReadFile(path));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 360);

    const fs::path page = dir / "TEMP.jpg";
    ASSERT_EQ(WriteResourceToFile(Store(), "journal48", "CUSTOM", page.string()), 0);
    EXPECT_TRUE(DecodePicture(ReadFile(page)));

    EXPECT_EQ(WriteResourceToFile(Store(), "journal49", "CUSTOM", (dir / "none").string()), ENOENT);
    EXPECT_FALSE(fs::exists(dir / "none"));
    EXPECT_NE(WriteResourceToFile(Store(), "datacr1", "CUSTOM", (dir / "no" / "such" / "dir").string()), 0);
}

TEST_F(ScratchDir, ExtractResourceShowsOneErrorPerFailedAttempt) {
    ExtractResource(Store(), system, "nosuchpicture", "CUSTOM", (dir / "TEMP.TMP").string());
    ExtractResource(Store(), system, "nosuchpicture", "CUSTOM", (dir / "TEMP.TMP").string());
    EXPECT_EQ(system.Messages(), (std::vector<std::string>{"ERROR !", "ERROR !"}));
    EXPECT_FALSE(fs::exists(dir / "TEMP.TMP"));

    ExtractResource(Store(), system, "datacr2", "CUSTOM", (dir / "TEMP.TMP").string());
    EXPECT_EQ(system.Messages().size(), 2u);
    EXPECT_EQ(ReadFile(dir / "TEMP.TMP"), *Store().Find("CUSTOM", "DATACR2"));
}

}  // namespace
}  // namespace vaskar
