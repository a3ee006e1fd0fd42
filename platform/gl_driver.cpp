#include "platform/gl_driver.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

namespace vaskar {

bool GlRendererIsSoftware(std::string_view renderer) {
    std::string lower(renderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::string_view kSoftware[] = {"llvmpipe", "softpipe", "software rasterizer", "swrast"};
    return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

bool GpuDevicePresent(const std::filesystem::path& devices) {
    std::error_code error;
    if (std::filesystem::exists(devices / "nvidiactl", error)) return true;
    for (std::filesystem::directory_iterator it(devices / "dri", error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("card") || name.starts_with("renderD")) return true;
    }
    return false;
}

}  // namespace vaskar
