// Damaged pictures in the resources: decoding refuses them, and in the game
// each shows "ERROR !" and the play goes on, its hotspots in place.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "app/program.h"
#include "engine/age_rows.h"
#include "media/picture_decoder.h"
#include "media/recording_sound_output.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "platform/headless/headless_system.h"
#include "platform/twips.h"
#include "tools/packres/zip_writer.h"

namespace vaskar {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Corpus(const std::string& name) {
    return ReadFile(std::filesystem::path(VASKAR_SOURCE_DIR) / "fuzz" / "corpus" / name);
}

TEST(PictureDecoder, DecodesTheSmallPicturesOfEachFormat) {
    for (const char* name :
         {"baseline.jpg", "progressive.jpg", "grey.jpg", "answer24.bmp", "palette.bmp", "alpha.png"}) {
        const ImagePtr image = DecodePicture(Corpus(std::string("picture_decoder/") + name));
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width * image->height * 4)) << name;
    }
}

// The desktop decodes PNGs with libpng: every one the game holds comes out
// exactly as stb_image (the browser's decoder) gives it.
TEST(PictureDecoder, EveryPngOfTheGameDecodesAsStbImageDecodesIt) {
    const ResourceStore store(ResourceStore::EmbeddedArchive());
    std::size_t compared = 0;
    for (const auto& id : store.Entries()) {
        const auto bytes = store.Find(id.type, id.name);
        if (!bytes || bytes->size() < 8 || (*bytes)[0] != 0x89 || (*bytes)[1] != 'P') continue;
        SCOPED_TRACE(id.type + "/" + id.name);
        const ImagePtr ours = DecodePicture(*bytes);
        ASSERT_TRUE(ours);
        int width = 0, height = 0, channels = 0;
        std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> theirs(
            stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels, 4),
            &stbi_image_free);
        ASSERT_TRUE(theirs);
        ASSERT_EQ(ours->width, width);
        ASSERT_EQ(ours->height, height);
        EXPECT_TRUE(std::equal(ours->rgba.begin(), ours->rgba.end(), theirs.get()));
        ++compared;
    }
    EXPECT_GT(compared, 20u);
}

TEST(PictureDecoder, RefusesDamagedBytes) {
    Bytes header = Corpus("picture_decoder/baseline.jpg");
    header.resize(20);  // the start of a JPEG and nothing more
    Bytes noise(600);
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 73 + 11);
    // clang-format off
    const std::pair<const char*, Bytes> damaged[] = {
        // A Huffman table claiming more codes than a table holds: the decoder
        // would write past its tables (found by the fuzzer).
        {"too many codes", Corpus("picture_decoder/regression-huffman-counts-over-256.jpg")},
        // A header claiming 4 x 8388612 pixels, which took seconds to decode
        // (found by the fuzzer).
        {"eight million rows", Corpus("picture_decoder/regression-bmp-eight-million-rows.bmp")},
        // The same stored top row first, its height given negative, which
        // passed the check of the picture's size (found by the fuzzer).
        {"half a million rows down", Corpus("picture_decoder/regression-bmp-half-a-million-rows-down.bmp")},
        // A data chunk claiming 1.3 GB in a file of 200 bytes: the decoder
        // would allocate that much before reading it (found by the fuzzer).
        {"a chunk past the end", Corpus("picture_decoder/regression-png-idat-claims-gigabytes.png")},
        // A JPEG without a quantisation table, which libjpeg-turbo refuses
        // and stb_image decoded with tables of whatever the memory held
        // (found by the fuzzer).
        {"no quantisation table", Corpus("picture_decoder/regression-jpeg-without-quantisation-table.jpg")},
        {"a header alone", header},
        // Bytes of no format the game's pictures come in, which the decoder
        // would otherwise take for a picture without a mark of its own.
        {"noise", noise},
        {"empty", {}},
    };
    // clang-format on
    for (const auto& [what, bytes] : damaged) EXPECT_FALSE(DecodePicture(bytes)) << what;
}

TEST(ResourceStore, AnEntryClaimingGigabytesIsNotRead) {
    // The fuzzer's find: an entry whose size says 3.9 GB had the store
    // allocate that much before reading a byte.
    const Bytes bytes = Corpus("resource_store/regression-claims-gigabytes.zip");
    const ResourceStore store(bytes);
    EXPECT_EQ(store.Count(), 5u);
    EXPECT_FALSE(store.Find("CUSTOM", "VASKARSTART1"));
    EXPECT_TRUE(store.Find("CUSTOM", "VASKARLINKIMAGE"));
    EXPECT_EQ(store.String(2), "5");
}

// A game over an archive of our own: one good picture and three damaged ones.
struct DamagedPictureGame : ::testing::Test {
    void SetUp() override {
        const ResourceStore real(ResourceStore::EmbeddedArchive());
        const Bytes good = *real.Find("CUSTOM", "VASKARLIBRARY");
        const Bytes tables = Corpus("picture_decoder/regression-huffman-counts-over-256.jpg");
        const Bytes header(good.begin(), good.begin() + 20);
        const Bytes noise(good.rbegin(), good.rend());
        auto entry = [](const std::string& name, const Bytes& data) {
            return packres::ArchiveEntry{"CUSTOM/en-US/" + name, std::vector<unsigned char>(data.begin(), data.end())};
        };
        const auto file =
            std::filesystem::temp_directory_path() /
            ("vaskar-damaged-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".zip");
        packres::WriteZip(file, {entry("VASKARGOOD", good), entry("VASKARTABLES", tables),
                                 entry("VASKARHEADER", header), entry("VASKARNOISE", noise)});
        archive = ReadFile(file);
        std::filesystem::remove(file);
        store = std::make_unique<ResourceStore>(archive);
        program = std::make_unique<Program>(system, sound, *store, "");
        program->Start();
    }

    Bytes archive;
    HeadlessSystem system;
    RecordingSoundOutput sound;
    std::unique_ptr<ResourceStore> store;
    std::unique_ptr<Program> program;
};

TEST_F(DamagedPictureGame, EachShowsTheErrorAndThePlayGoesOn) {
    GameWindow& game = program->game;
    // Each node's one hotspot, over the whole window, leads to the next.
    FillNodeTable(game.tables(), "vaskar",
                  {
                      {"good", {{1, -3000, -3000, 15000, 12000}}},
                      {"tables", {{2, -3000, -3000, 15000, 12000}}},
                      {"header", {{3, -3000, -3000, 15000, 12000}}},
                      {"noise", {{0, -3000, -3000, 15000, 12000}}},
                  });
    game.window.Show();
    game.ShowNode(0);
    ASSERT_TRUE(game.presenter().scenePicture().picture);
    for (int node = 1; node <= 4; ++node) {
        game.window.DeliverClick(300, 200);
        EXPECT_EQ(game.nodeOnShow(), node % 4);
        EXPECT_TRUE(game.presenter().hotspots()[0]->visible) << "node " << node;
        EXPECT_EQ(static_cast<bool>(game.presenter().scenePicture().picture), node == 4) << "node " << node;
    }
    EXPECT_EQ(system.Messages(), (std::vector<std::string>(3, kErrorText)));
}

}  // namespace
}  // namespace vaskar
