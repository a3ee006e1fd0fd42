// The launcher: the first window and the only way out of the program. Its
// buttons start a game, play the credits, open the making-of and home pages
// of the game, and exit; S switches sound as in the game.
#pragma once

#include <string>

#include "platform/window.h"

namespace vaskar {

class Game;

class Launcher {
public:
    explicit Launcher(Game& game);

    Window form;
    Control& cmdStart;
    Control& cmdCredits;
    Control& cmdMakingOff;
    Control& cmdWebsite;
    Control& cmdExit;

    // Hands an address to the user's browser and returns at once.
    void SendURL(const std::string& link);

    // The game's own pages, shipped beside it, as file addresses; empty when
    // the page cannot be found.
    static std::string HomePage();
    static std::string MakingOfPage();

private:
    void OnLoad();
    void Start();

    Game& game_;
};

}  // namespace vaskar
