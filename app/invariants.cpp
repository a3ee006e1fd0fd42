/*
 * Checks that a running game keeps a set of rules. ObserveGame copies what the windows, tables,
 * sequence, conversation, journal and sound output show into a flat GameView, and BrokenInvariant
 * passes that view through one check per subject and returns the first Breach, or nothing. The
 * checks read the view alone, never the game, so whatever a rule compares must first be put there.
 * ObserveGame does not fill newFiles, ended or endedByLauncher; its caller sets those before
 * asking for a breach.
 */
#include "app/invariants.h"

#include <charconv>
#include <sstream>

#include "app/program.h"
#include "engine/game_state.h"
#include "engine/sound_table.h"
#include "media/recording_sound_output.h"

namespace vaskar {

namespace {

// The words of a state line, "name=value", that hold numbers.
std::vector<std::pair<std::string, std::int64_t>> NumberWords(const std::string& line) {
    std::vector<std::pair<std::string, std::int64_t>> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        const auto equals = word.find('=');
        if (equals == std::string::npos) continue;
        std::int64_t value = 0;
        const char* first = word.data() + equals + 1;
        const char* last = word.data() + word.size();
        // The number must reach the end of the word: "a=-1" is kept, while "a=", "a=12x" and a
        // value too large for 64 bits are dropped without a report.
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last && first != last) words.emplace_back(word.substr(0, equals), value);
    }
    return words;
}

// Picks the words that FlagsBreach holds to 0 or -1. A word rejected here reaches the view only if
// ObserveGame copies it by name.
bool IsFlagWord(const std::string& name) {
    if (name == "soundOff") return true;
    for (const FlagInfo& flag : kFlags) {
        if (IsPuzzleFlag(flag) && flag.dumpName == name) return true;
    }
    return false;
}

// Each rectangle brings its own leading blank, as in " (10,20 30x40)", and so does " none", so
// callers join the text straight onto a word.
std::string Describe(const std::vector<Rect>& rects) {
    std::string text;
    for (const Rect& r : rects) {
        text += " (" + std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
                std::to_string(r.height) + ")";
    }
    return text.empty() ? " none" : text;
}

std::optional<Breach> FlagsBreach(const GameView& v) {
    for (const auto& [name, value] : v.flagWords) {
        if (value != 0 && value != -1) return Breach{"every flag holds 0 or -1", name + "=" + std::to_string(value)};
    }
    // Kept apart from the flag words because its true value is 1, not -1.
    if (v.outlines != 0 && v.outlines != 1) {
        return Breach{"every flag holds 0 or -1", "outlines=" + std::to_string(v.outlines)};
    }
    // Tested even with the sound off, and before the comparison below: an empty file name would
    // otherwise match a silent player and hide a bad music number.
    if (v.currentMusicFile.empty()) {
        return Breach{"the current music is a piece of music", "currentMusic=" + std::to_string(v.currentMusic)};
    }
    const std::string expected = v.soundOff ? "" : v.currentMusicFile;
    if (v.musicPlaying != expected) {
        return Breach{"the music player plays the current music, or nothing with sound off",
                      "playing \"" + v.musicPlaying + "\", expected \"" + expected + "\""};
    }
    return std::nullopt;
}

std::optional<Breach> WindowsBreach(const GameView& v) {
    // Counting catches both faults: 0 means every window is hidden, 2 or 3 that one failed to give
    // way to another.
    const int shown = int(v.launcherShown) + int(v.gameShown) + int(v.journalShown);
    if (shown != 1) {
        return Breach{"exactly one window is on show", "launcher " + std::to_string(v.launcherShown) + ", game " +
                                                           std::to_string(v.gameShown) + ", journal " +
                                                           std::to_string(v.journalShown)};
    }
    return std::nullopt;
}

