// The game in a browser page: the same program as vaskar-umbrel, on the
// browser backend and the page's sound. The trace the headless player
// prints goes to the page's console, a line per event, after "vaskar: ".
// main() sets everything up and hands the main loop back to the browser;
// its objects live on, as the program does, until the page closes.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "app/program.h"
#include "engine/hint_overlay.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "media/web_sound_output.h"
#include "platform/web/web_system.h"

namespace {
// Where the fingertip of the pointing hand lies in its picture.
constexpr int kHandHotX = 10;
constexpr int kHandHotY = 1;
}  // namespace

int main() {
    vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
    if (store.Empty()) {
        std::fprintf(stderr, "vaskar-umbrel: the program's pictures are missing; the build is broken\n");
        return 1;
    }
    vaskar::WebSystem system;
    system.SetPointer(vaskar::PointerShape::Hand, vaskar::FindPicture(store, "HANDPOINTER"), kHandHotX, kHandHotY);
    for (const auto& arrow : vaskar::kArrowPictures) {
        system.SetPointer(arrow.pointer, vaskar::FindPicture(store, arrow.picture), arrow.tipX, arrow.tipY);
    }
    vaskar::WebSoundOutput sound;
    vaskar::Program program(system, sound, store, "", [](const std::string& line) {
        std::printf("vaskar: %s\n", line.c_str());
        std::fflush(stdout);
    });
    program.Start();
    system.Listen();
    // Leaves main without unwinding it: the objects above stay alive for the
    // callbacks.
    emscripten_exit_with_live_runtime();
    return 0;
}
