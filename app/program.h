// The whole program, put together: the sound manager shared by every window,
// the game window, the journal viewer and the launcher, wired to one another.
// Both programs and the tests build it the same way, on the backend given.
#pragma once

#include <functional>
#include <string>

#include "app/world.h"
#include "engine/game_window.h"
#include "engine/sound_manager.h"
#include "frontend/journal_viewer.h"
#include "frontend/launcher.h"

namespace vaskar {

class ResourceStore;
class SoundOutput;
class System;

class Program {
public:
    // `commandLine` is the program's whole argument text; `trace`, when set,
    // receives one line for each event the headless player reports
    // ("node 3 vaskarstart2c", "journal 4 1", "gameover", ...).
    Program(System& system, SoundOutput& output, const ResourceStore& store, const std::string& commandLine,
            std::function<void(const std::string&)> trace = {});
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up: the launcher first, with its music.
    void Start();

    SoundManager sound;
    GameWindow game;
    JournalViewer journal;
    Launcher launcher;

private:
    void Play();
    void Credits();
};

// The game's ages as the world checker walks them: the ages' rules, the
// starting age (the one link 900 builds, entered at node 0), the credits.
WorldSource GameWorldSource(const ResourceStore& store);

}  // namespace vaskar
