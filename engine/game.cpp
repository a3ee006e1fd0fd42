/*
 * Holds what the windows share and creates each window only when it is first asked for, starting
 * with the launcher.
 */
#include "engine/game.h"

#include <filesystem>
#include <system_error>

#include "engine/game_window.h"
#include "frontend/launcher.h"
#include "engine/sound_table.h"

namespace vaskar {

Game::Game(System& system, SoundOutput& sound, const ResourceStore& store, std::string commandLine)
    : system_(system), sound_(sound), store_(store), commandLine_(std::move(commandLine)) {}

// Defined here because unique_ptr needs the complete window types, which game.h only declares.
Game::~Game() = default;

void Game::Main() {
    data_.nodeSoundEnabled = kTrue;
    // With an error code this call does not throw; on failure the path becomes "./".
    std::error_code error;
    const auto cwd = std::filesystem::current_path(error);
    data_.appPath = (error ? std::string(".") : cwd.string()) + "/";
    launcher().form.Show();
}

GameWindow& Game::Vaskar() {
    if (!vaskar_) {
        vaskar_ = std::make_unique<GameWindow>(*this);
        // Runs after vaskar_ is set, so a call to Vaskar() during loading gets this window instead
        // of making a second.
        vaskar_->form.Load();
    }
    return *vaskar_;
}

Launcher& Game::launcher() {
    if (!launcher_) launcher_ = std::make_unique<Launcher>(*this);
    return *launcher_;
}

}  // namespace vaskar
