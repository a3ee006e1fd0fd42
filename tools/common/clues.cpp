/*
 * Picks puzzle readings out of clue sentences with regular expressions. The functions are
 * independent and keep no state; wording that does not match is passed over, not reported.
 */
#include "tools/common/clues.h"

#include <regex>
#include <sstream>

namespace vaskar::tools {

std::vector<KeypadKey> KeypadKeys(std::string_view clue) {
    const std::string text(clue);
    const std::regex key(R"(row ([1-4]) (left|right))");
    std::vector<KeypadKey> keys;
    // Visits the matches from left to right, so the keys keep the order of the sentence.
    for (std::sregex_iterator m(text.begin(), text.end(), key), end; m != end; ++m) {
        keys.push_back({std::stoi((*m)[1]), (*m)[2] == "right"});
    }
    return keys;
}

std::optional<GaugeSetting> GaugeSettingOf(std::string_view clue) {
    const std::string text(clue);
    std::smatch green, blue;
    if (!std::regex_search(text, green, std::regex(R"(green pointer at ([abc]))")) ||
        !std::regex_search(text, blue, std::regex(R"(blue pointer at ([abc]))"))) {
        return std::nullopt;
    }
    return GaugeSetting{green.str(1)[0], blue.str(1)[0]};
}

std::vector<std::string> LockSigns(std::string_view clue) {
    std::vector<std::string> signs;
    // Only a full stop at the very end is dropped; the names are then split at commas, with
    // leading blanks skipped by std::ws.
    std::istringstream in(std::regex_replace(std::string(clue), std::regex(R"(\.$)"), ""));
    for (std::string name; std::getline(in >> std::ws, name, ',');) {
        signs.push_back(std::regex_replace(name, std::regex(R"(^an? )"), ""));
    }
    return signs;
}

std::map<std::string, int> LockPanelButtons(std::string_view description) {
    const std::string text(description);
    // The name is matched lazily and ends at the first comma, semicolon or end of text, so "1 a
    // filled circle, 2 ..." yields "filled circle".
    const std::regex button(R"((\d) (?:an? )?([a-z ]+?)(?:[,;]|$))");
    std::map<std::string, int> buttons;
    for (std::sregex_iterator m(text.begin(), text.end(), button), end; m != end; ++m) {
        buttons[(*m)[2]] = std::stoi((*m)[1]);
    }
    return buttons;
}

}  // namespace vaskar::tools
