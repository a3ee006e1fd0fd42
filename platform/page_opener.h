// Opening a web address with the desktop's opener program (xdg-open). The
// opener runs directly, with the address as its one argument and no shell
// between. It may run as long as the browser it starts, so it is waited for
// on a thread of its own, and what went wrong, if anything, is said on
// standard error when it is known.
#pragma once

#include <future>
#include <string>

namespace vaskar {

// Starts `opener address` and returns what went wrong: "" when the opener
// ended with status 0, otherwise the line said on standard error. The game
// need not wait for it; tests do.
std::future<std::string> OpenPage(const std::string& opener, const std::string& address);

}  // namespace vaskar
