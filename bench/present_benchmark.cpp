// Presenting every node of every age in real windows, against decoding the
// same JPEG bytes with libjpeg-turbo alone (the floor), against decoding and
// showing them in a plain SDL window (the floor with the display's share),
// and with stb_image (the decoder the game used before). Needs a display.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/program.h"
#include "bench/game_walk.h"
#include "media/recording_sound_output.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "platform/sdl/sdl_system.h"
#include "platform/window_scale.h"

namespace {

using vaskar::NodeVisit;

// The members initialise in the order declared, and each needs those above it: world reads store,
// visits walks both, and pictures looks up every visit in store. Reordering them would read
// members not yet built.
struct Game {
    vaskar::ResourceStore store{vaskar::ResourceStore::EmbeddedArchive()};
    vaskar::World world{vaskar::GameWorldSource(store), store};
    std::vector<NodeVisit> visits = vaskar::EveryNode(world, store);
    // Each visit's picture as stored, for the decoders alone.
    std::vector<std::vector<std::uint8_t>> pictures = [this] {
        std::vector<std::vector<std::uint8_t>> all;
        for (const NodeVisit& visit : visits) all.push_back(*store.Find(vaskar::kPictureType, visit.picture));
        return all;
    }();
};

// Built on the first call and then shared by the three benchmarks. Each calls it before its timed
// loop, so loading the game is not measured.
Game& TheGame() {
    static Game game;
    return game;
}

void SetNodeCounters(benchmark::State& state, std::size_t nodes) {
    state.counters["nodes"] = static_cast<double>(nodes);
    // The rate counter multiplies nodes by the iterations and divides by the elapsed time; the
    // inversion turns that into seconds per node. With 200 nodes, 10 iterations and 4 seconds,
    // 2000 / 4 is 500 nodes a second, shown as 0.002.
    state.counters["per_node"] = benchmark::Counter(
        static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs `use` with the real game window on show; skips the benchmark when no
// display can be opened.
template <typename Use>
void WithGameWindow(benchmark::State& state, Use use) {
    std::string error;
    auto system = vaskar::SdlSystem::Create(error);
    if (!system) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    vaskar::RecordingSoundOutput silent;
    vaskar::Program program(*system, silent, TheGame().store, "");
    vaskar::OpenGameWindow(program);
    use(*system, program);
}

void PresentEveryNode(benchmark::State& state) {
    Game& game = TheGame();
    WithGameWindow(state, [&](vaskar::SdlSystem& system, vaskar::Program& program) {
        for (auto _ : state) vaskar::PresentAll(program, system, game.world, game.visits);
        SetNodeCounters(state, game.visits.size());
    });
}

struct TurboFree {
    void operator()(void* handle) const { tjDestroy(handle); }
};

// Decodes one picture per visit, so a picture shared by several nodes is decoded as often as it is
// presented and the per-node figures stay comparable. The decompressor and the pixel buffer are
// reused across pictures.
void DecodeWithTurboJpeg(benchmark::State& state) {
    Game& game = TheGame();
    std::unique_ptr<void, TurboFree> handle(tjInitDecompress());
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        for (const auto& bytes : game.pictures) {
            auto* data = const_cast<unsigned char*>(bytes.data());
            const auto size = static_cast<unsigned long>(bytes.size());
            int width = 0, height = 0, subsampling = 0, colours = 0;
            if (tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colours) != 0) {
                state.SkipWithError("a scene picture is not a JPEG");
                // SkipWithError only marks the run as failed; the function must leave the loop
                // itself.
                return;
            }
            // RGBA takes 4 bytes a pixel, so a 640 by 480 picture needs 1228800 bytes and a row
            // pitch of 2560. Storage is reallocated only when a picture needs more than the
            // buffer's capacity.
            pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
            tjDecompress2(handle.get(), data, size, pixels.data(), width, width * 4, height, TJPF_RGBA, 0);
            benchmark::DoNotOptimize(pixels.data());
        }
    }
    SetNodeCounters(state, game.visits.size());
}

struct WindowFree {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// The least any program could spend showing the pictures at the scale the
// game's window has: each decoded by libjpeg-turbo in the window's own byte
// order, straight into a plain SDL window's surface at 1x (through a buffer,
// magnified by the same copy as the game's, above), and that part of the
// surface handed to the display. The window's surface is SDL's plain one,
// as the game's is where there is no GPU.
void DecodeAndShowInPlainWindow(benchmark::State& state) {
    Game& game = TheGame();
    int scale = 0;  // the game window's
    WithGameWindow(state, [&](vaskar::SdlSystem& system, vaskar::Program& program) {
        scale = system.ScaleOf(program.game.window).scale;
    });
    if (scale == 0) return;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    std::unique_ptr<void, TurboFree> handle(tjInitDecompress());
    // A window that holds the largest of them.
    int width = 0, height = 0, subsampling = 0, colours = 0, widest = 0, highest = 0;
    for (const auto& bytes : game.pictures) {
        tjDecompressHeader3(handle.get(), const_cast<unsigned char*>(bytes.data()), bytes.size(), &width, &height,
                            &subsampling, &colours);
        widest = std::max(widest, width);
        highest = std::max(highest, height);
    }
    std::unique_ptr<SDL_Window, WindowFree> window(SDL_CreateWindow(
        "floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, widest * scale, highest * scale, SDL_WINDOW_SHOWN));
    SDL_Surface* shown = window ? SDL_GetWindowSurface(window.get()) : nullptr;
    const bool bgrx =
        shown && (shown->format->format == SDL_PIXELFORMAT_RGB888 || shown->format->format == SDL_PIXELFORMAT_ARGB8888);
    if (!bgrx) {
        state.SkipWithError("no window surface of four bytes a pixel, blue first");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    std::vector<unsigned char> pixels;
    for (auto _ : state) {
        for (const auto& bytes : game.pictures) {
            // As any program's loop: what the display said, then the picture.
            for (SDL_Event event; SDL_PollEvent(&event);) {}
            shown = SDL_GetWindowSurface(window.get());  // made again after a change of size
            auto* data = const_cast<unsigned char*>(bytes.data());
            const auto size = static_cast<unsigned long>(bytes.size());
            tjDecompressHeader3(handle.get(), data, size, &width, &height, &subsampling, &colours);
            if (!shown || shown->w < width * scale || shown->h < height * scale) {
                state.SkipWithError("the window's surface is gone or too small");
                break;
            }
            auto* to = static_cast<unsigned char*>(shown->pixels);
            if (scale == 1) {
                tjDecompress2(handle.get(), data, size, to, width, shown->pitch, height, TJPF_BGRX, 0);
            } else {
                pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
                tjDecompress2(handle.get(), data, size, pixels.data(), width, width * 4, height, TJPF_BGRX, 0);
                vaskar::MagnifyPixels(pixels.data(), width * 4, width, height, scale, to, shown->pitch);
            }
            const SDL_Rect area{0, 0, width * scale, height * scale};
            SDL_UpdateWindowSurfaceRects(window.get(), &area, 1);
        }
    }
    SetNodeCounters(state, game.visits.size());
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Unlike the TurboJPEG loop, this one allocates and frees the pixels for each picture, and that
// cost is part of the time.
void DecodeWithStbImage(benchmark::State& state) {
    Game& game = TheGame();
    for (auto _ : state) {
        for (const auto& bytes : game.pictures) {
            int width = 0, height = 0, channels = 0;
            stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                                    &channels, STBI_rgb_alpha);
            benchmark::DoNotOptimize(pixels);
            stbi_image_free(pixels);
        }
    }
    SetNodeCounters(state, game.visits.size());
}

}  // namespace

BENCHMARK(PresentEveryNode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeWithTurboJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeAndShowInPlainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeWithStbImage)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
