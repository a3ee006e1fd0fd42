#include "engine/game_window.h"

#include <cctype>

#include "engine/sound_manager.h"
#include "engine/sound_table.h"
#include "media/resource_picture.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace vaskar {

namespace {

constexpr int kClientWidth = 9525;   // 635 px
constexpr int kClientHeight = 6300;  // 420 px
constexpr int kOuterWidth = 9555;
constexpr int kOuterHeight = 6345;
constexpr const char* kOutlineWord = "qzorb";

Control& WindowPicture(Window& form, const ResourceStore& store, const std::string& name, const char* picture,
                       int left, int top) {
    Control& c = form.Add(ControlKind::Picture, name);
    c.Move(left, top);
    c.SetPicture(FindPicture(store, picture));
    return c;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

GameWindow::GameWindow(System& system, const ResourceStore& store, SoundManager& sound,
                       const std::string& commandLine, LinkTable links, GameWindowHooks hooks, GameEvents events)
    : form(system, "game", kGameTitle, kClientWidth, kClientHeight),
      system_(system),
      sound_(sound),
      links_(std::move(links)),
      hooks_(std::move(hooks)),
      events_(std::move(events)),
      presenter_(form, tables_, sound, store, system, events_, [this](int i) { OnHotspot(i); }),
      conversation_(form, tables_, presenter_, store, system, state_, events_,
                    [this](std::int16_t code) { Dispatch(code); }),
      sequences_(system, tables_, presenter_, sound, events_),
      introPicture_(WindowPicture(form, store, "introPicture", "INTRO", 2040, 1680)),
      endPicture_(WindowPicture(form, store, "endPicture", "ENDPICTURE", 0, 0)),
      gameOverPicture_(WindowPicture(form, store, "gameOverPicture", "GAMEOVER", 0, 0)),
      openingTimer_(system, kOpeningMs) {
    form.outerWidth = kOuterWidth;
    form.outerHeight = kOuterHeight;
    form.icon = FindPicture(store, "ICON");

    presenter_.mapPicture.onClick = [this] { presenter_.ShowNode(1); };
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

    form.onLoad = [this, commandLine] { OnLoad(commandLine); };
    form.onKeyDown = [this](int vk, bool) { OnKeyDown(vk); };
    form.onKeyUp = [this](int) { keyLatch_ = false; };
    // A hidden window hears no key release: let go of the latch here, or the
    // first key of the next game would be swallowed.
    form.onKeyboardLost = [this] { keyLatch_ = false; };
    form.onCloseRequest = [this] { return OnClose(); };
    openingTimer_.onTick = [this] { EndOpening(); };
}

void GameWindow::OnLoad(const std::string& commandLine) {
    const ScreenSize screen = system_.Screen();
    form.left = (screen.width - form.outerWidth) / 2;
    form.top = (screen.height - form.outerHeight) / 2 - 210;
    outlineModeAllowed_ = Lower(commandLine) == kOutlineWord;
}

void GameWindow::StartNewGame(TableBuilder firstAge) {
    presenter_.scenePicture.visible = false;
    presenter_.scenePicture.enabled = false;
    form.Show();
    firstAge(tables_);
    sound_.LoadSound(kSoundLink);
    system_.RunPendingEvents();

    // The opening: the studio's picture over an empty window, with the
    // starting age's music; node 0 follows when the timer runs out.
    presenter_.HideHotspots();
    introPicture_.visible = true;
    form.BringToFront(introPicture_);
    sound_.PlayOpeningMusic();
    openingTimer_.SetEnabled(true);
}

void GameWindow::EndOpening() {
    openingTimer_.SetEnabled(false);
    introPicture_.visible = false;
    presenter_.scenePicture.visible = true;
    presenter_.scenePicture.enabled = true;
    presenter_.ShowNode(0);
}

void GameWindow::PlayCredits(std::int16_t music) {
    sound_.LoadSound(music);
    if (hooks_.buildCredits) hooks_.buildCredits(tables_);
    presenter_.ShowNode(0);
}

void GameWindow::OnKeyDown(int vk) {
    if (keyLatch_) return;
    keyLatch_ = true;
    if (vk == vk::kX && outlineModeAllowed_) {
        const bool on = !outlinesOn();
        for (Control* label : presenter_.hotspots) label->border = on;
    } else if (vk == vk::kS) {
        sound_.ChangeSound();
    } else if (vk == vk::kEscape) {
        form.Close();
    }
}

void GameWindow::OnHotspot(int index) {
    const int n = presenter_.currentNode();
    if (!tables_.HasNode(n)) return;
    Dispatch(tables_.nodeTable[static_cast<std::size_t>(n)].target[static_cast<std::size_t>(index)]);
}

void GameWindow::ShowEndPicture(Control& picture, const std::function<void()>& report) {
    presenter_.HideHotspots();
    picture.left = (form.clientWidth - picture.width) / 2;
    picture.visible = true;
    form.BringToFront(picture);
    if (report) report();
}

bool GameWindow::OnClose() {
    sound_.LoadSound(kSoundLauncher);
    state_.Reset();
    // Nothing of this game may go on in the hidden window: no sequence, no
    // opening that would present a node behind the launcher.
    sequences_.Stop();
    openingTimer_.SetEnabled(false);
    introPicture_.visible = false;
    endPicture_.visible = false;
    gameOverPicture_.visible = false;
    presenter_.mapPicture.visible = false;
    presenter_.keyPicture.visible = false;
    presenter_.HideHotspots();
    conversation_.Hide();
    form.Hide();
    if (hooks_.leave) hooks_.leave();
    return true;  // the window is never destroyed
}

std::string GameWindow::StateLine() const {
    return "state tag=" + form.Tag + " agePrefix=" + tables_.agePrefix +
           " currentMusic=" + std::to_string(sound_.currentMusic()) +
           " soundOff=" + std::to_string(sound_.soundOffFlag()) +
           " gaelinSwitch=" + std::to_string(state_.gaelinSwitch) +
           " cissarSwitch=" + std::to_string(state_.cissarSwitch) +
           " taigaSwitch=" + std::to_string(state_.taigaSwitch) +
           " alevSwitch=" + std::to_string(state_.alevSwitch) + " hasKey=" + std::to_string(state_.hasKey) +
           " finalJournalRead=" + std::to_string(state_.finalJournalRead) +
           " frameCounter=" + std::to_string(sequences_.frameCounter()) +
           " outlines=" + (outlinesOn() ? "1" : "0");
}

}  // namespace vaskar
