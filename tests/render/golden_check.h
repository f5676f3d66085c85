#pragma once
// Compares a drawn image with its golden image under tests/render/golden/ (KESTRA_UPDATE_GOLDENS=1
// rewrites the golden instead; golden images change only on purpose). A differing image is written
// to a scratch folder for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"

namespace golden {

inline void ExpectGolden(const std::string& name, const Image& image) {
  const std::string path = testenv::SourceDir() + "/tests/render/golden/" + name + ".png";
  const char* update = std::getenv("KESTRA_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(WriteGoldenPng(path, image)) << path;
    return;
  }
  Image want;
  ASSERT_TRUE(ReadGoldenPng(path, want)) << "missing golden " << path;
  ASSERT_EQ(want.width, image.width);
  ASSERT_EQ(want.height, image.height);
  int differing = 0;
  for (std::size_t i = 0; i < want.pixels.size(); ++i) differing += want.pixels[i] != image.pixels[i];
  if (differing) {
    const std::string drawn = testenv::MakeScratchFolder("golden") + "/" + name + ".png";
    WriteGoldenPng(drawn, image);
    ADD_FAILURE() << differing << " pixels differ from " << path << "; drawn image: " << drawn;
  }
}

}  // namespace golden
