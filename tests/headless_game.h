// A whole program on the headless backend, with every trace line kept in
// `trace`, and helpers to click controls and press keys as a player would.
#pragma once

#include <string>
#include <vector>

#include "app/program.h"
#include "engine/age_rows.h"
#include "media/recording_sound_output.h"
#include "media/resource_store.h"
#include "platform/headless/headless_system.h"
#include "platform/keys.h"
#include "platform/twips.h"

namespace vaskar::test {

class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& commandLine = "")
        : store(ResourceStore::EmbeddedArchive()),
          program(system, sound, store, commandLine, [this](const std::string& line) { trace.push_back(line); }) {
        auto record = [this](const std::string& line) { trace.push_back(line); };
        system.trace = record;
        sound.trace = record;
    }

    // Starts the program, then a game, and waits out the opening.
    void StartGame() {
        program.Start();
        Click(launcher().playButton());
        system.Advance(GameWindow::kOpeningMs);
    }

    GameWindow& game() { return program.game; }
    Launcher& launcher() { return program.launcher; }
    JournalViewer& journal() { return program.journal; }
    SceneTables& tables() { return program.game.tables(); }
    const GameState& state() { return program.game.state(); }
    const ScenePresenter& presenter() { return program.game.presenter(); }

    // A click in the middle of a control, delivered to its window as pixels.
    void Click(Window& window, const Control& c) { ClickAt(window, c.left + c.width / 2, c.top + c.height / 2); }
    void Click(const Control& launcherButton) { Click(launcher().window, launcherButton); }
    void ClickAt(Window& window, int xTwips, int yTwips) {
        window.DeliverClick(TwipsToPixels(xTwips), TwipsToPixels(yTwips));
    }
    // A click on hotspot i of the node on show.
    void ClickHotspot(int i) { Click(game().window, *presenter().hotspots()[static_cast<std::size_t>(i)]); }
    // Builds a test age into the game window's tables and shows its node 0.
    void ShowTestAge(const std::vector<NodeRow>& rows, const std::string& prefix = "vaskar") {
        FillNodeTable(tables(), prefix, rows);
        game().window.Show();
        game().ShowNode(0);
    }

    void Key(Window& window, int vk) {
        window.DeliverKeyDown(vk, false);
        window.DeliverKeyUp(vk);
    }

    int NodeOnShow() { return game().nodeOnShow(); }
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
    Program program;
    std::vector<std::string> trace;
};

}  // namespace vaskar::test
