#include <gtest/gtest.h>

#include "Engine/Render/Renderer.h"

namespace eng {
namespace {

// A window gives up SDL's GL renderer for the software one only when GL itself runs on the CPU:
// a real GPU taken for a rasteriser would lose its speed, a rasteriser missed costs a core.
TEST(CpuRasteriserTest, KnowsTheCpuRasterisersFromGpus) {
    struct Case {
        const char* glRenderer;
        bool onCpu;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Intel(R) UHD Graphics 630)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Renderer::IsCpuRasteriser(c.glRenderer), c.onCpu) << c.glRenderer;
}

}  // namespace
}  // namespace eng
