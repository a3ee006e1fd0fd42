// Virtual-key codes, as the windows' key handlers receive them, and the names
// the headless player's scripts give keys by.
#pragma once

#include <optional>
#include <string_view>

namespace vaskar::vk {

constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int k0 = 48;  // the digits follow in order, up to 57
constexpr int kA = 65;  // the letters follow in order, up to 90
constexpr int kH = 72;
constexpr int kP = 80;
constexpr int kS = 83;
constexpr int kX = 88;
constexpr int kZ = 90;
constexpr int kF1 = 112;  // F1 to F12 follow in order

}  // namespace vaskar::vk

namespace vaskar {

// A key named in a script: one letter in either case (the capital's code),
// "Escape", or a decimal code from 0 to 255. Anything else gives nothing.
std::optional<int> KeyFromName(std::string_view name);

}  // namespace vaskar
