#include "frontend/launcher.h"

#include <cctype>
#include <filesystem>

#include "engine/game.h"
#include "engine/game_window.h"
#include "engine/sound_table.h"
#include "ages/builders.h"
#include "media/data_files.h"
#include "media/resource_picture.h"
#include "platform/system.h"

namespace vaskar {

namespace {

constexpr int kClientWidth = 6600;   // 440 px
constexpr int kClientHeight = 6000;  // 400 px
constexpr int kOuterWidth = 6600;
constexpr int kOuterHeight = 6015;

Control& Button(Window& form, const std::string& name, int top, const ResourceStore& store,
                const std::string& face) {
    Control& button = form.Add(ControlKind::PictureButton, name);
    button.Move(2400, top, 2055, 375);
    button.picture = FindPicture(store, face);
    button.handPointer = true;
    button.visible = true;
    return button;
}

// A file address for a local path, with everything but the plain characters
// of a path escaped.
std::string FileAddress(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out = "file://";
    for (unsigned char c : path) {
        const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string PageAddress(const std::string& relative) {
    const auto path = FindDataFile(relative);
    return path ? FileAddress(std::filesystem::absolute(*path).lexically_normal().string()) : std::string();
}

}  // namespace

Launcher::Launcher(Game& game)
    : form(game.system(), "launcher", "Vaskar Umbrel Launcher", kClientWidth, kClientHeight),
      cmdStart(Button(form, "cmdStart", 2400, game.store(), "BTNPLAY")),
      cmdCredits(Button(form, "cmdCredits", 3000, game.store(), "BTNCREDITS")),
      cmdMakingOff(Button(form, "cmdMakingOff", 3600, game.store(), "BTNMAKINGOF")),
      cmdWebsite(Button(form, "cmdWebsite", 4200, game.store(), "BTNWEBSITE")),
      cmdExit(Button(form, "cmdExit", 4800, game.store(), "BTNEXIT")),
      game_(game) {
    form.outerWidth = kOuterWidth;
    form.outerHeight = kOuterHeight;
    form.backgroundPicture = FindPicture(game.store(), "LAUNCHER");
    form.icon = FindPicture(game.store(), "ICON");

    form.onLoad = [this] { OnLoad(); };
    // Every key-down counts here, auto-repeat included: no latch.
    form.onKeyDown = [this](int vk, bool) {
        if (vk == kKeyS) game_.Vaskar().ChangeSound();
    };
    form.onCloseRequest = [this] {
        game_.system().Quit();
        return true;
    };

    cmdStart.onClick = [this] { Start(); };
    cmdMakingOff.onClick = [this] {
        if (auto page = MakingOfPage(); !page.empty()) SendURL(page);
    };
    cmdWebsite.onClick = [this] {
        if (auto page = HomePage(); !page.empty()) SendURL(page);
    };
    cmdExit.onClick = [this] { form.Close(); };
    // The credits button plays the credits pages once they are part of the game.
}

void Launcher::OnLoad() {
    const ScreenSize screen = game_.system().Screen();
    form.top = (screen.height - form.outerHeight) / 2;
    form.left = (screen.width - form.outerWidth) / 2;
    form.Repaint();
    game_.system().RunPendingEvents();
    game_.Vaskar().LoadSound(kSoundLauncher);
}

void Launcher::Start() {
    GameWindow& vaskar = game_.Vaskar();
    form.Hide();
    vaskar.imgWereld.visible = false;
    vaskar.imgWereld.enabled = false;
    vaskar.form.Show();
    BuildVaskarAge(game_.data());
    vaskar.LoadSound(kSoundLink);
    game_.system().RunPendingEvents();
    vaskar.LoadSound(kSoundOpening);
}

void Launcher::SendURL(const std::string& link) { game_.system().OpenUrl(link); }

std::string Launcher::HomePage() { return PageAddress("web/index.html"); }

std::string Launcher::MakingOfPage() { return PageAddress("web/vaskarumbrel/makingof.html"); }

}  // namespace vaskar
