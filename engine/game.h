// The program as a whole: the shared scene tables, the resources, the sound
// players and the windows, created on the backend it is given. `Main` starts
// it the way the program starts: the launcher first.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene_tables.h"

namespace vaskar {

class System;
class SoundOutput;
class ResourceStore;
class GameWindow;
class Launcher;

// What the game reports as it goes; the headless player prints it.
struct GameObserver {
    std::function<void(int node, const std::string& picture)> nodeShown;
    std::function<void()> gameOver;
    std::function<void()> theEnd;
};

class Game {
public:
    // `commandLine` is the program's whole argument text.
    Game(System& system, SoundOutput& sound, const ResourceStore& store, std::string commandLine);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Start-up: sets the globals and shows the launcher.
    void Main();

    // The game window, created (hidden, its load step run) at first use.
    GameWindow& Vaskar();
    bool VaskarCreated() const { return static_cast<bool>(vaskar_); }
    Launcher& launcher();

    System& system() { return system_; }
    SoundOutput& sound() { return sound_; }
    const ResourceStore& store() const { return store_; }
    DataModule& data() { return data_; }
    const std::string& commandLine() const { return commandLine_; }
    GameObserver observer;

private:
    System& system_;
    SoundOutput& sound_;
    const ResourceStore& store_;
    std::string commandLine_;
    DataModule data_;
    std::unique_ptr<GameWindow> vaskar_;
    std::unique_ptr<Launcher> launcher_;
};

}  // namespace vaskar
