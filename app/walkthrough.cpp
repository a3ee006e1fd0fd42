/*
 * Turns a path found by the world checker into a script of clicks and waits. WalkthroughScript
 * follows the path step by step and lets a ScriptWriter collect the lines. The writer keeps in
 * scene_ where the scene picture lies in the game window, in twips, and works out the clicks on
 * hotspots, map and answers from it. So after a step that changes the picture, Present or InPlace
 * must run before the next of these clicks, or the click is aimed at the old place.
 */
#include "app/walkthrough.h"

#include <limits>
#include <optional>
#include <sstream>

#include "platform/twips.h"

namespace vaskar {

namespace {

constexpr int kGameClientWidth = 9525;  // twips
constexpr int kGameClientHeight = 6300;
constexpr int kHalfPixel = kTwipsPerPixel / 2;  // where a click lands inside its pixel

struct Area {
    int left = 0, top = 0, width = 0, height = 0;
    // Left and top edges belong to the area, right and bottom edges do not, so two areas side by
    // side share no point.
    bool Contains(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};

// The pixel of `target` nearest its middle that lies in the window and
// outside every rectangle of `above`.
std::optional<std::pair<int, int>> ClickPoint(const Area& target, const std::vector<Area>& above) {
    // Stays empty when the target lies outside the window or is wholly covered; the caller has to
    // test for that.
    std::optional<std::pair<int, int>> best;
    long bestDistance = std::numeric_limits<long>::max();
    const int midX = target.left + target.width / 2, midY = target.top + target.height / 2;
    for (int py = 0; py < TwipsToPixels(kGameClientHeight); ++py) {
        const int y = PixelsToTwips(py) + kHalfPixel;
        if (y < target.top || y >= target.top + target.height) continue;
        for (int px = 0; px < TwipsToPixels(kGameClientWidth); ++px) {
            const int x = PixelsToTwips(px) + kHalfPixel;
            if (!target.Contains(x, y)) continue;
            bool covered = false;
            for (const Area& r : above) covered = covered || r.Contains(x, y);
            if (covered) continue;
            // The squared distance orders the points as the true one would, without a root. For a
            // middle inside the window it stays below 9525² + 6300², about 130 million, which fits
            // a 32-bit long.
            const long distance = static_cast<long>(x - midX) * (x - midX) + static_cast<long>(y - midY) * (y - midY);
            // Strictly less: of points equally near, the first one met wins, the topmost and then
            // the leftmost, so the same path gives the same script each time.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = std::pair{px, py};
            }
        }
    }
    return best;
}

class ScriptWriter {
public:
    explicit ScriptWriter(const World& world) : world_(world) {}

    void Line(const std::string& line, const std::string& comment = {}) {
        out_ << line;
        // Pads the line to 28 characters so the comments stand in one column: "wait 5000" has 9
        // and gets 19 blanks. A line of 28 or more gets a single blank.
        if (!comment.empty()) out_ << std::string(line.size() < 28 ? 28 - line.size() : 1, ' ') << "# " << comment;
        out_ << '\n';
    }

    // The scene picture as the presenter places node n of these tables.
    void Present(const SceneTables& tables, int n) {
        const auto size = world_.PictureSize(tables.nodeTable[static_cast<std::size_t>(n)].pictureName);
        // A picture of unknown size keeps the size of the one before it, but is placed anew. A
        // scene of 5400 by 4050 comes to left (9525 - 5400) / 2 = 2062 and top (6300 - 4050) / 2 -
        // 250 = 875.
        scene_.width = size ? PixelsToTwips(size->first) : scene_.width;
        scene_.height = size ? PixelsToTwips(size->second) : scene_.height;
        scene_.left = (kGameClientWidth - scene_.width) / 2;
        scene_.top = (kGameClientHeight - scene_.height) / 2 - 250;
    }
    // A picture shown in place: same corner, its own size.
    void InPlace(const std::string& picture) {
        if (const auto size = world_.PictureSize(picture)) {
            scene_.width = PixelsToTwips(size->first);
            scene_.height = PixelsToTwips(size->second);
        }
    }

    void ClickHotspot(const SceneTables& tables, int n, int i, const std::string& comment) {
        const SceneNode& node = tables.nodeTable[static_cast<std::size_t>(n)];
        std::vector<Area> above;
        // A hotspot with a higher index lies above those with a lower one, so only the later ones
        // can take the click away. lastHotspot is itself a valid index, hence the <=.
        for (int j = i + 1; j <= node.lastHotspot; ++j) above.push_back(Hotspot(node, j));
        Click(Hotspot(node, i), above, comment);
    }
    void ClickMap(const SceneTables& tables, int n, const std::string& comment) {
        const auto size = world_.PictureSize("MAP", "FORM");
        const int width = size ? PixelsToTwips(size->first) : 750, height = size ? PixelsToTwips(size->second) : 570;
        // Centred, 60 twips below the scene: under a scene with top 875 and height 4050 the map's
        // top is 4985. It follows scene_, so it moves with the size of the picture.
        const Area map{(kGameClientWidth - width) / 2, scene_.top + scene_.height + 60, width, height};
        const SceneNode& node = tables.nodeTable[static_cast<std::size_t>(n)];
        // All hotspots of the node count as lying above the map, so the click avoids each one that
        // reaches down over it.
        std::vector<Area> above;
        for (int j = 0; j <= node.lastHotspot; ++j) above.push_back(Hotspot(node, j));
        Click(map, above, comment);
    }
    void ClickAnswer(int i, const std::string& comment) {
        // Rows start 480 twips apart but are 495 high, so neighbours overlap by 15. Aiming at the
        // middle keeps clear of that strip: answer 0 is aimed at 4800 + 247 = 5047, and answer 1
        // starts at 5280.
        Click(Area{scene_.left, 4800 + 480 * i, scene_.width, 495}, {}, comment);
    }

