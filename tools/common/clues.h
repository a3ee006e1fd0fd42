// The clues the journals give to three puzzles, read from the words of a
// "clue:" line. The journal pages' sketches are drawn from these readings,
// and the clue checks play the same readings in the game, so a sketch and
// the puzzle it hints at cannot disagree.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vaskar::tools {

// cissar-keypad: the keys in order, each "row R left|right", rows 1 to 4
// from the top. Empty if the clue names no key.
struct KeypadKey {
    int row = 0;  // 1 to 4
    bool right = false;
    friend bool operator==(const KeypadKey&, const KeypadKey&) = default;
};
std::vector<KeypadKey> KeypadKeys(std::string_view clue);

// taiga-gauges: "green pointer at M" and "blue pointer at M", each mark
// 'a' (top), 'b' (middle) or 'c' (bottom). Nothing unless both are named.
struct GaugeSetting {
    char green = 0;
    char blue = 0;
    friend bool operator==(const GaugeSetting&, const GaugeSetting&) = default;
};
std::optional<GaugeSetting> GaugeSettingOf(std::string_view clue);

// storeroom-lock: the signs in the order they are pressed, as the clue
// names them, without "a"/"an" and the closing full stop ("filled circle").
std::vector<std::string> LockSigns(std::string_view clue);

// The Storeroom door's buttons, numbered from the left, as the catalogue
// line of its panel names them: "1 a filled circle, 2 a circle with a
// notch, ..." gives {"filled circle", 1}, {"circle with a notch", 2}, ...
std::map<std::string, int> LockPanelButtons(std::string_view description);

}  // namespace vaskar::tools
