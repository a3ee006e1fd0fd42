// Virtual-key codes, as the windows' key handlers receive them.
#pragma once

namespace vaskar::vk {

constexpr int kEscape = 27;
constexpr int kS = 83;
constexpr int kX = 88;

}  // namespace vaskar::vk
