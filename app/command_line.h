// The program's whole argument text: its arguments joined by single blanks,
// empty ones included, so that `vaskar-umbrel "" Qzorb` reads " Qzorb".
#pragma once

#include <string>

namespace vaskar {

inline std::string ArgumentText(int argc, char** argv, int first = 1) {
    std::string text;
    for (int i = first; i < argc; ++i) {
        if (i > first) text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace vaskar
