// Bytes from outside (a file name, an environment variable) as a message
// shows them: printable ASCII as it is, \t \r \n \\ by name, every other
// byte as \xNN, so no control byte reaches a terminal.
#pragma once

#include <string>
#include <string_view>

namespace vaskar {

std::string EscapedByte(unsigned char c);
std::string EscapeBytes(std::string_view text);

}  // namespace vaskar
