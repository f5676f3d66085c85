// Which GL renderers draw on the processor: the presentation sends frames straight into the window
// for them and keeps the GL renderer for every GPU.
#include <gtest/gtest.h>

#include "platform/software_gl.h"

namespace {

TEST(SoftwareGlTest, KnowsTheSoftwareRasterizersByTheirRendererNames) {
  struct Case {
    const char* renderer;
    bool software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Apple Software Renderer", true},
      {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
      {"Apple M1", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::NamesSoftwareRasterizer(c.renderer), c.software) << c.renderer;
}

}  // namespace
