#include "platform/software_gl.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

bool NamesSoftwareRasterizer(std::string_view glRenderer) {
  std::string name(glRenderer);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static constexpr std::string_view kSoftware[] = {"llvmpipe",    "softpipe",    "software rasterizer",
                                                   "swrast",      "swiftshader", "gdi generic",
                                                   "apple software renderer"};
  return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

}  // namespace platform
