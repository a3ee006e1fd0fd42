// What must hold between any two events of a running program, whatever the
// player did: the checks the random player (monkey.h) makes after each of
// its events. A GameView is what the checks look at, taken from a running
// program by ObserveGame or written by hand in a test.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vaskar {

class Program;
class RecordingSoundOutput;

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;  // twips
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct GameView {
    // The words of the state line that are flags: each puzzle flag and the
    // sound switch (0 or -1), the outlines (0 or 1).
    std::vector<std::pair<std::string, std::int64_t>> flagWords;
    std::int64_t outlines = 0;

    // The music the program says is current, the file that number plays
    // (empty when it plays none), and what the music player was given last
    // (empty when halted).
    std::int64_t currentMusic = 0;
    bool soundOff = false;
    std::string currentMusicFile;
    std::string musicPlaying;

    // The windows on show.
    bool launcherShown = false, gameShown = false, journalShown = false;

    // The game window. `showing` is what the scene holds: a node, an entry of
    // a conversation, or nothing (before the first node, during the opening).
    enum class Showing { Nothing, Node, Entry } showing = Showing::Nothing;
    int index = -1;         // the node or entry
    std::string picture;    // the picture last put in the scene's place
    std::size_t nodes = 0;  // rows of the current tables
    std::size_t entries = 0;
    std::string tablePicture;  // the picture the current table gives `index` ("" if none)
    bool openingOn = false, endPictureOn = false, conversationOn = false;
    bool sequenceRunning = false;
    int frameCounter = 0;
    int sequenceFrames = 0;           // frames of the running sequence
    std::vector<Rect> hotspotsShown;  // visible hotspot labels, in index order
    std::vector<Rect> nodeHotspots;   // where the table puts the node's hotspots

    // The journal viewer.
    int journalPage = 0, journalPages = 0;
    bool previousShown = false, nextShown = false;

    // Names in the working directory that were not there at the start.
    std::vector<std::string> newFiles;

    // The program has ended, and whether the last event was the launcher's
    // exit or close box.
    bool ended = false;
    bool endedByLauncher = false;
};

// Reads the view of a running program. `picture` is the picture its trace
// last named for the scene; the file names and the end are the caller's.
GameView ObserveGame(const Program& program, const RecordingSoundOutput& sound, const std::string& picture);

// A broken invariant: which one (a short fixed phrase, the same whenever it
// breaks) and what was seen.
struct Breach {
    std::string invariant;
    std::string detail;
};

// The first invariant the view breaks, or nothing.
std::optional<Breach> BrokenInvariant(const GameView& view);

}  // namespace vaskar