std::optional<Breach> SceneBreach(const GameView& v) {
    if (v.launcherShown || v.openingOn) return std::nullopt;  // no game on show
    const bool node = v.showing == GameView::Showing::Node;
    const bool entry = v.showing == GameView::Showing::Entry;
    const std::size_t rows = node ? v.nodes : v.entries;
    const std::string what = (node ? "node " : "entry ") + std::to_string(v.index);
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one. With 41 rows, 40 is the last index that passes.
    if ((node || entry) && (v.index < 0 || static_cast<std::size_t>(v.index) >= rows)) {
        return Breach{"the node or entry on show belongs to the current table",
                      what + " of a table of " + std::to_string(rows)};
    }
    // While a sequence runs its frames stand in the node's place.
    if ((node || entry) && !v.sequenceRunning && v.picture != v.tablePicture) {
        return Breach{"the node or entry on show belongs to the current table",
                      what + " shows " + v.picture + ", the table gives " + v.tablePicture};
    }
    // An entry may stand without its words only once an end picture has taken their place.
    if (entry && !v.conversationOn && !v.endPictureOn) {
        return Breach{"a conversation on show offers its answers", what + " without its words and answers"};
    }
    return std::nullopt;
}

std::optional<Breach> HotspotsBreach(const GameView& v) {
    // In each of these states no hotspot may be visible, even though the node on show still has
    // some in its table.
    const bool none = v.launcherShown || v.openingOn || v.endPictureOn || v.conversationOn || v.sequenceRunning ||
                      v.showing != GameView::Showing::Node;
    const std::vector<Rect>& expected = none ? std::vector<Rect>{} : v.nodeHotspots;
    // Vectors compare element by element, so the order of the labels and any duplicates count as
    // well as their places.
    if (v.hotspotsShown != expected) {
        return Breach{"the hotspots shown are the node's",
                      "shown" + Describe(v.hotspotsShown) + "; expected" + Describe(expected)};
    }
    return std::nullopt;
}

std::optional<Breach> SequenceBreach(const GameView& v) {
    // The counter may run one past the number of frames: with sequenceFrames 1 it can be 0, 1 or
    // 2. When nothing runs it must be back at 0.
    const int most = v.sequenceRunning ? v.sequenceFrames + 1 : 0;
    if (v.frameCounter < 0 || v.frameCounter > most) {
        return Breach{"the frame counter counts the running sequence's frames",
                      "frameCounter=" + std::to_string(v.frameCounter) + " of " + std::to_string(most)};
    }
    return std::nullopt;
}

std::optional<Breach> JournalBreach(const GameView& v) {
    if (!v.journalShown) return std::nullopt;
    const int page = v.journalPage;
    // On page 1 of 3 only the next button may show, on page 3 only the previous one, and a single
    // page has neither. A journal of 0 pages fails on any page.
    if (page < 1 || page > v.journalPages || v.previousShown != (page > 1) || v.nextShown != (page < v.journalPages)) {
        return Breach{"the journal's page is in range, with the buttons that lead on from it",
                      "page " + std::to_string(page) + " of " + std::to_string(v.journalPages) + ", previous " +
                          std::to_string(v.previousShown) + ", next " + std::to_string(v.nextShown)};
    }
    return std::nullopt;
}

}  // namespace

