// The layer check on small trees of its own: an include that reaches up a tier, or up a floor inside
// the game, fails and is named; includes of the same floor or below pass.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

struct Outcome {
  int code = -1;
  std::string output;
};

Outcome RunCheck(const std::string& root) {
  Outcome o;
  o.code = testenv::RunCommand("bash '" + testenv::SourceDir() + "/tools/check-layers.sh' '" + root + "'", &o.output);
  return o;
}

std::string CleanTree() {
  std::string root = testenv::MakeScratchFolder("layers");
  testenv::WriteTextFile(root, "platform/clock.h", "#pragma once\n");
  testenv::WriteTextFile(root, "core/log.cpp", "#include \"core/log.h\"\n#include \"platform/clock.h\"\n");
  testenv::WriteTextFile(root, "world/map.cpp", "#include \"world/map.h\"\n#include \"core/log.h\"\n#include <vector>\n");
  testenv::WriteTextFile(root, "render/grid.cpp", "#include \"world/map.h\"\n#include \"render/grid.h\"\n");
  testenv::WriteTextFile(root, "handlers/walk.cpp",
                         "#include \"windows/bar.h\"\n#include \"net/wire.h\"\n#include \"screens/menu.h\"\n");
  testenv::WriteTextFile(root, "app/main.cpp", "#include \"world/map.h\"\n#include \"gump/gump.h\"\n");
  return root;
}

TEST(LayerCheck, ACleanTreePassesSilently) {
  Outcome o = RunCheck(CleanTree());
  EXPECT_EQ(o.code, 0);
  EXPECT_EQ(o.output, "");
}

TEST(LayerCheck, AnUpwardIncludeFailsNamingTheFileAndTheInclude) {
  struct Case {
    const char* file;
    const char* include;
  };
  for (Case c : {Case{"core/config.cpp", "world/map.h"}, Case{"render/frame.cpp", "app/main_window.h"},
                 Case{"platform/window.cpp", "core/view_state.h"}, Case{"gump/gump.cpp", "tests/support/box_font.h"},
                 // Inside the game: a floor reaching up to one above it.
                 Case{"world/map.cpp", "render/grid.h"}, Case{"net/wire.cpp", "windows/text_manager.h"},
                 Case{"gump/gump_manager.cpp", "scene/missile_gump.h"}, Case{"screens/menu.cpp", "handlers/walk.h"},
                 Case{"windows/bar.cpp", "social/party.h"}}) {
    std::string root = CleanTree();
    testenv::WriteTextFile(root, c.file, std::string("#include <cstdint>\n  #  include \"") + c.include + "\"\n");
    Outcome o = RunCheck(root);
    EXPECT_EQ(o.code, 1) << c.file;
    EXPECT_NE(o.output.find(std::string(c.file) + ": includes \"" + c.include + "\""), std::string::npos) << o.output;
  }
}

}  // namespace
