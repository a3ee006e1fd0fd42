/*
 * Reads the hint table from text and looks up the hint for a hotspot. Parse splits each line into
 * words, checks them, and files the hint under the picture's name and either a hotspot index or,
 * after the word "to", a target code. Find asks for the same keys, with names in capitals on both
 * sides so that letter case does not matter.
 */
#include "engine/hints.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vaskar {

namespace {

// Indexed by the enum value of WayDirection, so the two orders must agree.
constexpr std::string_view kWords[] = {"left", "right", "forward", "back", "up", "down"};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks add no empty word, which lets Parse take the first character of
        // words[0].
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number that fits an int: "-3" passes, while "12a", "+3" and an
// overflowing value give nothing.
std::optional<int> Number(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

// "Y,X,LENGTH"
std::optional<PixelRun> Run(std::string_view word) {
    PixelRun run;
    int* parts[] = {&run.y, &run.x, &run.length};
    for (int i = 0; i < 3; ++i) {
        // The last part takes all that remains, so a fourth value as in "4,10,6,1" fails as a
        // number.
        const std::size_t comma = i < 2 ? word.find(',') : word.size();
        if (comma == std::string_view::npos) return std::nullopt;
        const auto value = Number(word.substr(0, comma));
        if (!value || *value < 0) return std::nullopt;
        *parts[i] = *value;
        // After the last part comma + 1 lies past the end, hence the limit.
        word.remove_prefix(std::min(word.size(), comma + 1));
    }
    return run;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

}  // namespace

std::string_view WayWord(WayDirection direction) { return kWords[static_cast<int>(direction)]; }

std::optional<WayDirection> WayFromWord(std::string_view word) {
    for (WayDirection direction : kWayDirections) {
        if (WayWord(direction) == word) return direction;
    }
    return std::nullopt;
}

// "hall way 2 left" is filed under HALL and index 2; "hall object to 5 lamp 4,10,6" under HALL and
// target 5, with one run of pixels. Blank lines and those starting with # are passed over
// uncounted.
HintTable HintTable::Parse(std::string_view text) {
    HintTable table;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const auto words = Words(line);
        if (words.empty() || words[0].front() == '#') continue;

        // PICTURE KIND [to] NUMBER ...
        const bool byTarget = words.size() > 2 && words[2] == "to";
        const std::size_t at = byTarget ? 3 : 2;
        const bool way = words.size() > 1 && words[1] == "way";
        const bool object = words.size() > 1 && words[1] == "object";
        const auto number = words.size() > at ? Number(words[at]) : std::nullopt;
        HotspotHint hint;
        // A way takes exactly one word after the number; an object needs a name, and its runs may
        // be missing.
        bool good = number && (way ? words.size() == at + 2 : object && words.size() >= at + 2);
        if (good && way) {
            const auto direction = WayFromWord(words[at + 1]);
            good = direction.has_value();
            if (good) hint.direction = *direction;
        } else if (good) {
            hint.kind = HotspotHint::Kind::Thing;
            hint.thing = std::string(words[at + 1]);
            for (std::size_t i = at + 2; i < words.size() && good; ++i) {
                const auto run = Run(words[i]);
                good = run.has_value();
                if (good) hint.pixels.push_back(*run);
            }
        }
        // Of two lines with the same key the first stays and the later one is counted as left out,
        // like a malformed line.
        if (!good || !table.hints_.emplace(Key{Upper(words[0]), byTarget, *number}, std::move(hint)).second) {
            ++table.linesLeftOut_;
        }
    }
    return table;
}

const HotspotHint* HintTable::Find(const std::string& picture, int index, std::int16_t target) const {
    const std::string name = Upper(picture);
    // A hint for the hotspot's index wins over one for its target. The pointer returned leads into
    // the table and must not outlive it.
    for (const Key& key : {Key{name, false, index}, Key{name, true, target}}) {
        const auto found = hints_.find(key);
        if (found != hints_.end()) return &found->second;
    }
    return nullptr;
}

}  // namespace vaskar
