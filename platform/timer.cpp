/*
 * Keeps a timer's deadline on a fixed rhythm and has the timer registered with its system for as
 * long as it exists.
 */
#include "platform/timer.h"

#include "platform/system.h"

namespace vaskar {

Timer::Timer(System& system, int intervalMs) : system_(system), interval_(intervalMs) { system_.Register(this); }

Timer::~Timer() { system_.Unregister(this); }

void Timer::SetEnabled(bool on) {
    enabled_ = on;
    if (on) deadline_ = System::Later(system_.NowMs(), Step());
}

void Timer::Fire() {
    if (!enabled_) return;
    const std::uint64_t now = system_.NowMs();
    deadline_ = System::Later(deadline_, Step());
    if (deadline_ <= now) {
        // With a step of 100, a deadline moved on to 200 and a clock at 450, missed is 3 and the
        // deadline becomes 500.
        const std::uint64_t missed = (now - deadline_) / Step() + 1;
        deadline_ =
            missed > (System::kEndOfTime - deadline_) / Step() ? System::kEndOfTime : deadline_ + missed * Step();
    }
    if (onTick) {
        auto handler = onTick;
        handler();
    }
}

}  // namespace vaskar
