/*
 * Escapes byte by byte, so a UTF-8 letter comes out as several escapes: é as \xc3\xa9.
 */
#include "platform/printable.h"

namespace vaskar {

std::string EscapedByte(unsigned char c) {
    switch (c) {
    case '\t':
        return "\\t";
    case '\r':
        return "\\r";
    case '\n':
        return "\\n";
    // Doubled, so that a backslash in the text cannot be taken for the start of an escape.
    case '\\':
        return "\\\\";
    default:
        break;
    }
    if (c >= 0x20 && c < 0x7f) return std::string(1, static_cast<char>(c));
    static constexpr char kHex[] = "0123456789abcdef";
    return {'\\', 'x', kHex[c >> 4], kHex[c & 0xf]};
}

std::string EscapeBytes(std::string_view text) {
    std::string escaped;
    for (const char c : text) escaped += EscapedByte(static_cast<unsigned char>(c));
    return escaped;
}

}  // namespace vaskar
