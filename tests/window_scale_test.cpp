// The one mapping from window pixels to client pixels, at whole scales and
// letterboxed in fullscreen, with its edges; the scale each window picks;
// VASKAR_SCALE; and where scaled windows go on the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/window_scale.h"

namespace vaskar {
namespace {

constexpr PixelSize kGame{635, 420};
constexpr PixelSize kJournal{784, 540};
constexpr PixelSize kLauncher{440, 400};

struct MappingCase {
    const char* what;
    WindowScale scale;
    PixelPoint window;
    std::optional<PixelPoint> client;
};

TEST(WindowScale, WindowPixelsMapToClientPixels) {
    const WindowScale fullHd = Letterboxed(kGame, {1920, 1080});            // 2x, margins 325 and 120
    const WindowScale journalFullHd = Letterboxed(kJournal, {1920, 1080});  // 2x, margins 176 and 0
    const WindowScale small = Letterboxed(kGame, {600, 400});               // 1x, cut on every side
    // clang-format off
    const MappingCase cases[] = {
        {"1x top left", Windowed(kGame, 1), {0, 0}, PixelPoint{0, 0}},
        {"1x bottom right", Windowed(kGame, 1), {634, 419}, PixelPoint{634, 419}},
        {"1x past the right", Windowed(kGame, 1), {635, 0}, std::nullopt},
        {"1x past the bottom", Windowed(kGame, 1), {0, 420}, std::nullopt},
        {"1x left of it", Windowed(kGame, 1), {-1, 5}, std::nullopt},
        {"2x first pixel", Windowed(kGame, 2), {1, 1}, PixelPoint{0, 0}},
        {"2x second pixel", Windowed(kGame, 2), {2, 3}, PixelPoint{1, 1}},
        {"2x bottom right", Windowed(kGame, 2), {1269, 839}, PixelPoint{634, 419}},
        {"2x past the right", Windowed(kGame, 2), {1270, 0}, std::nullopt},
        {"3x first pixel", Windowed(kGame, 3), {2, 2}, PixelPoint{0, 0}},
        {"3x second pixel", Windowed(kGame, 3), {3, 5}, PixelPoint{1, 1}},
        {"3x a hotspot's corner", Windowed(kGame, 3), {408, 168}, PixelPoint{136, 56}},
        {"3x bottom right", Windowed(kGame, 3), {1904, 1259}, PixelPoint{634, 419}},
        {"3x past the bottom", Windowed(kGame, 3), {0, 1260}, std::nullopt},
        {"fullscreen left margin", fullHd, {324, 500}, std::nullopt},
        {"fullscreen top margin", fullHd, {500, 119}, std::nullopt},
        {"fullscreen top left", fullHd, {325, 120}, PixelPoint{0, 0}},
        {"fullscreen second pixel", fullHd, {327, 122}, PixelPoint{1, 1}},
        {"fullscreen bottom right", fullHd, {1594, 959}, PixelPoint{634, 419}},
        {"fullscreen right margin", fullHd, {1595, 959}, std::nullopt},
        {"fullscreen bottom margin", fullHd, {1594, 960}, std::nullopt},
        {"journal fullscreen, no margin above", journalFullHd, {176, 0}, PixelPoint{0, 0}},
        {"journal fullscreen bottom right", journalFullHd, {1743, 1079}, PixelPoint{783, 539}},
        {"journal fullscreen left margin", journalFullHd, {175, 0}, std::nullopt},
        {"screen smaller than the window", small, {0, 0}, PixelPoint{17, 10}},
        {"screen smaller, last pixel", small, {599, 399}, PixelPoint{616, 409}},
    };
    // clang-format on
    for (const MappingCase& c : cases) EXPECT_EQ(c.scale.ToClient(c.window), c.client) << c.what;
}

TEST(WindowScale, FullscreenTakesTheLargestWholeScaleAndCentresIt) {
    struct Case {
        PixelSize client, output;
        int scale;
        PixelPoint offset;
        // clang-format off
    } cases[] = {
        {kGame, {1920, 1080}, 2, {325, 120}},
        {kGame, {3840, 2160}, 5, {332, 30}},
        {kJournal, {1920, 1080}, 2, {176, 0}},
        {kJournal, {800, 600}, 1, {8, 30}},
        {kGame, {600, 400}, 1, {-17, -10}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const WindowScale s = Letterboxed(c.client, c.output);
        EXPECT_EQ(s.scale, c.scale) << c.output.width;
        EXPECT_EQ(s.offset, c.offset) << c.output.width;
        EXPECT_EQ(s.client, c.client);
    }
}

TEST(WindowScale, EachWindowFitsTheScreenWithRoomToSpare) {
    struct Case {
        PixelSize client, screen;
        int scale;
        // clang-format off
    } cases[] = {
        {kGame, {1920, 1080}, 2},    {kLauncher, {1920, 1080}, 2}, {kJournal, {1920, 1080}, 1},
        {kGame, {2560, 1440}, 3},    {kGame, {3840, 2160}, 4},     {kJournal, {3840, 2160}, 3},
        {kGame, {1024, 768}, 1},     {kGame, {640, 480}, 1},       {kGame, {100000, 100000}, kMaxWindowScale},
        {{0, 0}, {1920, 1080}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(FittingScale(c.client, c.screen), c.scale) << c.client.width << " on " << c.screen.width;
    }
}

TEST(WindowScale, TheEnvironmentAsksForAWholeScale) {
    // clang-format off
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1", 1},       {"2", 2},           {"16", 16},          {"0", std::nullopt},  {"17", std::nullopt},
        {"-1", std::nullopt}, {"+2", std::nullopt}, {" 2", std::nullopt}, {"2x", std::nullopt}, {"", std::nullopt},
        {"two", std::nullopt}, {"99999999999999999999", std::nullopt}, {nullptr, std::nullopt},
    };
    // clang-format on
    for (auto [text, scale] : cases) EXPECT_EQ(ScaleFromText(text), scale) << (text ? text : "(unset)");
}

TEST(WindowScale, ScaledWindowsKeepTheirPlacesRelativeToEachOther) {
    const PixelSize screen{1920, 1080};
    // As the windows place themselves for their own size: the game 14 pixels
    // above the middle, the launcher in the middle.
    const PixelPoint game{641, 314}, launcher{740, 340};
    const PixelSize gameSize{635, 420};
    EXPECT_EQ(ScaledPlace(game, 1, gameSize, screen), game);
    const PixelPoint game2 = ScaledPlace(game, 2, PixelSize{1270, 840}, screen),
                     launcher2 = ScaledPlace(launcher, 2, PixelSize{880, 800}, screen);
    EXPECT_EQ(game2, (PixelPoint{322, 88}));
    EXPECT_EQ(launcher2, (PixelPoint{520, 140}));
    EXPECT_EQ(launcher2.x - game2.x, 2 * (launcher.x - game.x));
    EXPECT_EQ(launcher2.y - game2.y, 2 * (launcher.y - game.y));
}

TEST(WindowScale, EveryWindowIsKeptOnTheScreen) {
    struct Case {
        PixelPoint place;
        int scale;
        PixelSize size, screen;
        PixelPoint kept;
    };
    // clang-format off
    const Case cases[] = {
        // Scaled out past the top left.
        {{100, 50}, 3, {600, 300}, {1920, 1080}, {0, 0}},
        // The journal as it places itself on a 640 x 480 screen, larger than it.
        {{-72, -45}, 1, {784, 540}, {640, 480}, {0, 0}},
        // Sticking out at the right and the bottom: moved in to the edges.
        {{1500, 900}, 1, {635, 420}, {1920, 1080}, {1285, 660}},
        {{600, 400}, 2, {880, 800}, {1280, 1024}, {400, 224}},
        // Already inside: left where it is.
        {{10, 20}, 1, {100, 100}, {640, 480}, {10, 20}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(ScaledPlace(c.place, c.scale, c.size, c.screen), c.kept)
            << c.place.x << "," << c.place.y << " x" << c.scale << " on " << c.screen.width << "x" << c.screen.height;
    }
}

// Each pixel becomes a square of copies, whatever the rows' padding (seven
// pixels a row: a block of four copied together, and three one by one).
TEST(MagnifyPixels, MakesEachPixelASquareOfCopies) {
    for (const int scale : {1, 2, 3}) {
        constexpr int kWidth = 7, kHeight = 2, kFromPitch = kWidth * 4 + 4;
        std::vector<std::uint8_t> from(kFromPitch * kHeight, 0xEE);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                for (int c = 0; c < 4; ++c)
                    from[y * kFromPitch + x * 4 + c] = static_cast<std::uint8_t>(32 * y + 4 * x + c);
            }
        }
        const int toPitch = kWidth * scale * 4 + 8;
        std::vector<std::uint8_t> to(static_cast<std::size_t>(toPitch) * kHeight * scale, 0x55);
        MagnifyPixels(from.data(), kFromPitch, kWidth, kHeight, scale, to.data(), toPitch);
        for (int y = 0; y < kHeight * scale; ++y) {
            for (int x = 0; x < toPitch; ++x) {
                const std::uint8_t got = to[y * toPitch + x];
                if (x >= kWidth * scale * 4) {
                    EXPECT_EQ(got, 0x55) << "scale " << scale << ": the padding is left alone";
                } else {
                    EXPECT_EQ(got, from[y / scale * kFromPitch + x / 4 / scale * 4 + x % 4])
                        << "scale " << scale << " at " << x << "," << y;
                }
            }
        }
    }
}

// Only what changed is magnified and shown again: the box round every pixel
// that differs from the magnified picture, at each scale, with changes in the
// four-pixel blocks and in the pixels past them, in one byte of a pixel, and
// none at all.
TEST(ChangedArea, BoxesEveryPixelThatDiffersFromWhatIsShown) {
    struct Change {
        int x, y, byte;
    };
    struct Case {
        const char* what;
        std::vector<Change> changes;
        std::optional<PixelArea> area;
    };
    constexpr int kWidth = 11, kHeight = 5, kPitch = kWidth * 4 + 8;
    // clang-format off
    const Case cases[] = {
        {"nothing", {}, std::nullopt},
        {"the top left pixel", {{0, 0, 0}}, PixelArea{0, 0, 1, 1}},
        {"the bottom right pixel, its alpha byte", {{10, 4, 3}}, PixelArea{10, 4, 1, 1}},
        {"inside the first block", {{2, 1, 1}}, PixelArea{2, 1, 1, 1}},
        {"past the blocks", {{9, 3, 2}}, PixelArea{9, 3, 1, 1}},
        {"a box from two corners", {{1, 1, 0}, {8, 3, 0}}, PixelArea{1, 1, 8, 3}},
        {"a later row further left and right", {{5, 0, 0}, {6, 1, 0}, {0, 2, 0}, {10, 4, 0}}, PixelArea{0, 0, 11, 5}},
        {"rows apart, the lower one inside", {{3, 0, 0}, {7, 0, 0}, {5, 4, 0}}, PixelArea{3, 0, 5, 5}},
    };
    // clang-format on
    for (const int scale : {1, 2, 3}) {
        std::vector<std::uint8_t> before(kPitch * kHeight, 0xEE);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth * 4; ++x) before[y * kPitch + x] = static_cast<std::uint8_t>(7 * y + x);
        }
        const int shownPitch = kWidth * scale * 4 + 12;
        std::vector<std::uint8_t> shown(static_cast<std::size_t>(shownPitch) * kHeight * scale, 0x55);
        MagnifyPixels(before.data(), kPitch, kWidth, kHeight, scale, shown.data(), shownPitch);
        for (const Case& c : cases) {
            std::vector<std::uint8_t> now = before;
            for (const Change& change : c.changes) now[change.y * kPitch + change.x * 4 + change.byte] ^= 0x80;
            // What lies past each row's pixels is no part of the picture.
            for (int y = 0; y < kHeight; ++y) now[y * kPitch + kWidth * 4] ^= 0xFF;
            EXPECT_EQ(ChangedArea(now.data(), kPitch, kWidth, kHeight, scale, shown.data(), shownPitch), c.area)
                << c.what << " at scale " << scale;
        }
    }
}

}  // namespace
}  // namespace vaskar
