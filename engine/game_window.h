// The window the game is played in. It puts together the scene presenter,
// the sequence player and the conversation, turns hotspot clicks into action
// codes for the dispatcher, handles the game's keys (X outlines, S sound,
// Escape leave, H or Space held for the hints, P for the pointers that say
// what a click does), shows the two end screens and the opening, and keeps the
// flags of the game being played. Closing it ends that game and hands back
// to the launcher.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/age_rules.h"
#include "engine/conversation.h"
#include "engine/game_events.h"
#include "engine/game_state.h"
#include "engine/hints.h"
#include "engine/scene_presenter.h"
#include "engine/scene_tables.h"
#include "engine/sequence_player.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vaskar {

class ResourceStore;
class SoundManager;
class System;

// What the game window asks of the rest of the program.
struct GameWindowHooks {
    std::function<void()> leave;                   // the window has closed
    std::function<void(int journal)> openJournal;  // after the window hid itself
    TableBuilder buildCredits = nullptr;           // the credits pages as a small age
};

class GameWindow {
public:
    // How long the opening shows its picture before the first scene.
    static constexpr int kOpeningMs = 5000;

    // `commandLine` is the program's whole argument text; the outline key
    // works only when it is the outline word alone.
    GameWindow(System& system, const ResourceStore& store, SoundManager& sound, const std::string& commandLine,
               AgeRules rules, GameWindowHooks hooks, GameEvents events);
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    Window window;

    // The launcher's play: shows the window, builds the first age, plays the
    // linking effect and the opening, then presents node 0.
    void StartNewGame(TableBuilder firstAge);
    // Starts `music`, builds the credits pages and shows the first.
    void PlayCredits(std::int16_t music);
    // Carries out one action code.
    void Dispatch(std::int16_t code);
    void ShowNode(int n) { presenter_.ShowNode(n); }

    SceneTables& tables() { return tables_; }
    const SceneTables& tables() const { return tables_; }
    const GameState& state() const { return state_; }
    const ScenePresenter& presenter() const { return presenter_; }
    const Conversation& conversation() const { return conversation_; }
    const SequencePlayer& sequences() const { return sequences_; }
    const Control& introPicture() const { return introPicture_; }
    const Control& endPicture() const { return endPicture_; }
    const Control& gameOverPicture() const { return gameOverPicture_; }
    int nodeOnShow() const { return presenter_.currentNode(); }
    const OnShow& onShow() const { return presenter_.onShow(); }
    bool outlinesOn() const { return outlinesOn_; }
    const HintTable& hints() const { return hints_.Get(); }
    // Whether each hotspot shows the pointer of its kind (an arrow over a
    // way) instead of the one hand; P switches it.
    void SetPointerKinds(bool on);
    bool pointerKinds() const { return pointerKinds_; }

    // The headless player's `dump` line.
    std::string StateLine() const;

private:
    void OnLoad(const std::string& commandLine);
    void OnKeyDown(int vk);
    void OnKeyUp(int vk);
    void ShowHints(bool on);
    bool OnClose();
    void OnHotspot(int index);
    void EndOpening();
    void ShowEndPicture(Control& picture, const char* pictureName, const std::function<void()>& report);
    // The opening's and the two ends' pictures are decoded when first
    // shown, not while the program starts.
    void LoadPicture(Control& picture, const char* pictureName);
    // Takes the state an action leaves and shows the small pictures it says.
    void SetState(const GameState& state);

    System& system_;
    const ResourceStore& store_;
    SoundManager& sound_;
    const AgeRules rules_;
    const GameWindowHooks hooks_;
    const GameEvents events_;
    SceneTables tables_;
    const LazyHintTable hints_;
    GameState state_;
    ScenePresenter presenter_;
    Conversation conversation_;
    SequencePlayer sequences_;
    Control& introPicture_;
    Control& endPicture_;
    Control& gameOverPicture_;
    Timer openingTimer_;
    bool outlineModeAllowed_ = false;
    bool keyLatch_ = false;
    bool outlinesOn_ = false;
    bool pointerKinds_ = false;
};

}  // namespace vaskar
