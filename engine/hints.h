// What each hotspot of a scene is, for the hint key and the pointers: a way
// with the direction it takes the player, or a thing with the pixels it
// covers in the picture. The table is written by the scene renderer from
// the art's labels (art/<age>/scenes.txt) and packed as the text TEXT/HINTS.
//
//     PICTURE way INDEX DIRECTION
//     PICTURE way to CODE DIRECTION
//     PICTURE object INDEX THING [Y,X,LENGTH ...]
//     PICTURE object to CODE THING [Y,X,LENGTH ...]
//
// A hotspot is named by its index in the node's row or, for a picture that
// several nodes show with their hotspots in other orders, by its target
// code; the index is looked up first. An object's runs are the rows of its
// pixels in the picture (row Y, from column X, LENGTH pixels).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace vaskar {

enum class WayDirection { Left, Right, Forward, Back, Up, Down };

constexpr WayDirection kWayDirections[] = {WayDirection::Left, WayDirection::Right, WayDirection::Forward,
                                           WayDirection::Back, WayDirection::Up,    WayDirection::Down};

// "left", "right", "forward", "back", "up", "down".
std::string_view WayWord(WayDirection direction);
std::optional<WayDirection> WayFromWord(std::string_view word);

struct PixelRun {
    int y = 0, x = 0, length = 0;
};

struct HotspotHint {
    enum class Kind { Way, Thing };
    Kind kind = Kind::Way;
    WayDirection direction = WayDirection::Forward;  // ways
    std::string thing;                               // things
    std::vector<PixelRun> pixels;                    // things: where the picture shows it
};

class HintTable {
public:
    // Reads the table's text; a line it cannot read is left out and counted.
    static HintTable Parse(std::string_view text);

    // The hint for hotspot `index` of a node showing `picture` (any case),
    // whose target is `target`, or nullptr when the table has none.
    const HotspotHint* Find(const std::string& picture, int index, std::int16_t target) const;

    bool Empty() const { return hints_.empty(); }
    int linesLeftOut() const { return linesLeftOut_; }

private:
    struct Key {
        std::string picture;  // capitals
        bool byTarget = false;
        int number = 0;
        // Spelt out: the browser build's standard library (libc++ 14) has
        // no three-way comparison of strings to default one from.
        bool operator<(const Key& other) const {
            return std::tie(picture, byTarget, number) < std::tie(other.picture, other.byTarget, other.number);
        }
    };
    std::map<Key, HotspotHint> hints_;
    int linesLeftOut_ = 0;
};

// A hint table read when it is first asked for: the launcher comes up
// without paying for the game's hints.
class LazyHintTable {
public:
    explicit LazyHintTable(std::function<HintTable()> read) : read_(std::move(read)) {}

    const HintTable& Get() const {
        if (!table_) table_ = read_();
        return *table_;
    }

private:
    std::function<HintTable()> read_;
    mutable std::optional<HintTable> table_;
};

}  // namespace vaskar