// The name of the picture on show comes from the caller; SceneBreach compares it with the name the
// tables give.
GameView ObserveGame(const Program& program, const RecordingSoundOutput& sound, const std::string& picture) {
    const GameWindow& game = program.game;
    const SceneTables& tables = game.tables();
    GameView v;
    for (const auto& [name, value] : NumberWords(game.StateLine())) {
        if (IsFlagWord(name)) v.flagWords.emplace_back(name, value);
        if (name == "outlines") v.outlines = value;
        if (name == "currentMusic") v.currentMusic = value;
        if (name == "frameCounter") v.frameCounter = static_cast<int>(value);
        if (name == "soundOff") v.soundOff = value != 0;
    }
    const SoundEntry music = LookUpSound(static_cast<std::int16_t>(v.currentMusic));
    // A number that belongs to another player, or has no file, leaves the name empty, which
    // FlagsBreach reports.
    if (music.player == SoundPlayer::Music && music.file) v.currentMusicFile = music.file;
    v.musicPlaying = sound.music;

    v.launcherShown = program.launcher.window.Visible();
    v.gameShown = game.window.Visible();
    v.journalShown = program.journal.window.Visible();

    const OnShow& onShow = game.onShow();
    v.index = onShow.index;
    v.picture = picture;
    v.nodes = tables.nodeTable.size();
    v.entries = tables.dialogueTable.size();
    if (onShow.kind == OnShow::Kind::Node) {
        v.showing = GameView::Showing::Node;
        // An index outside the table leaves tablePicture unset; SceneBreach tests the range first
        // and so reports the index, not the picture.
        if (tables.HasNode(v.index)) v.tablePicture = tables.nodeTable[static_cast<std::size_t>(v.index)].pictureName;
    } else if (onShow.kind == OnShow::Kind::Entry) {
        v.showing = GameView::Showing::Entry;
        if (tables.HasDialogue(v.index)) {
            v.tablePicture = tables.dialogueTable[static_cast<std::size_t>(v.index)].pictureName;
        }
    }
    v.openingOn = game.introPicture().visible;
    v.endPictureOn = game.endPicture().visible || game.gameOverPicture().visible;
    v.conversationOn = game.conversation().speechBox().visible;
    // One visible answer is enough, so a half-hidden conversation still counts as on.
    for (const Control* button : game.conversation().answerButtons()) v.conversationOn |= button->visible;
    v.sequenceRunning = game.sequences().Running();
    if (v.sequenceRunning && tables.HasSequence(game.sequences().sequence())) {
        v.sequenceFrames = tables.animationTable[static_cast<std::size_t>(game.sequences().sequence())].lastFrame + 1;
    }

    for (const Control* label : game.presenter().hotspots()) {
        if (label->visible) v.hotspotsShown.push_back({label->left, label->top, label->width, label->height});
    }
    if (tables.HasNode(v.index) && onShow.kind == OnShow::Kind::Node) {
        const SceneNode& node = tables.nodeTable[static_cast<std::size_t>(v.index)];
        const Control& scene = game.presenter().scenePicture();
        // lastHotspot is an index, not a count, hence the <=. The second test guards against a
        // lastHotspot beyond the rows; the other four columns must be as long as target.
        for (std::size_t i = 0; i <= node.lastHotspot && i < node.target.size(); ++i) {
            // Table places are relative to the scene picture, and kFullSize stands for its whole
            // width or height: with the picture at (10,5) sized 360x288, a full-size row at 0,0
            // becomes (10,5 360x288).
            v.nodeHotspots.push_back({scene.left + node.left[i], scene.top + node.top[i],
                                      node.width[i] == kFullSize ? scene.width : node.width[i],
                                      node.height[i] == kFullSize ? scene.height : node.height[i]});
        }
    }

    v.journalPage = program.journal.currentPage();
    v.journalPages = program.journal.pageCount();
    v.previousShown = program.journal.previousButton().visible;
    v.nextShown = program.journal.nextButton().visible;
    return v;
}

std::optional<Breach> BrokenInvariant(const GameView& v) {
    // Comes before the test for the end, so a file that appears as the program closes is still
    // reported.
    if (!v.newFiles.empty()) return Breach{"no file appears in the working directory", v.newFiles.front()};
    if (v.ended) {
        if (v.endedByLauncher) return std::nullopt;
        return Breach{"the program ends only through the launcher", "it ended on another event"};
    }
    // The order decides which breach is named: a bad node index also upsets the hotspots, so
    // SceneBreach runs first and gives the cause.
    for (auto check : {FlagsBreach, WindowsBreach, SceneBreach, HotspotsBreach, SequenceBreach, JournalBreach}) {
        if (auto breach = check(v)) return breach;
    }
    return std::nullopt;
}

}  // namespace vaskar
