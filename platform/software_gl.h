#pragma once
// Telling a GL implementation that rasterizes on the processor from a GPU's, by the name it gives
// its renderer (GL_RENDERER): Mesa's llvmpipe, softpipe and classic software rasterizer, Google's
// SwiftShader, Windows' GDI generic and Apple's software renderer.
#include <string_view>

namespace platform {
bool NamesSoftwareRasterizer(std::string_view glRenderer);
}  // namespace platform
