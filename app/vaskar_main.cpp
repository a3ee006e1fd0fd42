// vaskar-umbrel [WORD]: the game, in real windows with sound.
// vaskar-umbrel --help, vaskar-umbrel --version: print and end.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/command_line.h"
#include "app/program.h"
#include "engine/hint_overlay.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "media/sdl_sound_output.h"
#include "platform/sdl/sdl_system.h"
#include "platform/standard_streams.h"

namespace {
// Where the fingertip of the pointing hand lies in its picture.
constexpr int kHandHotX = 10;
constexpr int kHandHotY = 1;

#ifndef VASKAR_VERSION
// Must be a string literal, because --version joins it to the program's name at compile time.
#define VASKAR_VERSION "unknown"
#endif

constexpr const char* kHelp =
    "Usage: vaskar-umbrel [WORD]\n"
    "       vaskar-umbrel --help | --version\n"
    "\n"
    "Vaskar Umbrel, a first-person, picture-by-picture adventure. The launcher comes\n"
    "first: play, credits, the making-of and home pages, exit.\n"
    "\n"
    "Keys:\n"
    "  S                 switch sound off and on (launcher, game, journals)\n"
    "  Escape            leave the game for the launcher\n"
    "  H or Space        held: show where each way leads and what can be used\n"
    "  P                 pointers that say what a click does (an arrow over a way)\n"
    "  X                 show the outlines of the clickable places, when the game\n"
    "                    was started with the outline word as its only argument\n"
    "  F11, Alt+Enter    switch the game and the journals to fullscreen and back\n"
    "\n"
    "Environment:\n"
    "  VASKAR_SCALE=N    magnify every window N times (1 to 16); by default each\n"
    "                    window takes the largest whole scale that fits the screen\n"
    "  VASKAR_POINTERS=kinds  start with the pointers that say what a click does\n"
    "  VASKAR_RENDERER=software\n"
    "                    draw with SDL's software renderer and load no GL library\n"
    "                    (less memory); by default SDL picks the best renderer\n"
    "\n"
    "Sounds and web pages are looked up under the working directory, beside the\n"
    "executable, and in the installed data directory (share/vaskar-umbrel).\n";
}  // namespace

// Answers --help and --version before it touches pictures or display, then sets up the store, the
// windows, the pointers and the sound, and hands them to the program. Missing pictures or a
// display that cannot be opened end it with 1; missing sound does not.
int main(int argc, char** argv) {
    // Comes first because everything after it may write to stdout or stderr.
    vaskar::EnsureStandardStreams();
    const std::string commandLine = vaskar::ArgumentText(argc, argv);
    switch (vaskar::RequestOf(commandLine)) {
    case vaskar::Request::Help:
        std::fputs(kHelp, stdout);
        return 0;
    case vaskar::Request::Version:
        std::puts("vaskar-umbrel " VASKAR_VERSION);
        return 0;
    case vaskar::Request::Play:
        break;
    }

    vaskar::ResourceStore store(vaskar::ResourceStore::EmbeddedArchive());
    // Tested before the display is opened, so a build without pictures ends with a message and no
    // window.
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
    for (const auto& arrow : vaskar::kArrowPictures) {
        system->SetPointer(arrow.pointer, vaskar::FindPicture(store, arrow.picture), arrow.tipX, arrow.tipY);
    }
    // The launcher is not in this list, in keeping with the help text, which offers F11 for the
    // game and the journals only.
    system->AllowFullscreen({"game", "journal"});
    vaskar::SdlSoundOutput sound;
    // A failure is only reported: the same object still goes to the program, and the game starts.
    if (!sound.Open()) std::fprintf(stderr, "vaskar-umbrel: no sound device; playing in silence\n");

    // Declared after the store, the system and the sound it is given, so it is destroyed before
    // them.
    vaskar::Program program(*system, sound, store, commandLine);
    // The null test must come first, since a std::string cannot be made from a null pointer. Only
    // the exact word "kinds" turns the pointers on; with another value, or none, the program keeps
    // its own setting.
    if (const char* pointers = std::getenv("VASKAR_POINTERS"); pointers && std::string(pointers) == "kinds") {
        program.game.SetPointerKinds(true);
    }
    program.Start();
    // The start-up benchmark's end point: the launcher's first frame shown,
    // and when, in microseconds of the system clock (the benchmark took the
    // time before it started the program).
    if (const char* quit = std::getenv("VASKAR_QUIT_AFTER_FIRST_FRAME"); quit && std::string(quit) == "1") {
        system->RunPendingEvents();
        // Read after the pending events have run, so that the time includes showing the frame. It
        // is the system clock, not a steady one, because the start was measured in another process
        // and the two times must share an epoch.
        const auto shown = std::chrono::system_clock::now().time_since_epoch();
        std::printf("first frame at %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(shown).count()));
        // Ends without entering the event loop, so the benchmark needs nobody to close the window.
        return 0;
    }
    system->Run();
    return 0;
}
