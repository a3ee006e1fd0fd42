/*
 * Keeps a record of what a display would show and runs timers against a clock that stands still
 * between calls.
 */
#include "platform/headless/headless_system.h"

#include "platform/timer.h"
#include "platform/window.h"

namespace vaskar {

HeadlessSystem::HeadlessSystem(ScreenSize screen) : screen_(screen) {}

void HeadlessSystem::Emit(const std::string& line) {
    if (trace) trace(line);
}

void HeadlessSystem::MessageBox(const std::string& text, const std::string&) {
    messages_.push_back(text);
    Emit("message " + text);
}

void HeadlessSystem::OpenUrl(const std::string& address) {
    urls_.push_back(address);
    Emit("url " + address);
}

void HeadlessSystem::Quit() {
    if (quitting_) return;
    quitting_ = true;
    Emit("exit");
}

void HeadlessSystem::WindowShown(Window& window) { Emit("shown " + window.id); }

void HeadlessSystem::WindowHidden(Window& window) { Emit("hidden " + window.id); }

void HeadlessSystem::Advance(std::uint64_t ms) {
    const std::uint64_t target = Later(now_, ms);
    while (!quitting_) {
        // The earliest timer is looked up afresh after each tick, since a tick may start or stop
        // timers or quit.
        Timer* next = NextTimer();
        if (!next || next->Deadline() > target) break;
        // A timer already overdue, as after JumpClock, fires at the present time: the clock never
        // goes back.
        if (next->Deadline() > now_) now_ = next->Deadline();
        next->Fire();
    }
    if (now_ < target) now_ = target;
}

}  // namespace vaskar
