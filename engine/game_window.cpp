/*
 * Turns key presses, hotspot clicks and conversation answers into changes of the scene. A hotspot
 * click looks up its code in the current node's row; clicks and answers both end in Dispatch,
 * which resolves the code against the flags and hands the move to the presenter, the sequence
 * player or the conversation. These share one set of scene tables, which a link or the credits
 * rebuild in place, so the tables have to be built before a node of theirs is shown. OnClose puts
 * the flags back before the launcher takes over.
 */
#include "engine/game_window.h"

#include <cctype>

#include "engine/action.h"
#include "engine/sound_manager.h"
#include "engine/sound_table.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace vaskar {

namespace {

// In twips, 15 to the pixel: 635 * 15 = 9525 and 420 * 15 = 6300. The outer size below is 30 wider
// and 45 higher.
constexpr int kClientWidth = 9525;   // 635 px
constexpr int kClientHeight = 6300;  // 420 px
constexpr int kOuterWidth = 9555;
constexpr int kOuterHeight = 6345;
constexpr const char* kOutlineWord = "qzorb";

// A picture control whose picture comes later (LoadPicture).
Control& WindowPicture(Window& window, const std::string& name, int left, int top) {
    Control& c = window.Add(ControlKind::Picture, name);
    c.Move(left, top);
    return c;
}

constexpr const char* kIntroPicture = "INTRO";
constexpr const char* kEndPicture = "ENDPICTURE";
constexpr const char* kGameOverPicture = "GAMEOVER";

// The hint table the scene renderer wrote; empty when the resources lack it.
HintTable ReadHints(const ResourceStore& store) {
    const auto bytes = store.Find("TEXT", "HINTS");
    if (!bytes) return {};
    return HintTable::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool IsHintKey(int vk) { return vk == vk::kH || vk == vk::kSpace; }

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The window is built before the parts that are given it. The callbacks hold this, so they can
// name presenter_ while it is still being built; they use it when they run.
GameWindow::GameWindow(System& system, const ResourceStore& store, SoundManager& sound, const std::string& commandLine,
                       AgeRules rules, GameWindowHooks hooks, GameEvents events)
    : window(system, "game", kGameTitle, kClientWidth, kClientHeight),
      system_(system),
      store_(store),
      sound_(sound),
      rules_(std::move(rules)),
      hooks_(std::move(hooks)),
      events_(std::move(events)),
      hints_([&store] { return ReadHints(store); }),
      presenter_(
          window, tables_, hints_, sound, store, system, events_, [this](int i) { OnHotspot(i); },
          [this] { presenter_.ShowNode(rules_.mapNode); }),
      conversation_(window, tables_, presenter_, store, system, events_,
                    [this](std::int16_t code) { Dispatch(AnswerCode(code, state_, rules_)); }),
      sequences_(system, tables_, presenter_, sound, events_),
      introPicture_(WindowPicture(window, "introPicture", 2040, 1680)),
      endPicture_(WindowPicture(window, "endPicture", 0, 0)),
      gameOverPicture_(WindowPicture(window, "gameOverPicture", 0, 0)),
      openingTimer_(system, kOpeningMs) {
    window.outerWidth = kOuterWidth;
    window.outerHeight = kOuterHeight;
    window.icon = FindPicture(store, "ICON");

    endPicture_.handPointer = true;
    endPicture_.onClick = [this] {
        endPicture_.visible = false;
        PlayCredits(kSoundCreditsKey);
    };
    gameOverPicture_.handPointer = true;
    gameOverPicture_.onClick = [this] {
        gameOverPicture_.visible = false;
        PlayCredits(kSoundCreditsNoKey);
    };

    // The text is copied into the handler because the reference may be gone by the time it runs.
    window.onLoad = [this, commandLine] { OnLoad(commandLine); };
    window.onKeyDown = [this](int vk, bool) { OnKeyDown(vk); };
    window.onKeyUp = [this](int vk) { OnKeyUp(vk); };
    // A hidden window hears no key release: let go of the latch and the
    // hints here, or the first key of the next game would be swallowed.
    window.onKeyboardLost = [this] {
        keyLatch_ = false;
        ShowHints(false);
    };
    window.onCloseRequest = [this] { return OnClose(); };
    openingTimer_.onTick = [this] { EndOpening(); };
}

// Centres the window by its outer size, then raises it by 210: a screen 11520 high gives (11520 -
// 6345) / 2 - 210 = 2377.
void GameWindow::OnLoad(const std::string& commandLine) {
    const ScreenSize screen = system_.Screen();
    window.left = (screen.width - window.outerWidth) / 2;
    window.top = (screen.height - window.outerHeight) / 2 - 210;
    // The whole text has to match, in any letter case; an extra word or blank leaves the outline
    // key dead.
    outlineModeAllowed_ = Lower(commandLine) == kOutlineWord;
}

// The flags are not reset here: they start off, and OnClose clears them again. firstAge is called
// untested, so it must not be null.
void GameWindow::StartNewGame(TableBuilder firstAge) {
    presenter_.ShowScene(false);
    presenter_.Forget();
    window.Show();
    firstAge(tables_);
    sound_.PlaySound(kSoundLink);
    system_.RunPendingEvents();

    // The opening: the studio's picture over an empty window, with the
    // starting age's music; node 0 follows when the timer runs out.
    presenter_.HideHotspots();
    LoadPicture(introPicture_, kIntroPicture);
    introPicture_.visible = true;
    window.BringToFront(introPicture_);
    sound_.PlayOpeningMusic();
    openingTimer_.SetEnabled(true);
}

void GameWindow::EndOpening() {
    // Disabled first, as another tick would throw the player back to node 0.
    openingTimer_.SetEnabled(false);
    introPicture_.visible = false;
    presenter_.ShowScene(true);
    presenter_.ShowNode(0);
}

// The credits replace the age in tables_, so node 0 is then their first page. Without the hook it
// is node 0 of the age already loaded.
void GameWindow::PlayCredits(std::int16_t music) {
    sound_.PlaySound(music);
    if (hooks_.buildCredits) hooks_.buildCredits(tables_);
    presenter_.ShowNode(0);
}

void GameWindow::OnKeyDown(int vk) {
    // The hints show for as long as their key is held, whatever else is.
    if (IsHintKey(vk)) ShowHints(true);
    // A held key repeats its key-down; the latch lets the first through, so holding P switches
    // once. It stands until a key is released, so P does nothing while H is held.
    if (keyLatch_) return;
    keyLatch_ = true;
    if (vk == vk::kP) {
        SetPointerKinds(!pointerKinds_);
    } else if (vk == vk::kX && outlineModeAllowed_) {
        outlinesOn_ = !outlinesOn_;
        presenter_.SetOutlines(outlinesOn_);
    } else if (vk == vk::kS) {
        sound_.ToggleSound();
    } else if (vk == vk::kEscape) {
        window.Close();
    }
}

void GameWindow::OnKeyUp(int vk) {
    keyLatch_ = false;
    if (IsHintKey(vk)) ShowHints(false);
}

void GameWindow::ShowHints(bool on) {
    // Repeats of a held hint key end here, so one press builds the marks and reports them once.
    if (presenter_.hintsOn() == on) return;
    presenter_.ShowHints(on);
    if (events_.hintsShown) events_.hintsShown(on);
}

void GameWindow::SetPointerKinds(bool on) {
    pointerKinds_ = on;
    presenter_.SetPointerKinds(on);
}

void GameWindow::OnHotspot(int index) {
    const int n = presenter_.currentNode();
    // Without a row for the node on show the click does nothing. The index is not checked and must
    // be a slot of the row.
    if (!tables_.HasNode(n)) return;
    Dispatch(tables_.nodeTable[static_cast<std::size_t>(n)].target[static_cast<std::size_t>(index)]);
}

void GameWindow::LoadPicture(Control& picture, const char* pictureName) {
    if (!picture.picture) picture.SetPicture(FindPicture(store_, pictureName));
}

void GameWindow::ShowEndPicture(Control& picture, const char* pictureName, const std::function<void()>& report) {
    presenter_.HideHotspots();
    LoadPicture(picture, pictureName);
    // Centred across the window, once loading has settled the picture; top keeps the 0 set by
    // WindowPicture. A picture 7500 wide gets (9525 - 7500) / 2 = 1012.
    picture.left = (window.clientWidth - picture.width) / 2;
    picture.visible = true;
    window.BringToFront(picture);
    if (report) report();
}

bool GameWindow::OnClose() {
    sound_.PlaySound(kSoundLauncher);
    SetState(GameState{});
    // Nothing of this game may go on in the hidden window: no sequence, no
    // opening that would present a node behind the launcher.
    sequences_.Stop();
    openingTimer_.SetEnabled(false);
    introPicture_.visible = false;
    endPicture_.visible = false;
    gameOverPicture_.visible = false;
    presenter_.HideHotspots();
    conversation_.Hide();
    window.Hide();
    // Comes last, so that the hook finds the flags cleared and the game stopped.
    if (hooks_.leave) hooks_.leave();
    return true;  // the window is never destroyed
}

// Carrying out an action code: the move it stands for (see action.h), with
// the sounds and the small pictures that go with it.
void GameWindow::Dispatch(std::int16_t code) {
    // Resolved against the old flags; the new ones are taken before the move, so whatever the move
    // runs sees them.
    const Action action = ResolveAction(code, state_, rules_);
    for (std::int16_t sound : action.sounds) sound_.PlaySound(sound);
    SetState(action.state);

    using Kind = Action::Kind;
    switch (action.kind) {
    case Kind::Nothing:
        return;
    case Kind::Node:
        presenter_.ShowNode(action.index);
        return;
    case Kind::SilentNode:
        presenter_.ShowNode(action.index, NodeSound::Skip);
        return;
    case Kind::Sequence:
        sequences_.Start(action.index);
        return;
    case Kind::Dialogue:
        conversation_.Open(action.index);
        return;
    case Kind::Journal:
        // Hiding keeps the flags of the game, where closing would clear them.
        window.Hide();
        if (hooks_.openJournal) hooks_.openJournal(action.index);
        return;
    case Kind::Link:
        // The index counts in the new age, so its tables come first; a link without a builder uses
        // those already loaded.
        if (action.link->build) action.link->build(tables_);
        presenter_.ShowNode(action.index);
        return;
    case Kind::GameOver:
        presenter_.ClearPicture();
        ShowEndPicture(gameOverPicture_, kGameOverPicture, events_.gameOver);
        return;
    case Kind::TheEnd:
        presenter_.ClearPicture();
        ShowEndPicture(endPicture_, kEndPicture, events_.theEnd);
        return;
    case Kind::Leave:
        window.Close();
        return;
    }
}

// Stores the flags and updates both small pictures in one step, which keeps them in agreement.
void GameWindow::SetState(const GameState& state) {
    state_ = state;
    presenter_.ShowMap(state_[Flag::MapShown]);
    presenter_.ShowKey(state_[Flag::KeyShown]);
}

std::string GameWindow::StateLine() const {
    const OnShow& shown = presenter_.onShow();
    std::string line = "state tag=" + (shown.kind == OnShow::Kind::Nothing ? "" : std::to_string(shown.index)) +
                       " agePrefix=" + tables_.agePrefix + " currentMusic=" + std::to_string(sound_.currentMusic()) +
                       " soundOff=" + (sound_.soundOff() ? "-1" : "0");
    for (const FlagInfo& flag : kFlags) {
        // With the key held this adds hasKey=-1, while outlines below is written as 1 or 0.
        if (IsPuzzleFlag(flag)) line += " " + std::string(flag.dumpName) + "=" + std::to_string(state_.Word(flag.flag));
    }
    return line + " frameCounter=" + std::to_string(sequences_.frameCounter()) +
           " outlines=" + (outlinesOn_ ? "1" : "0");
}

}  // namespace vaskar
