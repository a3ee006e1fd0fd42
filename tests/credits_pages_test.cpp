// What the credits pages show: each page's mark lies exactly under its
// hotspot, and the pages credit every library the two programs link.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene_tables.h"
#include "frontend/credits.h"
#include "media/picture_decoder.h"
#include "media/resource_store.h"
#include "tools/common/credits_text.h"

namespace vaskar {
namespace {

// Three things that must agree are compared here: the credits text, the drawn page pictures and
// the hotspots of the credits scenes. Hotspots() builds the scenes and turns their twips into
// pixel boxes, which one test holds against the marks in the text and another against the lit
// pixels of the pictures. The remaining tests pass library names, read from the programs by
// readelf or listed by hand, to UncreditedLibraries.
constexpr int kTwipsPerPixel = 15;

const tools::CreditsText& Credits() {
    // Read once, on the first call, and shared by the tests as a constant. It comes from the
    // source tree, which must be there when the tests run.
    static const tools::CreditsText credits =
        tools::ReadCredits(std::string(VASKAR_SOURCE_DIR) + "/resources/credits.txt");
    return credits;
}

// Hotspot 0 of each credits node, in pixels.
std::vector<tools::PixelBox> Hotspots() {
    SceneTables tables;
    BuildCreditsScenes(tables);
    std::vector<tools::PixelBox> boxes;
    for (const SceneNode& node : tables.nodeTable) {
        const int x = node.left[0] / kTwipsPerPixel, y = node.top[0] / kTwipsPerPixel;
        // The right and bottom edges are one past the last pixel: left 300 and width 150 twips
        // give x from 20 up to but not including 30. The pixel test below counts the same way.
        boxes.push_back({x, y, x + node.width[0] / kTwipsPerPixel, y + node.height[0] / kTwipsPerPixel});
    }
    return boxes;
}

TEST(CreditsPages, EachPageHasItsMarkWhereItsHotspotLies) {
    const auto hotspots = Hotspots();
    // Stops the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(Credits().pages.size(), hotspots.size());
    for (std::size_t i = 0; i < hotspots.size(); ++i) {
        EXPECT_EQ(Credits().pages[i].mark, hotspots[i]) << "page " << i + 1;
    }
}

// On the page as the game shows it, every lit pixel from a little above
// the hotspot down lies inside the hotspot, and the mark fills much of it.
TEST(CreditsPages, TheMarkIsDrawnInsideTheHotspotAndTheTextAboveIt) {
    const ResourceStore store(ResourceStore::EmbeddedArchive());
    const auto hotspots = Hotspots();
    for (std::size_t i = 0; i < hotspots.size(); ++i) {
        // Picture names count pages from 1, the hotspots from 0.
        const std::string name = tools::CreditsPictureName(static_cast<int>(i) + 1);
        SCOPED_TRACE(name);
        const auto bytes = store.Find("CUSTOM", name);
        ASSERT_TRUE(bytes);
        const auto image = DecodePicture(*bytes);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 635);
        ASSERT_EQ(image->height, 420);
        const tools::PixelBox& box = hotspots[i];
        int inside = 0, outside = 0, text = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                // Four bytes a pixel, row after row: in a picture 635 wide, x 2 on row 1 starts at
                // byte (635 + 2) * 4 = 2548.
                const std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
                // A pixel is lit when its three colours add up to 270 or more, an average of 90.
                // Alpha plays no part.
                if (p[0] + p[1] + p[2] < 3 * 90) continue;
                const bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
                inside += in;
                // The six rows just above the hotspot must be dark too. With the box's top at 300,
                // a lit pixel on row 294 counts as outside and one on row 293 as text.
                outside += !in && y >= box.y0 - 6;
                text += y < box.y0 - 6;
            }
        }
        EXPECT_EQ(outside, 0) << "lit pixels beside or below the hotspot";
        // More than one pixel in twelve must be lit: a box of 120 by 20 needs over 200.
        EXPECT_GT(inside, (box.x1 - box.x0) * (box.y1 - box.y0) / 12) << "the mark is too faint";
        EXPECT_GT(text, 2000) << "the page's text";
    }
}

// The NEEDED entries of an executable, as readelf prints them.
std::vector<std::string> NeededLibraries(const std::string& program) {
    std::vector<std::string> needed;
    // The pointer closes the pipe with pclose on each way out. The quotes keep a path with spaces
    // in one piece.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("readelf -d '" + program + "'").c_str(), "r"), pclose);
    // An empty list stands for failure here, and the caller asserts against it so that it cannot
    // pass for a program with nothing to credit.
    if (!pipe) return needed;
    const std::regex entry(R"(\(NEEDED\)\s+Shared library: \[(.+)\])");
    std::string line;
    std::array<char, 512> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe.get())) {
        line = chunk.data();
        std::smatch m;
        if (std::regex_search(line, m, entry)) needed.push_back(m.str(1));
    }
    return needed;
}

TEST(CreditsPages, NameEveryLibraryTheProgramsLink) {
    for (const std::string program : {VASKAR_GAME_PROGRAM, VASKAR_HEADLESS_PROGRAM}) {
        SCOPED_TRACE(program);
        const auto needed = NeededLibraries(program);
        ASSERT_FALSE(needed.empty()) << "readelf read no NEEDED entries";
        EXPECT_EQ(tools::UncreditedLibraries(Credits(), needed), std::vector<std::string>{})
            << "add a credit and a library line to resources/credits.txt";
    }
}

// Tries the check itself on a fixed list. libzipper.so.1 begins like the credited libzip, so a
// match on the start of the name alone would miss it. The C and C++ runtime and sanitizer
// libraries are not reported although they are in the list.
TEST(CreditsPages, ALibraryWithoutACreditIsNamed) {
    const std::vector<std::string> needed{"libc.so.6",      "libzip.so.4",   "libwebp.so.7",         "libstdc++.so.6",
                                          "libm.so.6",      "libgcc_s.so.1", "ld-linux-x86-64.so.2", "libSDL2-2.0.so.0",
                                          "libzipper.so.1", "libasan.so.8",  "libubsan.so.1"};
    EXPECT_EQ(tools::UncreditedLibraries(Credits(), needed),
              (std::vector<std::string>{"libwebp.so.7", "libzipper.so.1"}));
}

}  // namespace
}  // namespace vaskar
