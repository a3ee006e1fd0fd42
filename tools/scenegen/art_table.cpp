/*
 * Reads the art tables into SceneRow values and rejects malformed ones with the file and line.
 * ParseSceneTable makes a RowParser for each line in use: an unindented line goes to head and
 * starts a row, an indented one goes to detail and extends the last row. ReadArt does this for
 * every age directory that has a table, then checks what a single line can't show, namely unique
 * names and pairs that exist.
 */
#include "tools/scenegen/art_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "tools/common/source_lines.h"

namespace vaskar::scenegen {

namespace fs = std::filesystem;
using tools::ParseError;

// Searches all labels by index before trying any by target. With `way to 7 left` and `way 2
// right`, hotspot 2 leading to 7 is right, and hotspot 3 leading to 7 is left. The pointer refers
// into `labels`, so it lasts only until that vector changes.
const HotspotLabel* SceneRow::Label(int index, int target) const {
    for (const bool byTarget : {false, true}) {
        const int key = byTarget ? target : index;
        const auto found = std::find_if(labels.begin(), labels.end(), [&](const HotspotLabel& l) {
            return l.byTarget == byTarget && l.index == key;
        });
        if (found != labels.end()) {
            return &*found;
        }
    }
    return nullptr;
}

namespace {

bool IsName(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Parses the words of one line. It keeps a reference to the source name, which must outlive it,
// and each error goes through fail so that it carries the line number.
class RowParser {
public:
    RowParser(const std::string& source, int line) : source_(source), line_(line) {}

    [[noreturn]] void fail(const std::string& message) const { throw ParseError(source_, line_, message); }

    double number(std::string_view word) const {
        double value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first character it can't use, so the end is checked too;
        // otherwise `1.5x` would pass as 1.5.
        if (error != std::errc() || end != word.data() + word.size()) {
            fail("not a number: '" + std::string(word) + "'");
        }
        return value;
    }

    int index(std::string_view word) const {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > 9) {
            fail("not a hotspot index 0..9: '" + std::string(word) + "'");
        }
        return value;
    }

    int code(std::string_view word) const {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // Target codes are held to the signed 16-bit range: 32767 passes and 32768 fails.
        if (error != std::errc() || end != word.data() + word.size() || value < -32768 || value > 32767) {
            fail("not a target code: '" + std::string(word) + "'");
        }
        return value;
    }

    // Reads a picture's own line. After the name, the settings may come in any order, and a
    // repeated camera, look or angle replaces the earlier one.
    SceneRow head(const std::vector<std::string_view>& words, const fs::path& ageDir) const {
        SceneRow row;
        row.picture = std::string(words[0]);
        if (!IsName(row.picture) ||
            std::any_of(row.picture.begin(), row.picture.end(), [](unsigned char c) { return std::islower(c); })) {
            fail("a picture is named in capitals, digits and '_': '" + row.picture + "'");
        }
        row.source = source_ + ":" + std::to_string(line_);
        row.ageDir = ageDir;
        bool camera = false, look = false;
        for (std::size_t i = 1; i < words.size(); ++i) {
            const std::string_view word = words[i];
            if (word == "camera" || word == "look") {
                // The last of the three numbers is words[i + 3], so that index must exist: in
                // `HALL camera 1 2 3` there are five words, i is 1 and the last index is 4.
                if (i + 3 >= words.size()) {
                    fail("'" + std::string(word) + "' takes three numbers");
                }
                Vector3 v{number(words[i + 1]), number(words[i + 2]), number(words[i + 3])};
                (word == "camera" ? row.camera : row.look) = v;
                (word == "camera" ? camera : look) = true;
                // Steps over the three numbers; the loop's own increment then moves to the next
                // keyword.
                i += 3;
            } else if (word == "angle") {
                if (i + 1 >= words.size()) {
                    fail("'angle' takes a number");
                }
                row.angle = number(words[++i]);
                if (row.angle <= 0 || row.angle >= 180) {
                    fail("the angle lies between 0 and 180 degrees");
                }
            } else if (const auto eq = word.find('='); eq != std::string_view::npos) {
                const auto name = word.substr(0, eq);
                const auto value = word.substr(eq + 1);
                if (!IsName(name) || value.empty()) {
                    fail("expected NAME=VALUE: '" + std::string(word) + "'");
                }
                // Called only to reject a value that isn't a number. The row keeps the text as
                // written, so no digits are lost by converting it.
                number(value);
                row.state.emplace_back(name, value);
            } else {
                fail("unknown word '" + std::string(word) + "'");
            }
        }
        // Flags are needed because the default point, 0 0 0, is also a valid one to give.
        if (!camera || !look) {
            fail("a row needs its camera and look points");
        }
        // Equal points would leave no viewing direction.
        if (row.camera == row.look) {
            fail("the camera looks at its own place");
        }
        return row;
    }

    // Adds one indented line to the row. The text must be trimmed and hold at least one word, as
    // words[0] is read unchecked.
    void detail(SceneRow& row, std::string_view text) const {
        const auto words = tools::SplitWords(text);
        const std::string_view kind = words[0];
        if (kind == "pov") {
            // The rest is taken from the raw text and not from the split words, which keeps its
            // inner spacing.
            row.pov.emplace_back(tools::Trim(text.substr(text.find("pov") + 3)));
        } else if (kind == "way") {
            const bool byTarget = words.size() > 1 && words[1] == "to";
            const std::size_t first = byTarget ? 2 : 1;
            // What follows must be whole pairs: `way 0 left 1 right` leaves four words after the
            // first, and `way to 12 up` leaves two after `to`.
            if (words.size() <= first || (words.size() - first) % 2 != 0) {
                fail(
                    "'way' names one or more hotspot indices, or 'to' and target codes, each followed by "
                    "its direction (left, right, forward, back, up, down)");
            }
            for (std::size_t i = first; i < words.size(); i += 2) {
                const auto direction = WayFromWord(words[i + 1]);
                if (!direction) {
                    fail("not a direction: '" + std::string(words[i + 1]) + "' (left, right, forward, back, up, down)");
                }
                HotspotLabel label{byTarget ? code(words[i]) : index(words[i]), byTarget, HotspotRole::Way, {}};
                label.direction = *direction;
                add(row, std::move(label));
            }
        } else if (kind == "object") {
            const bool byTarget = words.size() > 1 && words[1] == "to";
            const std::size_t at = byTarget ? 2 : 1;
            // Unlike `way`, an object line takes exactly one hotspot or code and one thing.
            if (words.size() != at + 2 || !IsName(words[at + 1])) {
                fail("expected 'object INDEX THING' or 'object to CODE THING'");
            }
            add(row, HotspotLabel{byTarget ? code(words[at]) : index(words[at]), byTarget, HotspotRole::Object,
                                  std::string(words[at + 1])});
        } else if (kind == "moves") {
            if (words.size() != 2 || !IsName(words[1])) {
                fail("expected 'moves THING'");
            }
            row.moves.emplace_back(words[1]);
        } else if (kind == "pair") {
            if (words.size() != 2 || !IsName(words[1]) || !row.pair.empty()) {
                fail("expected one 'pair PICTURE'");
            }
            row.pair = std::string(words[1]);
        } else {
            fail("expected way, object, moves, pair or pov: '" + std::string(kind) + "'");
        }
    }

private:
    void add(SceneRow& row, HotspotLabel label) const {
        // An index and a target code with the same number are different keys, so `way 3 left` and
        // `way to 3 up` can stand together. Earlier lines of the row count as well.
        const bool twice = std::any_of(row.labels.begin(), row.labels.end(), [&](const HotspotLabel& l) {
            return l.byTarget == label.byTarget && l.index == label.index;
        });
        if (twice) {
            fail((label.byTarget ? "the hotspots to " : "hotspot ") + std::to_string(label.index) +
                 " are labelled twice");
        }
        row.labels.push_back(std::move(label));
    }

    const std::string& source_;
    int line_;
};

}  // namespace

std::vector<SceneRow> ParseSceneTable(std::string_view text, const std::string& source, const fs::path& ageDir) {
    std::vector<SceneRow> rows;
    for (const auto& line : tools::SplitSourceLines(text)) {
        // Skipped before the indentation test, so an indented comment may come before the first
        // row, and front() isn't asked of an empty line.
        if (tools::IsBlankOrComment(line.text)) {
            continue;
        }
        const RowParser parser(source, line.number);
        const bool indented = line.text.front() == ' ' || line.text.front() == '\t';
        if (!indented) {
            rows.push_back(parser.head(tools::SplitWords(line.text), ageDir));
        } else if (rows.empty()) {
            parser.fail("an indented line belongs under a picture's row");
        } else {
            parser.detail(rows.back(), tools::Trim(line.text));
        }
    }
    return rows;
}

std::vector<SceneRow> ReadArt(const fs::path& artDir) {
    std::vector<fs::path> ages;
    for (const auto& entry : fs::directory_iterator(artDir)) {
        if (entry.is_directory() && fs::exists(entry.path() / "scenes.txt")) {
            ages.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; sorting makes the result and the first error
    // reported repeatable.
    std::sort(ages.begin(), ages.end());
    std::vector<SceneRow> all;
    std::set<std::string> names;
    for (const auto& age : ages) {
        const auto file = age / "scenes.txt";
        for (auto& row : ParseSceneTable(tools::ReadTextFile(file), file.string(), age)) {
            // The name is recorded before the row is moved from. The set spans all ages, so two
            // ages can't both describe one picture.
            if (!names.insert(row.picture).second) {
                throw std::runtime_error(row.source + ": " + row.picture + " has a row already");
            }
            all.push_back(std::move(row));
        }
    }
    // Pairs wait until every table is read, because the partner may be in a later row or another
    // age. The partner need not name this row in return.
    for (const auto& row : all) {
        if (!row.pair.empty() && !names.contains(row.pair)) {
            throw std::runtime_error(row.source + ": the pair " + row.pair + " has no row");
        }
        if (!row.pair.empty() && row.moves.empty()) {
            throw std::runtime_error(row.source + ": a pair says what it moves");
        }
    }
    return all;
}

}  // namespace vaskar::scenegen
