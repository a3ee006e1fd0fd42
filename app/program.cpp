/*
 * Wires the game window, journal viewer and launcher together through callbacks, so that each
 * hands the screen to another without knowing it. The same construction turns game and journal
 * events into trace lines. Start must come first, as it loads the game window before the launcher
 * can begin a game.
 */
#include "app/program.h"

#include "ages/builders.h"
#include "engine/sound_table.h"
#include "frontend/credits.h"

namespace vaskar {

namespace {

GameEvents TraceEvents(const std::function<void(const std::string&)>& trace) {
    // Without a trace, every event hook stays empty.
    if (!trace) return {};
    GameEvents events;
    events.nodeShown = [trace](int n, const std::string& picture) {
        trace("node " + std::to_string(n) + " " + picture);
    };
    events.frameShown = [trace](int s, int k, const std::string& picture) {
        trace("frame " + std::to_string(s) + " " + std::to_string(k) + " " + picture);
    };
    events.dialogueShown = [trace](int d, const std::string& picture) {
        trace("dialogue " + std::to_string(d) + " " + picture);
    };
    events.gameOver = [trace] { trace("gameover"); };
    events.theEnd = [trace] { trace("theend"); };
    events.hintsShown = [trace](bool shown) { trace(shown ? "hints shown" : "hints hidden"); };
    return events;
}

}  // namespace

// The callbacks capture this and name members built later, so they may run only once construction
// is over. Moving the object would leave them pointing at the old one.
Program::Program(System& system, SoundOutput& output, const ResourceStore& store, const std::string& commandLine,
                 std::function<void(const std::string&)> trace)
    : sound(output),
      game(system, store, sound, commandLine, GameRules(store),
           GameWindowHooks{
               [this] { launcher.window.Show(); },
               [this](int j) {
                   if (!journal.Open(j)) game.window.Show();  // no such journal: stay in the game
               },
               BuildCreditsScenes,
           },
           TraceEvents(trace)),
      journal(
          system, store, sound, [this] { game.window.Show(); },
          [trace](int j, int p) {
              if (trace) trace("journal " + std::to_string(j) + " " + std::to_string(p));
          }),
      launcher(system, store, sound, LauncherActions{[this] { Play(); }, [this] { Credits(); }}) {}

WorldSource GameWorldSource(const ResourceStore& store) {
    return WorldSource{GameRules(store), 900, 0, BuildCreditsScenes};
}

void Program::Start() {
    game.window.Load();
    launcher.window.Show();
}

void Program::Play() {
    // The launcher is hidden first, so it does not stay on show beside the game.
    launcher.window.Hide();
    game.StartNewGame(BuildVaskarAge);
}

void Program::Credits() {
    launcher.window.Hide();
    game.window.Show();
    sound.PlaySound(kSoundLink);
    game.PlayCredits(kSoundCreditsKey);
}

}  // namespace vaskar
