/*
 * Builds the launcher window and its five picture buttons, and ties each of them to an action. The
 * constructor only sets things up; the window's load handler later centres it, paints it and then
 * plays the launcher sound. Play and credits go out through callbacks given by the owner, while
 * the two page buttons find a local file, turn it into an address and hand it to the system.
 */
#include "frontend/launcher.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

#include "engine/sound_manager.h"
#include "engine/sound_table.h"
#include "media/data_files.h"
#include "media/resource_picture.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace vaskar {

namespace {

// Sizes are in units of 15 to the pixel: 6600 / 15 = 440.
constexpr int kClientWidth = 6600;   // 440 px
constexpr int kClientHeight = 6000;  // 400 px
constexpr int kOuterWidth = 6600;
constexpr int kOuterHeight = 6015;

// The returned reference is kept for the launcher's lifetime, so the window must not move a
// control once it is added.
Control& Button(Window& window, const std::string& name, int top, const ResourceStore& store, const std::string& face) {
    Control& button = window.Add(ControlKind::PictureButton, name);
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
    // The bytes are read as unsigned because a negative value would be invalid for isalnum and
    // would index before kHex. A space, 0x20, becomes %20.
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

// Members are initialised in the order the class declares them, so window must stay declared ahead
// of the button references, which add controls to it.
Launcher::Launcher(System& system, const ResourceStore& store, SoundManager& sound, LauncherActions actions)
    : window(system, "launcher", "Vaskar Umbrel Launcher", kClientWidth, kClientHeight),
      playButton_(Button(window, "playButton", 2400, store, "BTNPLAY")),
      creditsButton_(Button(window, "creditsButton", 3000, store, "BTNCREDITS")),
      makingOfButton_(Button(window, "makingOfButton", 3600, store, "BTNMAKINGOF")),
      webSiteButton_(Button(window, "webSiteButton", 4200, store, "BTNWEBSITE")),
      exitButton_(Button(window, "exitButton", 4800, store, "BTNEXIT")),
      system_(system),
      sound_(sound),
      actions_(std::move(actions)) {
    window.outerWidth = kOuterWidth;
    window.outerHeight = kOuterHeight;
    window.backgroundPicture = FindPicture(store, "LAUNCHER");
    window.icon = FindPicture(store, "ICON");

    window.onLoad = [this] { OnLoad(); };
    // Every key-down counts here, auto-repeat included: no latch.
    window.onKeyDown = [this](int vk, bool) {
        if (vk == vk::kS) sound_.ToggleSound();
    };
    window.onCloseRequest = [this] {
        system_.Quit();
        return true;
    };

    playButton_.onClick = [this] {
        // Calling an empty std::function would throw, so a button without an action does nothing.
        if (actions_.play) actions_.play();
    };
    creditsButton_.onClick = [this] {
        if (actions_.credits) actions_.credits();
    };
    makingOfButton_.onClick = [this] { OpenPage(MakingOfPage(), "web/vaskarumbrel/makingof.html"); };
    webSiteButton_.onClick = [this] { OpenPage(HomePage(), "web/index.html"); };
    exitButton_.onClick = [this] { window.Close(); };
}

void Launcher::OnLoad() {
    const ScreenSize screen = system_.Screen();
    // Halves what the outer size leaves free, dropping any remainder: a screen 15360 high gives
    // (15360 - 6015) / 2 = 4672.
    window.top = (screen.height - window.outerHeight) / 2;
    window.left = (screen.width - window.outerWidth) / 2;
    window.Repaint();
    system_.RunPendingEvents();
    sound_.PlaySound(kSoundLauncher);
}

void Launcher::OpenPage(const std::string& address, const char* what) {
    if (address.empty()) {
        std::fprintf(stderr, "vaskar-umbrel: cannot find the page %s beside the game\n", what);
        return;
    }
    SendURL(address);
}

void Launcher::SendURL(const std::string& link) { system_.OpenUrl(link); }

std::string Launcher::HomePage() { return PageAddress("web/index.html"); }

std::string Launcher::MakingOfPage() { return PageAddress("web/vaskarumbrel/makingof.html"); }

}  // namespace vaskar
