// The resource store as built: every catalogued picture is there, under its
// name in any case, with its size and format; and the string table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "media/picture_decoder.h"
#include "media/resource_store.h"
#include "tools/common/catalogue.h"

namespace vaskar {
namespace {

// Checks the picture store built into the program against the catalogues in the source tree, then
// its string table and what it makes of bytes that are no archive. Store() opens the embedded
// archive once, on the first call, and the tests share that constant store. The catalogues supply
// the expected names, sizes and formats; Find looks up the bytes by type and name, and
// DecodePicture turns them into an image to measure.
const ResourceStore& Store() {
    static const ResourceStore store(ResourceStore::EmbeddedArchive());
    return store;
}

// The catalogues as the picture tools read them.
std::vector<tools::Picture> Catalogue(const std::string& file) {
    return tools::ReadCatalogue(std::filesystem::path(VASKAR_SOURCE_DIR) / "resources" / file);
}

TEST(ResourceStore, HoldsEveryGamePictureAtItsSizeAndFormat) {
    const auto pictures = Catalogue("pictures.txt");
    ASSERT_EQ(pictures.size(), 304u);
    int bitmaps = 0;
    for (const auto& p : pictures) {
        SCOPED_TRACE(p.name);
        const auto bytes = Store().Find("CUSTOM", p.name);
        // The bytes are read through this result below, so a picture that is not found has to end
        // the test here.
        ASSERT_TRUE(bytes);
        const bool isBmp = bytes->size() > 2 && (*bytes)[0] == 'B' && (*bytes)[1] == 'M';
        const bool isJpeg = bytes->size() > 2 && (*bytes)[0] == 0xFF && (*bytes)[1] == 0xD8;
        // A catalogued picture that is not a bitmap has to be a JPEG, told by its first two bytes.
        EXPECT_TRUE(p.format == tools::ImageFormat::Bmp ? isBmp : isJpeg);
        if (p.format == tools::ImageFormat::Bmp) {
            ++bitmaps;
            // A bitmap's header keeps its bits per pixel from byte 28 on, low byte first.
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
    EXPECT_TRUE(Store().Find("CUSTOM", "vaskarlinkimage")) << "stored as nl-BE";
    EXPECT_TRUE(Store().Find("CUSTOM", "vaskarlibrary")) << "stored as en-US";
    EXPECT_FALSE(Store().Find("CUSTOM", "nosuchpicture"));
    EXPECT_FALSE(Store().Find("FORM", "datacr1")) << "the type counts";
}

TEST(ResourceStore, StringTableHoldsTheJournalPageCounts) {
    const std::vector<std::string> counts{"5", "2", "4", "8", "4", "5"};
    for (int journal = 1; journal <= 6; ++journal) {
        // Journal n has its count under string n + 1: journal 1 reads string 2, "5", and journal 6
        // reads string 7. Strings 1 and 8, on either side, must be absent.
        EXPECT_EQ(Store().String(journal + 1), counts[static_cast<std::size_t>(journal - 1)]);
    }
    EXPECT_FALSE(Store().String(1));
    EXPECT_FALSE(Store().String(8));
}

TEST(ResourceStore, BytesThatAreNoArchiveMakeAnEmptyStore) {
    // The first four bytes are the signature that opens a zip entry, so a store that looked no
    // further would take this for an archive.
    const std::vector<std::uint8_t> junk{'P', 'K', 3, 4, 0, 0, 1, 2, 3};
    const ResourceStore store(junk);
    EXPECT_TRUE(store.Empty());
    EXPECT_FALSE(store.Find("CUSTOM", "DATACR1"));
    EXPECT_TRUE(ResourceStore(std::span<const std::uint8_t>()).Empty());
}

}  // namespace
}  // namespace vaskar
