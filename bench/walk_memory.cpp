// walk_memory: opens the game's windows as the game does (with its sound
// output), presents every node of every age once, and prints the peak
// resident size and whether any GL library was loaded. Needs a display;
// VASKAR_RENDERER chooses the renderer as it does for the game.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>

#include "app/program.h"
#include "bench/game_walk.h"
#include "media/resource_store.h"
#include "media/sdl_sound_output.h"
#include "platform/sdl/sdl_system.h"

namespace {

long StatusKib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

// The GL stack's libraries mapped into this process.
std::set<std::string> GlLibraries() {
    static const char* const kGl[] = {"libGL", "libGLX", "libEGL", "libLLVM", "_dri.so", "libgallium", "libvulkan"};
    std::set<std::string> found;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const auto slash = line.rfind('/');
        if (slash == std::string::npos) continue;
        const std::string file = line.substr(slash + 1);
        for (const char* gl : kGl) {
            if (file.find(gl) != std::string::npos) found.insert(file);
        }
    }
    return found;
}

}  // namespace

int main() {
    vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
    std::string error;
    auto system = vaskar::SdlSystem::Create(error);
    if (!system) {
        std::fprintf(stderr, "walk_memory: cannot open the display: %s\n", error.c_str());
        return 1;
    }
    vaskar::SdlSoundOutput sound;
    sound.Open();
    vaskar::World world(vaskar::GameWorldSource(store), store);
    const auto visits = vaskar::EveryNode(world, store);
    {
        vaskar::Program program(*system, sound, store, "");
        vaskar::OpenGameWindow(program);
        vaskar::PresentAll(program, *system, world, visits);
        std::printf("nodes %zu\n", visits.size());
        std::printf("peak_rss_kib %ld\n", StatusKib("VmHWM"));
        std::printf("rss_kib %ld\n", StatusKib("VmRSS"));
    }
    const auto gl = GlLibraries();
    std::printf("gl_libraries %zu", gl.size());
    for (const auto& name : gl) std::printf(" %s", name.c_str());
    std::printf("\n");
    return 0;
}
