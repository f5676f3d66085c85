// The program's wiring as the program itself runs it: after the start-up on the sample installation
// (headless), every entry of every hook table is installed, the world's actions reach the game
// connection, and an answer of a part that is not there yet says so once.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/winmain.h"
#include "app/wiring.h"
#include "core/hook.h"
#include "core/ks_report.h"
#include "net/network.h"
#include "platform/headless/headless.h"
#include "tests/net/net_fixture.h"
#include "tests/support/test_env.h"
#include "windows/object_windows.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/world_actions.h"

namespace {

class WiringTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    setenv("KESTRA_LOCK_DIR", testenv::MakeScratchFolder("wiring-locks").c_str(), 1);
    ASSERT_EQ(chdir(testenv::MakeSampleInstallation("wiring-cwd").c_str()), 0);
  }
};

// In the child: the program's own start-up, up to its main loop.
void StartTheProgram() {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
}

[[noreturn]] void EndChild(bool ok) {
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

// Lists "Table.entry" of every entry still empty, and how many tables and entries were walked.
[[noreturn]] void CheckEveryEntryIsInstalled() {
  StartTheProgram();
  std::size_t tables = 0, entries = 0;
  bool ok = true;
  for (const HookTable* t : HookTable::All()) {
    ++tables;
    for (const HookEntry* e : t->entries()) {
      ++entries;
      if (e->installed()) continue;
      ok = false;
      std::fprintf(stderr, "not installed: %s.%s\n", t->name(), e->name());
    }
  }
  std::fprintf(stderr, "%zu tables, %zu entries walked\n", tables, entries);
  EndChild(ok && tables > 0);
}

TEST_F(WiringTest, AfterTheStartUpEveryEntryOfEveryTableIsInstalled) {
  EXPECT_EXIT(CheckEveryEntryIsInstalled(), ::testing::ExitedWithCode(0), "");
}

// In the child: the started program's player with a book at its feet; the book is used and then
// picked up, and the game connection (one end of a socket pair) must carry 0x06 and then 0x07.
[[noreturn]] void UseAndPickUpThroughTheNetwork() {
  StartTheProgram();
  constexpr uint32_t kBook = 0x40000123u;
  CPlayerMobile* player = ThePlayer();
  if (!player) {
    std::fprintf(stderr, "the start-up made no player\n");
    EndChild(false);
  }
  MapManager::SetCenter(60, 60, 0, 0);
  player->PlaceInWorld(60, 60, 0);
  ObjectUpdate u;
  u.serial = kBook;
  u.graphic = 0x0FEF;
  u.amount = 1;
  u.x = 60;
  u.y = 60;
  CObjectManager::HandleMove(u);
  CDynamicObj* book = GetObjectBySerial(kBook);
  if (!book) {
    std::fprintf(stderr, "the book was not made\n");
    EndChild(false);
  }

  PairedSock connection(false, false);
  NetSetMainConnection(connection.sock);
  UseObject(book);
  CObjectManager::GetObject(book, 0);
  connection.sock->Flush();
  Bytes sent = connection.ReadPeer();
  NetSetMainConnection(nullptr);

  const Bytes expected = {0x06, 0x40, 0x00, 0x01, 0x23, 0x07, 0x40, 0x00, 0x01, 0x23, 0x00, 0x01};
  bool ok = sent == expected;
  if (!ok) {
    std::fprintf(stderr, "sent:");
    for (uint8_t b : sent) std::fprintf(stderr, " %02X", b);
    std::fprintf(stderr, "\n");
  }
  EndChild(ok);
}

TEST_F(WiringTest, ADoubleClickAndAPickUpGoThroughTheGameConnection) {
  EXPECT_EXIT(UseAndPickUpThroughTheNetwork(), ::testing::ExitedWithCode(0), "");
}

// An answer of a part that is not there yet logs once, naming the table, the entry and the part;
// installing the wiring again arms it again.
TEST(NotBuiltYet, LogsOncePerInstallNamingTheEntry) {
  std::vector<std::string> warnings;
  KSReport::SetSinkForTests([&](ReportLevel level, const std::string& text) {
    if (level == ReportLevel::Warning && text.find("not part of the program yet") != std::string::npos)
      warnings.push_back(text);
  });
  InstallProgramWiring();
  WindowServices().rebuildRadar();
  WindowServices().rebuildRadar();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("WindowServices.rebuildRadar: not part of the program yet: the radar window"),
            std::string::npos)
      << warnings[0];
  InstallProgramWiring();
  WindowServices().rebuildRadar();
  EXPECT_EQ(warnings.size(), 2u);
  KSReport::SetSinkForTests(nullptr);
}

}  // namespace
