// frmVaskar, the window the game is played in: the scene picture with its ten
// hotspot labels, the key and map pictures, the conversation controls, the
// end pictures, the intro picture, the sequence timer, and the state one game
// keeps between clicks. Its methods are the presenter, the dispatcher and the
// sound manager that every other part calls.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene_tables.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vaskar {

class Game;

class GameWindow {
public:
    explicit GameWindow(Game& game);

    // Per-game state; flags hold 0 or -1.
    std::int16_t currentMusic = 0;
    std::int16_t gaelinSwitch = 0;
    std::int16_t cissarSwitch = 0;
    std::int16_t frameCounter = 0;
    std::int16_t taigaSwitch = 0;
    std::int16_t alevSwitch = 0;
    std::int16_t hasKey = 0;
    std::int16_t finalJournalRead = 0;
    std::int16_t actionCode = 0;
    std::int16_t soundOff = 0;
    std::int16_t outlineModeAllowed = 0;
    std::int16_t keyLatch = 0;

    Window form;  // its Tag holds the node on show
    Control& imgWereld;
    std::array<Control*, kMaxHotspots> lblButton{};
    Control& imgKey;
    Control& imgGaelinMap;
    Control& txtAgmis;
    std::array<Control*, kMaxAnswers> txtTalk{};
    Control& imgIntro;
    Control& lblTheEnd;
    Control& lblGameOver;
    Timer VaskarTimer;

    // Presenter (presenter.cpp).
    void ShowNode(std::int16_t n);
    void HideHotspots();
    // Dispatcher (dispatcher.cpp): carries out actionCode.
    void SCase();
    // Sound manager (sound_manager.cpp).
    void LoadSound(std::int16_t intSound);
    void ChangeSound();
    // End screens.
    void GameOver();
    void TheEnd();

    // How long the opening shows its picture before the first scene.
    static constexpr int kOpeningMs = 5000;

private:
    void OnLoad();
    void OnKeyDown(int vk);
    bool OnClose();
    void HotspotClick(int index);
    void ToggleOutlines();
    void EndOpening();
    void ShowEndPicture(Control& picture);

    Game& game_;
    Timer openingTimer_;
};

// Virtual-key codes the game reads.
constexpr int kKeyEscape = 27;
constexpr int kKeyS = 83;
constexpr int kKeyX = 88;

}  // namespace vaskar
