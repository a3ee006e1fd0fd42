// Telling a GL driver that rasterises on the CPU from one on a GPU, by the
// renderer strings real drivers report.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

TEST(GlDriver, AGpuIsKnownByItsDevice) {
    struct Case {
        const char* what;
        std::vector<std::string> files;  // below the stand-in for /dev
        bool gpu;
    };
    const Case cases[] = {
        {"no dri folder", {"null", "tty0"}, false},
        {"an empty dri folder", {"dri/"}, false},
        {"a DRM card", {"dri/card0"}, true},
        {"a render node alone", {"dri/renderD128"}, true},
        {"something else in dri", {"dri/by-path/"}, false},
        {"NVIDIA's control device", {"nvidiactl", "nvidia0"}, true},
    };
    const auto root = std::filesystem::temp_directory_path() / ("gl-devices-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const std::string& file : c.files) {
            if (file.ends_with('/')) {
                std::filesystem::create_directories(root / file);
            } else {
                std::filesystem::create_directories((root / file).parent_path());
                std::ofstream(root / file).put('\n');
            }
        }
        EXPECT_EQ(GpuDevicePresent(root), c.gpu) << c.what;
    }
    std::filesystem::remove_all(root);
    EXPECT_FALSE(GpuDevicePresent(root)) << "no folder at all";
}

}  // namespace
}  // namespace vaskar
