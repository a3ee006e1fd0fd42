// vaskar-umbrel [WORD]: the game, in real windows with sound.
#include <cstdio>
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "platform/standard_streams.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "media/sdl_sound_output.h"
#include "platform/sdl/sdl_system.h"

namespace {
// Where the fingertip of the pointing hand lies in its picture.
constexpr int kHandHotX = 10;
constexpr int kHandHotY = 1;
}  // namespace

int main(int argc, char** argv) {
    vaskar::EnsureStandardStreams();
    const std::string commandLine = vaskar::ArgumentText(argc, argv);

    vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
    if (store.Empty()) {
        std::fprintf(stderr, "vaskar-umbrel: the program's pictures are missing; the build is broken\n");
        return 1;
    }
    std::string error;
    auto system = vaskar::SdlSystem::Create(error);
    if (!system) {
        std::fprintf(stderr, "vaskar-umbrel: cannot open the display: %s\n", error.c_str());
        return 1;
    }
    system->SetHandPointer(vaskar::FindPicture(store, "HANDPOINTER"), kHandHotX, kHandHotY);
    vaskar::SdlSoundOutput sound;
    if (!sound.Open()) std::fprintf(stderr, "vaskar-umbrel: no sound device; playing in silence\n");

    vaskar::Program program(*system, sound, store, commandLine);
    program.Start();
    system->Run();
    return 0;
}
