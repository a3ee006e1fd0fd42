// Presenting every node of every age in real windows, against decoding the
// same JPEG bytes with libjpeg-turbo alone (the floor), and with stb_image
// (the decoder the game used before). Needs a display.
#include <benchmark/benchmark.h>
#include <stb_image.h>
#include <turbojpeg.h>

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

void PresentEveryNode(benchmark::State& state) {
    Game& game = TheGame();
    std::string error;
    auto system = vaskar::SdlSystem::Create(error);
    if (!system) {
        state.SkipWithError(("no display: " + error).c_str());
        return;
    }
    // Declared before program, as system is, so that both outlive the program holding on to them.
    vaskar::RecordingSoundOutput silent;
    vaskar::Program program(*system, silent, game.store, "");
    vaskar::OpenGameWindow(program);
    // Only this walk is timed; creating the system and opening the window come before the loop.
    for (auto _ : state) vaskar::PresentAll(program, *system, game.world, game.visits);
    SetNodeCounters(state, game.visits.size());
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

// Wall-clock time is used so that waiting outside this thread's own processor time counts too; the
// per_node counter is then based on it as well.
BENCHMARK(PresentEveryNode)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeWithTurboJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeWithStbImage)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
