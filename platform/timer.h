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

    std::string Tag;
    std::function<void()> onTick;

    // Switching on starts a fresh interval; switching off cancels the next tick.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    int Interval() const { return interval_; }

    // Called by the system when the tick is due.
    void Fire();
    std::uint64_t Deadline() const { return deadline_; }

private:
    System& system_;
    int interval_;
    bool enabled_ = false;
    std::uint64_t deadline_ = 0;
};

}  // namespace vaskar
