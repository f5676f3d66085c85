/*
 * Answers whether OpenGL would draw on the processor by two separate checks: one matches a
 * renderer's name against known software rasterizers, the other looks for a GPU device node this
 * process may open.
 */
#include "platform/software_gl.h"

#include <dirent.h>
#include <unistd.h>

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
  // A match anywhere in the lower-cased name counts, so text around it such as a version does no
  // harm; an empty name matches nothing.
  return std::any_of(std::begin(kSoftware), std::end(kSoftware),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

bool GpuDeviceAvailable(const std::string& devices) {
  auto usable = [](const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; };
  if (usable(devices + "/nvidia0") || usable(devices + "/dxg")) return true;
  DIR* dri = opendir((devices + "/dri").c_str());
  if (!dri) return false;
  bool found = false;
  while (const dirent* e = readdir(dri)) {
    const std::string_view name = e->d_name;
    // rfind at position 0 is a starts-with test. A node that exists but refuses access is passed
    // over and the search goes on.
    if ((name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) && usable(devices + "/dri/" + e->d_name)) {
      found = true;
      break;
    }
  }
  closedir(dri);
  return found;
}

}  // namespace platform
