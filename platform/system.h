// What the game needs of the machine it runs on: windows on a screen, a clock
// and timers, message boxes, opening an address, and ending the program.
// Two backends implement it: SDL2 for play, headless for tests.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace vaskar {

class Window;
class Timer;

struct ScreenSize {
    int width = 0, height = 0;  // twips
};

class System {
public:
    // The clock's last millisecond: clocks stop there, and a deadline there
    // never falls due.
    static constexpr std::uint64_t kEndOfTime = std::numeric_limits<std::uint64_t>::max();
    // a + b, or kEndOfTime when that lies beyond it.
    static constexpr std::uint64_t Later(std::uint64_t a, std::uint64_t b) {
        return b > kEndOfTime - a ? kEndOfTime : a + b;
    }

    virtual ~System() = default;

    virtual ScreenSize Screen() const = 0;
    virtual std::uint64_t NowMs() const = 0;

    // A modal box with one OK button; returns when the user has closed it.
    virtual void MessageBox(const std::string& text, const std::string& title) = 0;
    // Hands an address to the user's browser without waiting.
    virtual void OpenUrl(const std::string& address) = 0;
    // Lets the events that are waiting run once, from inside a handler.
    virtual void RunPendingEvents() = 0;
    // Ends the program at once: the main loop returns, no close handlers run.
    virtual void Quit() = 0;
    virtual bool Quitting() const = 0;

    // Called by windows.
    virtual void WindowShown(Window& window) = 0;
    virtual void WindowHidden(Window& window) = 0;
    virtual void WindowRepaint(Window& window) = 0;

    // Window and timer registry (maintained by their constructors).
    void Register(Window* window);
    void Unregister(Window* window);
    void Register(Timer* timer);
    void Unregister(Timer* timer);
    Window* FindWindow(const std::string& id) const;
    const std::vector<Window*>& Windows() const { return windows_; }

    // The timer that falls due first, or nullptr when none is on (or none
    // before the end of time).
    Timer* NextTimer() const;
    // Fires, in deadline order, every tick due at or before now. A timer that
    // fell behind by more than its interval ticks once, not once per tick it
    // missed.
    void RunDueTimers();

private:
    std::vector<Window*> windows_;
    std::vector<Timer*> timers_;
};

}  // namespace vaskar
