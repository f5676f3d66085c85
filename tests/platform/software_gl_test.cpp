// Which GL renderers draw on the processor: the presentation sends frames straight into the window
// for them and keeps the GL renderer for every GPU.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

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

// A GPU device found in a made-up device folder: a DRM card or render node, NVIDIA's, WSL's; not
// the DRM folder's other entries, nor a folder without devices.
TEST(SoftwareGlTest, FindsAGpuDeviceToOpen) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    std::vector<std::string> files;
    bool found;
  };
  const Case cases[] = {
      {"no device folder", {}, false},
      {"an empty DRM folder", {"dri/"}, false},
      {"only the DRM folder's links by path", {"dri/by-path/pci-0000:00:02.0-render"}, false},
      {"a render node", {"dri/renderD128"}, true},
      {"a card", {"dri/card0"}, true},
      {"NVIDIA's device", {"nvidia0"}, true},
      {"WSL's GPU", {"dxg"}, true},
      {"other devices only", {"null", "tty0", "nvidiactl"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path root = fs::temp_directory_path() / ("kestra-gpu-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    for (const std::string& f : c.files) {
      const fs::path at = root / f;
      if (f.back() == '/') {
        fs::create_directories(at);
        continue;
      }
      fs::create_directories(at.parent_path());
      std::ofstream(at) << "";
    }
    EXPECT_EQ(platform::GpuDeviceAvailable(root.string()), c.found);
    fs::remove_all(root);
  }
}

}  // namespace
