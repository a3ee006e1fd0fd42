// A whole game on the headless backend, with everything it reports kept in
// `trace`, and helpers to click controls and press keys as a player would.
#pragma once

#include <string>
#include <vector>

#include "engine/game.h"
#include "engine/game_window.h"
#include "frontend/launcher.h"
#include "media/recording_sound_output.h"
#include "media/resource_store.h"
#include "platform/headless/headless_system.h"
#include "platform/twips.h"

namespace vaskar::test {

class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& commandLine = "")
        : store(ResourceStore::EmbeddedArchive()), game(system, sound, store, commandLine) {
        auto record = [this](const std::string& line) { trace.push_back(line); };
        system.trace = record;
        sound.trace = record;
        game.observer.nodeShown = [this](int n, const std::string& picture) {
            trace.push_back("node " + std::to_string(n) + " " + picture);
        };
        game.observer.gameOver = [this] { trace.push_back("gameover"); };
        game.observer.theEnd = [this] { trace.push_back("theend"); };
    }

    // Starts the program, then a game, and waits out the opening.
    void StartGame() {
        game.Main();
        Click(launcher().cmdStart);
        system.Advance(GameWindow::kOpeningMs);
    }

    GameWindow& vaskar() { return game.Vaskar(); }
    Launcher& launcher() { return game.launcher(); }
    DataModule& data() { return game.data(); }

    // A click in the middle of a control, delivered to its window as pixels.
    void Click(Window& window, const Control& c) { ClickAt(window, c.left + c.width / 2, c.top + c.height / 2); }
    void Click(const Control& launcherButton) { Click(launcher().form, launcherButton); }
    void ClickAt(Window& window, int xTwips, int yTwips) {
        window.DeliverClick(TwipsToPixels(xTwips), TwipsToPixels(yTwips));
    }
    // A click on hotspot i of the node on show.
    void ClickHotspot(int i) { Click(vaskar().form, *vaskar().lblButton[static_cast<std::size_t>(i)]); }

    void Key(Window& window, int vk) {
        window.DeliverKeyDown(vk, false);
        window.DeliverKeyUp(vk);
    }

    int NodeOnShow() { return std::stoi(vaskar().form.Tag); }
    std::string Last() const { return trace.empty() ? std::string() : trace.back(); }
    bool Traced(const std::string& line) const {
        for (const auto& l : trace) {
            if (l == line) return true;
        }
        return false;
    }

    HeadlessSystem system;
    RecordingSoundOutput sound;
    ResourceStore store;
    Game game;
    std::vector<std::string> trace;
};

}  // namespace vaskar::test
