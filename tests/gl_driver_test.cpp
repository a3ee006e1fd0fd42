// Telling a GL driver that rasterises on the CPU from one on a GPU, by the
// renderer strings real drivers report.
#include <gtest/gtest.h>

#include "platform/gl_driver.h"

namespace vaskar {
namespace {

TEST(GlDriver, SoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"LLVMPIPE", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) Xe Graphics)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(GlRendererIsSoftware(c.renderer), c.software) << c.renderer;
}

}  // namespace
}  // namespace vaskar
