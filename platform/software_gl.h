#pragma once
// Telling a GL implementation that rasterizes on the processor from a GPU's, by the name it gives
// its renderer (GL_RENDERER): Mesa's llvmpipe, softpipe and classic software rasterizer, Google's
// SwiftShader, Windows' GDI generic and Apple's software renderer.
// Without a GPU device the program may open, every GL there is draws on the processor: then the
// GL renderer need not even be started to ask.
#include <string>
#include <string_view>

namespace platform {
bool NamesSoftwareRasterizer(std::string_view glRenderer);

// True when a GPU device under `devices` (normally "/dev") can be opened for reading and writing:
// a DRM card or render node (dri/card*, dri/renderD*), NVIDIA's (nvidia0) or WSL's (dxg).
bool GpuDeviceAvailable(const std::string& devices = "/dev");
}  // namespace platform
