// The world of the current age as data: scenes (nodes) with their hotspots,
// timed picture sequences and conversation entries. Age builders fill the
// tables; everything else only reads them.
//
// Counts are kept as the index of the last entry in use (0 means one entry).
// Hotspot places and sizes are in twips from the scene picture's top-left
// corner; a width or height of kFullSize stands for the picture's own.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vaskar {

constexpr int kMaxHotspots = 10;
constexpr int kMaxFrames = 10;
constexpr int kMaxAnswers = 3;
constexpr std::int16_t kFullSize = 9999;

struct SceneNode {
    std::uint8_t lastHotspot = 0;
    std::string pictureName;
    std::array<std::int16_t, kMaxHotspots> target{};
    std::array<std::int16_t, kMaxHotspots> left{};
    std::array<std::int16_t, kMaxHotspots> top{};
    std::array<std::int16_t, kMaxHotspots> width{};
    std::array<std::int16_t, kMaxHotspots> height{};
    std::int16_t soundNumber = 0;
    // The picture's size in pixels as the age's table gives it (0: unsaid),
    // for the world checker; the presenter takes the picture's own size.
    std::int16_t pictureWidth = 0;
    std::int16_t pictureHeight = 0;
};

struct AnimationSequence {
    std::uint8_t lastFrame = 0;
    std::array<std::int16_t, kMaxFrames> frameSound{};
    std::array<std::string, kMaxFrames> framePicture;
    std::int16_t nextNode = 0;
};

struct DialogueEntry {
    std::uint8_t lastAnswer = 0;
    std::string pictureName;
    std::string text;
    std::array<std::string, kMaxAnswers> answerPicture;
    std::array<std::int16_t, kMaxAnswers> answerTarget{};
};

// The tables of the current age. Each builder replaces the tables it owns
// and leaves the others as the previous age left them.
struct SceneTables {
    std::vector<SceneNode> nodeTable;
    std::vector<AnimationSequence> animationTable;
    std::vector<DialogueEntry> dialogueTable;
    std::string agePrefix;  // empty until the first builder runs
    // Hotspots, frames or answers a builder gave beyond a record's room and
    // that were left out; the world checker reports them.
    int rowsDropped = 0;

    bool HasNode(int n) const { return InRange(n, nodeTable.size()); }
    bool HasSequence(int s) const { return InRange(s, animationTable.size()); }
    bool HasDialogue(int d) const { return InRange(d, dialogueTable.size()); }

private:
    static bool InRange(int i, std::size_t size) { return i >= 0 && static_cast<std::size_t>(i) < size; }
};

// An age builder: fills the tables it owns and presents nothing.
using TableBuilder = std::function<void(SceneTables&)>;

}  // namespace vaskar
