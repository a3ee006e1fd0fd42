// The state one game keeps across its ages: the puzzle flags and the two
// small pictures under the scene. A new game starts with all of it off.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vaskar {

enum class Flag : std::uint8_t {
    GaelinSphereOpen,   // the monitor in the Gaelin study opens the sphere
    CissarSafeOpen,     // the keypad of the Cissar room opens the safe
    TaigaStaffGlowing,  // the staff in the Taiga machine glows
    AlevWrenchOut,      // the wrench is out of the Alev gear: the ship sails
    HasKey,             // the player holds the key
    FinalJournalRead,   // the sixth journal has been opened
    MapShown,           // the small map lies under the scene
    KeyShown,           // the small key lies under the scene
};

// Every flag once, in the order the state line shows them. `dumpName` is
// the flag's word on that line (empty for the two pictures, which it does
// not show); a puzzle flag is one the line shows. `clickable` says whether
// the flag changes what a player can click.
struct FlagInfo {
    Flag flag;
    std::string_view dumpName;
    bool clickable;
};

constexpr std::array<FlagInfo, 8> kFlags{{
    {Flag::GaelinSphereOpen, "gaelinSwitch", true},
    {Flag::CissarSafeOpen, "cissarSwitch", true},
    {Flag::TaigaStaffGlowing, "taigaSwitch", true},
    {Flag::AlevWrenchOut, "alevSwitch", true},
    {Flag::HasKey, "hasKey", true},
    {Flag::FinalJournalRead, "finalJournalRead", true},
    {Flag::MapShown, "", true},  // the map is a click of its own
    {Flag::KeyShown, "", false},
}};

constexpr bool IsPuzzleFlag(const FlagInfo& info) { return !info.dumpName.empty(); }

// Flags written as 0 (off) or -1 (on), as the state line shows them.
constexpr std::int16_t kTrue = -1;
constexpr std::int16_t kFalse = 0;

class GameState {
public:
    bool operator[](Flag flag) const { return bits_[Bit(flag)]; }
    void Set(Flag flag, bool on = true) { bits_[Bit(flag)] = on; }
    void Clear(Flag flag) { bits_[Bit(flag)] = false; }
    void Toggle(Flag flag) { bits_.flip(Bit(flag)); }
    void Reset() { bits_.reset(); }
    // The flag as the state line writes it: -1 on, 0 off.
    std::int16_t Word(Flag flag) const { return (*this)[flag] ? kTrue : kFalse; }

    bool operator==(const GameState&) const = default;

private:
    static std::size_t Bit(Flag flag) { return static_cast<std::size_t>(flag); }
    std::bitset<kFlags.size()> bits_;
};

}  // namespace vaskar
