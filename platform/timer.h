// A timer whose ticks run on the user-interface thread, between other events.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vaskar {

class System;

class Timer {
public:
    Timer(System& system, int intervalMs);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::function<void()> onTick;

    // Switching on starts a fresh interval; switching off cancels the next tick.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    int Interval() const { return interval_; }

    // Called by the system when the tick is due. The next deadline is one
    // interval on; if that has already passed (the tick came late, after a
    // blocking message box, say), it is the first tick after now in the same
    // rhythm: missed ticks are skipped, not fired in a burst.
    void Fire();
    std::uint64_t Deadline() const { return deadline_; }

private:
    std::uint64_t Step() const { return interval_ > 0 ? static_cast<std::uint64_t>(interval_) : 1; }

    System& system_;
    int interval_;
    bool enabled_ = false;
    std::uint64_t deadline_ = 0;
};

}  // namespace vaskar
