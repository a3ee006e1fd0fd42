/*
 * Reads the numbered sound list and writes it out again as C++ source. ParseSoundList checks each
 * line and stops with a ParseError at the first bad one; the resulting vector has each sound at
 * the index equal to its number. EngineSoundRows turns that vector into table rows and
 * EngineSoundNames into constants holding the same numbers, so both must be given the same list.
 */
#include "tools/common/sound_list.h"

#include <charconv>
#include <set>

#include "tools/common/source_lines.h"

namespace vaskar::tools {

namespace {

// Leaves player untouched when the word is unknown.
bool ParsePlayer(std::string_view word, SoundPlayer& player) {
    if (word == "music") {
        player = SoundPlayer::Music;
    } else if (word == "effect") {
        player = SoundPlayer::Effect;
    } else if (word == "none") {
        player = SoundPlayer::None;
    } else {
        return false;
    }
    return true;
}

// A name the game can look up under Sound/: letters, digits, '.', '_' and
// '-', not starting with '.' or '-'.
bool IsPlainFileName(std::string_view name) {
    // Slashes, quotes and backslashes are not allowed, so an accepted name stays directly under
    // Sound/ and fits into the string literal of EngineSoundRows without escaping.
    if (name.empty() || name.size() > 64 || name.front() == '.' || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != '_' && c != '-') {
            return false;
        }
    }
    return true;
}

// A constant's name after kSound: a capital, then letters and digits.
bool IsConstantName(std::string_view name) {
    // The name is appended to kSound in generated code, so only characters valid in an identifier
    // pass; '_' is refused as well.
    if (name.empty() || name.size() > 40 || name.front() < 'A' || name.front() > 'Z') {
        return false;
    }
    for (const char c : name) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<ListedSound> ParseSoundList(std::string_view content, const std::string& source) {
    std::vector<ListedSound> sounds;
    std::set<std::string, std::less<>> names;
    std::set<std::string, std::less<>> constants;
    for (const auto& [number, text] : SplitSourceLines(content)) {
        // Cuts a comment from '#' to the end of the line. Without a '#' find returns npos and
        // substr keeps the whole line.
        const std::string_view line = Trim(std::string_view(text).substr(0, text.find('#')));
        if (line.empty()) {
            continue;
        }
        const auto words = SplitWords(line);
        if (words.size() != 3 && words.size() != 4) {
            throw ParseError(source, number,
                             "expected 'NUMBER PLAYER FILE [NAME]', found " + std::to_string(words.size()) + " fields");
        }
        ListedSound sound;
        sound.line = number;
        const auto [end, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), sound.number);
        // Both tests are needed: ec catches text that is no number or too large, and end catches
        // trailing characters as in "3a".
        if (ec != std::errc() || end != words[0].data() + words[0].size()) {
            throw ParseError(source, number, "'" + std::string(words[0]) + "' is not a number");
        }
        // The number must equal the count of sounds so far, so the third sound must be 2. This
        // also rules out gaps, repeats and negative numbers.
        if (sound.number != static_cast<int>(sounds.size())) {
            throw ParseError(source, number,
                             "expected number " + std::to_string(sounds.size()) + " (the numbers run in order from 0)");
        }
        if (!ParsePlayer(words[1], sound.player)) {
            throw ParseError(source, number, "player '" + std::string(words[1]) + "' is not music, effect or none");
        }
        if (sound.player == SoundPlayer::None) {
            // The '-' keeps the field count constant. It is not added to names, so many sounds may
            // have no file, and their fileName stays empty.
            if (words[2] != "-") {
                throw ParseError(source, number, "a sound with player none has no file: write '-'");
            }
        } else {
            if (!IsPlainFileName(words[2])) {
                throw ParseError(source, number, "'" + std::string(words[2]) + "' is not a plain file name");
            }
            // insert reports false if the name is already there. Upper and lower case count as
            // different names.
            if (!names.insert(std::string(words[2])).second) {
                throw ParseError(source, number, std::string(words[2]) + " is listed twice");
            }
            sound.fileName = words[2];
        }
        if (words.size() == 4) {
            if (!IsConstantName(words[3])) {
                throw ParseError(
                    source, number,
                    "'" + std::string(words[3]) + "' is not a constant's name (a capital, letters, digits)");
            }
            // A repeated name would make EngineSoundNames define the same constant twice.
            if (!constants.insert(std::string(words[3])).second) {
                throw ParseError(source, number, "the name " + std::string(words[3]) + " is given twice");
            }
            sound.name = words[3];
        }
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

std::vector<ListedSound> ReadSoundList(const std::filesystem::path& path) {
    return ParseSoundList(ReadTextFile(path), path.string());
}

// Rows carry their number only as a comment; their position gives the index, so the order of
// sounds must be kept. Number 2, an effect with file door.wav, becomes the row
// {SoundPlayer::Effect, "Sound/door.wav"} after the comment with the 2.
std::string EngineSoundRows(const std::vector<ListedSound>& sounds) {
    std::string rows = "// Written by soundtable from resources/sounds.txt.\n";
    for (const ListedSound& sound : sounds) {
        rows += "    /* " + std::to_string(sound.number) + " */ ";
        if (sound.player == SoundPlayer::None) {
            rows += "{SoundPlayer::None, nullptr},\n";
        } else {
            const char* player = sound.player == SoundPlayer::Music ? "Music" : "Effect";
            rows += std::string("{SoundPlayer::") + player + ", \"Sound/" + sound.fileName + "\"},\n";
        }
    }
    return rows;
}

// Sounds without a name are skipped, which leaves the other numbers unchanged. Number 2 with the
// name Door gives "constexpr std::int16_t kSoundDoor = 2;".
std::string EngineSoundNames(const std::vector<ListedSound>& sounds) {
    std::string names = "// Written by soundtable from resources/sounds.txt.\n";
    for (const ListedSound& sound : sounds) {
        if (!sound.name.empty()) {
            names += "constexpr std::int16_t kSound" + sound.name + " = " + std::to_string(sound.number) + ";\n";
        }
    }
    return names;
}

}  // namespace vaskar::tools
