// What a GL driver's renderer string tells about it.
#pragma once

#include <filesystem>
#include <string_view>

namespace vaskar {

// Whether the GL renderer named (glGetString(GL_RENDERER)) rasterises on the
// CPU: Mesa's llvmpipe, softpipe and the old swrast ("Software Rasterizer").
bool GlRendererIsSoftware(std::string_view renderer);

// Whether `devices` (the machine's /dev) holds a GPU a GL driver could draw
// with: a DRM device in dri/ or NVIDIA's own control device. Without one,
// Mesa can only rasterise on the CPU, and loading it to find that out costs
// tens of megabytes and tens of milliseconds.
bool GpuDevicePresent(const std::filesystem::path& devices = "/dev");

}  // namespace vaskar
