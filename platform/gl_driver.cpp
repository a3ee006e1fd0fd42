#include "platform/gl_driver.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vaskar {

bool GlRendererIsSoftware(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "software rasterizer", "swrast"};
    return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace vaskar