    std::string Text() const { return out_.str(); }

private:
    Area Hotspot(const SceneNode& node, int i) const {
        const auto k = static_cast<std::size_t>(i);
        // Hotspot positions count from the scene's corner, and kFullSize stands for the scene's
        // own width or height, so the result holds only for the current scene_.
        return Area{scene_.left + node.left[k], scene_.top + node.top[k],
                    node.width[k] == kFullSize ? scene_.width : node.width[k],
                    node.height[k] == kFullSize ? scene_.height : node.height[k]};
    }
    void Click(const Area& target, const std::vector<Area>& above, const std::string& comment) {
        const auto point = ClickPoint(target, above);
        if (!point) {
            // Written as a comment, so the script can still be read, but the step is then missing
            // from it.
            Line("# no point of this region can be clicked", comment);
            return;
        }
        Line("click game " + std::to_string(point->first) + " " + std::to_string(point->second), comment);
    }

    const World& world_;
    // Stands only until the first Present, which replaces the corner and, if the picture's size is
    // known, the size.
    Area scene_{2040, 840, 5400, 4050};
    std::ostringstream out_;
};

// The journal window's buttons, at their middles.
constexpr const char* kNextPage = "click journal 698 516";
constexpr const char* kLeaveJournal = "click journal 394 516";

}  // namespace

std::string WalkthroughScript(const World& world, const WorldPath& path, const std::string& title) {
    ScriptWriter script(world);
    script.Line("# " + title + ".");
    script.Line("# Written by vaskar-headless --walkthrough from the world checker's shortest way.");
    script.Line("click launcher 228 172", "play");
    script.Line("wait 5000", "the opening");
    if (const SceneTables* start = world.Tables(world.source().startAge))
        script.Present(*start, world.source().startNode);

    for (const PathStep& p : path) {
        const SceneTables* tables = world.Tables(p.from.age);
        // Without the tables of the age no click can be worked out; the script ends with the steps
        // written so far.
        if (!tables) break;
        const std::string what = Describe(world, p);
        if (p.step.map) {
            script.ClickMap(*tables, p.from.place, what);
        } else if (p.step.answer) {
            script.ClickAnswer(p.step.index, what);
        } else {
            script.ClickHotspot(*tables, p.from.place, p.step.index, what);
        }

        using Kind = Action::Kind;
        const Action& action = p.step.action;
        // The age arrived at, which after a link may differ from the one the click was made in.
        const SceneTables* after = world.Tables(p.step.to.age);
        switch (action.kind) {
        case Kind::Node:
        case Kind::SilentNode:
        case Kind::Link:
            if (after) script.Present(*after, p.step.to.place);
            break;
        case Kind::Sequence: {
            const AnimationSequence& s = tables->animationTable[static_cast<std::size_t>(action.index)];
            // The next click must not come before the sequence is over, so the wait grows with its
            // length: a lastFrame of 5 gives (5 + 2) * 1000 = 7000 ms.
            script.Line("wait " + std::to_string((s.lastFrame + 2) * 1000), "the sequence plays");
            script.Present(*tables, p.step.to.place);
            break;
        }
        case Kind::Dialogue:
            script.InPlace(tables->dialogueTable[static_cast<std::size_t>(action.index)].pictureName);
            break;
        case Kind::Journal:
            // Page 1 is showing when the journal opens, so the count starts at 2: four pages take
            // three clicks, a single page none.
            for (int page = 2; page <= world.JournalPages(action.index); ++page) script.Line(kNextPage, "next page");
            script.Line(kLeaveJournal, "back to the game");
            break;
        // The other kinds leave scene_ alone, so a new kind that changes the picture needs a case
        // of its own above.
        default:
            break;
        }
        if (p.step.ending == Ending::TheEnd || p.step.ending == Ending::GameOverInConversation ||
            p.step.ending == Ending::GameOverByBook) {
            script.Line("dump");
            script.Line("click game 317 210", "the ending's picture: the credits");
            const SceneTables& credits = world.CreditsTables();
            for (int page = 0; page < static_cast<int>(credits.nodeTable.size()); ++page) {
                // Each page is placed before its click, because hotspot 0 is found relative to
                // that page's picture.
                script.Present(credits, page);
                script.ClickHotspot(credits, page, 0, "credits page " + std::to_string(page + 1));
            }
            script.Line("dump");
            script.Line("close launcher", "the end of the program");
        }
    }
    return script.Text();
}

}  // namespace vaskar
