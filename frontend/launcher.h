// The launcher: the first window and the only way out of the program. Its
// buttons start a game, play the credits, open the making-of and home pages
// of the game, and exit; S switches sound as in the game.
#pragma once

#include <functional>
#include <string>

#include "platform/window.h"

namespace vaskar {

class ResourceStore;
class SoundManager;
class System;

// What the launcher's play and credits buttons start.
struct LauncherActions {
    std::function<void()> play;
    std::function<void()> credits;
};

class Launcher {
public:
    Launcher(System& system, const ResourceStore& store, SoundManager& sound, LauncherActions actions);
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    Window window;
    const Control& playButton() const { return playButton_; }
    const Control& creditsButton() const { return creditsButton_; }
    const Control& makingOfButton() const { return makingOfButton_; }
    const Control& webSiteButton() const { return webSiteButton_; }
    const Control& exitButton() const { return exitButton_; }

    // Hands an address to the user's browser and returns at once.
    void SendURL(const std::string& link);

    // The game's own pages, shipped beside it, as file addresses; empty when
    // the page cannot be found.
    static std::string HomePage();
    static std::string MakingOfPage();

private:
    Control& playButton_;
    Control& creditsButton_;
    Control& makingOfButton_;
    Control& webSiteButton_;
    Control& exitButton_;
    void OnLoad();
    void OpenPage(const std::string& address, const char* what);

    System& system_;
    SoundManager& sound_;
    LauncherActions actions_;
};

}  // namespace vaskar
