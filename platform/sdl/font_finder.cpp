/*
 * Asks fontconfig for the font file that best matches a pattern; the result is empty if the
 * pattern cannot be parsed or no file is found.
 */
#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/sdl/window_painter.h"

namespace vaskar {

std::string FindFontFile(const std::string& pattern) {
    std::string file;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!wanted) return file;
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, wanted, &result);
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The path belongs to match, so it is copied before match is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
    return file;
}

}  // namespace vaskar
