// The game window's creation, keys, clicks, end screens and close handling.
#include "engine/game_window.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/game.h"
#include "engine/sound_table.h"
#include "frontend/launcher.h"
#include "media/resource_picture.h"
#include "platform/system.h"
#include "platform/twips.h"

namespace vaskar {

namespace {

constexpr int kClientWidth = 9525;   // 635 px
constexpr int kClientHeight = 6300;  // 420 px
constexpr int kOuterWidth = 9555;
constexpr int kOuterHeight = 6345;
constexpr const char* kOutlineWord = "qzorb";

Control& Place(Control& c, int left, int top, int width, int height) {
    c.Move(left, top, width, height);
    return c;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

GameWindow::GameWindow(Game& game)
    : form(game.system(), "game", kGameTitle, kClientWidth, kClientHeight),
      imgWereld(Place(form.Add(ControlKind::Picture, "imgWereld"), 2040, 840, 5400, 4050)),
      imgKey(Place(form.Add(ControlKind::Picture, "imgKey"), 4680, 5040, 225, 495)),
      imgGaelinMap(Place(form.Add(ControlKind::Picture, "imgGaelinMap"), 5880, 4920, 750, 570)),
      txtAgmis(Place(form.Add(ControlKind::TextBox, "txtAgmis"), 2040, 0, 5535, 1215)),
      imgIntro(Place(form.Add(ControlKind::Picture, "imgIntro"), 2040, 1680, 5400, 2685)),
      lblTheEnd(Place(form.Add(ControlKind::Picture, "lblTheEnd"), 0, 0, 9525, 6300)),
      lblGameOver(Place(form.Add(ControlKind::Picture, "lblGameOver"), 0, 0, 9525, 6300)),
      VaskarTimer(game.system(), 1000),
      game_(game),
      openingTimer_(game.system(), kOpeningMs) {
    form.outerWidth = kOuterWidth;
    form.outerHeight = kOuterHeight;
    const ResourceStore& store = game.store();
    form.icon = FindPicture(store, "ICON");

    for (int i = 0; i < kMaxHotspots; ++i) {
        Control& label = form.Add(ControlKind::Label, "lblButton(" + std::to_string(i) + ")");
        label.handPointer = true;
        label.onClick = [this, i] { HotspotClick(i); };
        lblButton[static_cast<std::size_t>(i)] = &label;
    }
    for (int i = 0; i < kMaxAnswers; ++i) {
        Control& button = form.Add(ControlKind::PictureButton, "txtTalk(" + std::to_string(i) + ")");
        Place(button, 2040, 4800 + 480 * i, 5415, 495);
        button.handPointer = true;
        txtTalk[static_cast<std::size_t>(i)] = &button;
    }

    imgKey.SetPicture(FindPicture(store, "KEY"));
    imgGaelinMap.SetPicture(FindPicture(store, "MAP"));
    imgGaelinMap.handPointer = true;
    imgGaelinMap.onClick = [this] { ShowNode(1); };
    imgIntro.SetPicture(FindPicture(store, "INTRO"));
    lblTheEnd.SetPicture(FindPicture(store, "ENDPICTURE"));
    lblTheEnd.handPointer = true;
    lblGameOver.SetPicture(FindPicture(store, "GAMEOVER"));
    lblGameOver.handPointer = true;

    txtAgmis.style = TextStyle{{255, 255, 255}, {0, 0, 0}, true, 8.25};
    txtAgmis.enabled = false;

    form.onLoad = [this] { OnLoad(); };
    form.onKeyDown = [this](int vk, bool) { OnKeyDown(vk); };
    form.onKeyUp = [this](int) { keyLatch = 0; };
    // A hidden window hears no key release: let go of the latch here, or the
    // first key of the next game would be swallowed.
    form.onKeyboardLost = [this] { keyLatch = 0; };
    form.onCloseRequest = [this] { return OnClose(); };
    openingTimer_.onTick = [this] { EndOpening(); };
}

void GameWindow::OnLoad() {
    const ScreenSize screen = game_.system().Screen();
    form.left = (screen.width - form.outerWidth) / 2;
    form.top = (screen.height - form.outerHeight) / 2 - 210;
    frameCounter = 0;
    if (Lower(game_.commandLine()) == kOutlineWord) outlineModeAllowed = kTrue;
}

void GameWindow::OnKeyDown(int vk) {
    if (keyLatch == kTrue) return;
    keyLatch = kTrue;
    if (vk == kKeyX && outlineModeAllowed == kTrue) {
        ToggleOutlines();
    } else if (vk == kKeyS) {
        ChangeSound();
    } else if (vk == kKeyEscape) {
        form.Close();
    }
}

void GameWindow::ToggleOutlines() {
    const bool on = !lblButton[0]->border;
    for (Control* label : lblButton) label->border = on;
}

void GameWindow::HotspotClick(int index) {
    int n = -1;
    const std::string& tag = form.Tag;
    const auto [end, error] = std::from_chars(tag.data(), tag.data() + tag.size(), n);
    if (error != std::errc() || end != tag.data() + tag.size()) return;
    if (!game_.data().HasNode(n)) return;
    actionCode = game_.data().nodeTable[static_cast<std::size_t>(n)].target[static_cast<std::size_t>(index)];
    SCase();
}

void GameWindow::ShowEndPicture(Control& picture) {
    HideHotspots();
    picture.left = (form.clientWidth - picture.width) / 2;
    picture.visible = true;
    form.BringToFront(picture);
}

void GameWindow::GameOver() {
    ShowEndPicture(lblGameOver);
    if (game_.observer.gameOver) game_.observer.gameOver();
}

void GameWindow::TheEnd() {
    ShowEndPicture(lblTheEnd);
    if (game_.observer.theEnd) game_.observer.theEnd();
}

bool GameWindow::OnClose() {
    LoadSound(kSoundLauncher);
    frameCounter = 0;
    gaelinSwitch = 0;
    cissarSwitch = 0;
    taigaSwitch = 0;
    alevSwitch = 0;
    hasKey = 0;
    finalJournalRead = 0;
    lblTheEnd.visible = false;
    lblGameOver.visible = false;
    imgGaelinMap.visible = false;
    imgKey.visible = false;
    HideHotspots();
    for (Control* button : txtTalk) button->visible = false;
    txtAgmis.visible = false;
    form.Hide();
    game_.launcher().form.Show();
    return true;  // the window is never destroyed
}

}  // namespace vaskar
