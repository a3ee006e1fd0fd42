// What the game reports as it goes. The headless player prints these as its
// trace; the real game leaves them empty.
#pragma once

#include <functional>
#include <string>

namespace vaskar {

struct GameEvents {
    std::function<void(int node, const std::string& picture)> nodeShown;
    std::function<void(int sequence, int frame, const std::string& picture)> frameShown;
    std::function<void(int entry, const std::string& picture)> dialogueShown;
    std::function<void()> gameOver;
    std::function<void()> theEnd;
    std::function<void(bool shown)> hintsShown;  // the hint key pressed or let go
};

}  // namespace vaskar
