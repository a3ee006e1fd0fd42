// The registry of windows and timers the backends use to find them.
#include "platform/system.h"

#include <algorithm>

#include "platform/timer.h"
#include "platform/window.h"

namespace vaskar {

void System::Register(Window* window) { windows_.push_back(window); }

void System::Unregister(Window* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void System::Register(Timer* timer) { timers_.push_back(timer); }

void System::Unregister(Timer* timer) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end());
}

Window* System::FindWindow(const std::string& id) const {
    for (Window* w : windows_) {
        if (w->id == id) return w;
    }
    return nullptr;
}

Timer* System::NextTimer() const {
    Timer* next = nullptr;
    for (Timer* t : timers_) {
        if (t->Enabled() && t->Deadline() != kEndOfTime && (!next || t->Deadline() < next->Deadline())) next = t;
    }
    return next;
}

void System::RunDueTimers() {
    // A tick may switch timers on or off, so look again after each one.
    for (;;) {
        if (Quitting()) return;
        Timer* next = NextTimer();
        if (!next || next->Deadline() > NowMs()) return;
        next->Fire();
    }
}

}  // namespace vaskar
