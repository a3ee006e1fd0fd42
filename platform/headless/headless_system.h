// The headless backend: no display, a virtual clock that moves only when told,
// input injected by the caller, and message boxes and opened addresses
// recorded instead of shown. Everything it does is reported to `trace`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/system.h"

namespace vaskar {

class HeadlessSystem : public System {
public:
    // Screen size in twips; defaults to a 1920 x 1080 pixel screen.
    explicit HeadlessSystem(ScreenSize screen = {1920 * 15, 1080 * 15});

    std::function<void(const std::string&)> trace;

    ScreenSize Screen() const override { return screen_; }
    std::uint64_t NowMs() const override { return now_; }
    void MessageBox(const std::string& text, const std::string& title) override;
    void OpenUrl(const std::string& address) override;
    void RunPendingEvents() override {}
    void Quit() override;
    bool Quitting() const override { return quitting_; }
    void WindowShown(Window& window) override;
    void WindowHidden(Window& window) override;
    void WindowRepaint(Window&) override {}

    // Moves the virtual clock on by ms, firing every tick that falls due on
    // the way, each at its own time. The clock stops at kEndOfTime.
    void Advance(std::uint64_t ms);
    // Moves the virtual clock on by ms without firing anything, as a call that
    // holds up the user-interface thread would; RunDueTimers then fires what
    // fell due meanwhile.
    void JumpClock(std::uint64_t ms) { now_ = Later(now_, ms); }

    const std::vector<std::string>& Messages() const { return messages_; }
    const std::vector<std::string>& Urls() const { return urls_; }

private:
    void Emit(const std::string& line);

    ScreenSize screen_;
    std::uint64_t now_ = 0;
    bool quitting_ = false;
    std::vector<std::string> messages_;
    std::vector<std::string> urls_;
};

}  // namespace vaskar
