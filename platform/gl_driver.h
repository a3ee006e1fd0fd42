// What a GL driver's renderer string tells about it.
#pragma once

#include <string_view>

namespace vaskar {

// Whether the GL renderer named (glGetString(GL_RENDERER)) rasterises on the
// CPU: Mesa's llvmpipe, softpipe and the old swrast ("Software Rasterizer").
bool GlRendererIsSoftware(std::string_view renderer);

}  // namespace vaskar
