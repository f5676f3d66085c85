// The program's own start-up and main loop with the test shard, its services and the translation
// stand-in, all on loopback (headless): in the world the character's folder holds the shard's
// files, the messenger's notice is in the journal, a translation comes back from the server the
// program started, and the usage service gets the session's start and, at quit, its end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/app.h"
#include "core/translation_server.h"
#include "core/view_state.h"
#include "net/client_packets.h"
#include "net/network.h"
#include "net/server_file_manager.h"
#include "net/session_records.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "screens/quit_game.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/messenger_service.h"
#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard.h"
#include "tools/testshard/lib/usage_service.h"
#include "windows/text_manager.h"

namespace {

namespace fs = std::filesystem;
constexpr uint32_t kLoopback = 0x7F000001u;

uint16_t FreeFiveDigitPort() {
  for (;;) {
    uint16_t port = 0;
    platform::SocketHandle s = platform::TcpListenLoopback(0, &port);
    platform::CloseSocket(s);
    if (port >= 10000) return port;
  }
}

[[noreturn]] void EndChild(bool ok, const char* why) {
  if (!ok) {
    std::fprintf(stderr, "%s\n", why);
    LanguageTranslationServer::shutdown();  // the server the program started never outlives the test
  }
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

std::u16string g_translation;
void KeepTranslation(void*, int32_t, const char16_t*, const char16_t* text) { g_translation = text; }

bool InJournal(const std::string& text) {
  for (const TextLine& l : TextManager::Lines())
    if (l.text == text || (l.unicode && std::string(l.wide.begin(), l.wide.end()) == text)) return true;
  return false;
}

[[noreturn]] void PlayAgainstTheShard(const std::string& folder) {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({32, 1024, 768});
  testshard::ShardSettings account;
  account.account = "tester";
  account.password = "secret";
  testshard::Server shard(account);
  testshard::PeripheryScript periphery;
  periphery.igr.heartbeatSeconds = 1;
  periphery.files.Put(3, std::string("; kept by the shard\r\nAlwaysRun=off\r\n"));
  periphery.files.Put(11, std::string("Bow\r\n"));
  shard.SetPeriphery(&periphery);
  testshard::UsageService usage;
  testshard::MessengerService messenger;
  messenger.SetGreeting(testshard::DefaultMessengerGreeting());
  if (!shard.Listen(0) || !usage.Listen(0) || !messenger.Listen(0)) EndChild(false, "cannot listen");
  platform::SetSetting("MessengerServer", "127.0.0.1," + std::to_string(messenger.Port()));
  platform::SetSetting("IgrUsageService", "127.0.0.1," + std::to_string(usage.Port()));

  StartProgram(1);
  auto pump = [&](const std::function<bool()>& done, int seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int quit = 0;
    while (std::chrono::steady_clock::now() < end) {
      MainLoopPass(&quit);
      shard.Step();
      usage.Step();
      messenger.Step();
      if (done()) return true;
    }
    return false;
  };

  // A translation from the server the program started from its folder.
  LanguageTranslationServer::setSourceLanguageCode("fra");
  if (LanguageTranslationServer::startedServer() <= 0) EndChild(false, "the translation server was not started");
  if (LanguageTranslationServer::requestTranslation(nullptr, u"Salut", &KeepTranslation, nullptr, 0) < 0)
    EndChild(false, "no translation request");
  if (!pump([] { return !g_translation.empty(); }, 15)) EndChild(false, "no translation came back");
  if (g_translation.find(u"Salut") == std::u16string::npos) EndChild(false, "a wrong translation");

  // The login road as the login screens will drive it: the game connection, the character, the
  // server's feature flags, and the player in the world.
  CApp& app = CApp::Instance();
  app.acctId = "tester";
  app.shardName = "Test Shard";
  app.name = "Hero";
  NetService();
  NewSessionRecord(NetMainConnection());
  if (NetConnect(kLoopback, shard.Port()) != 1) EndChild(false, "no game connection");
  ServerFileManager::SetEnabled(testshard::kServerFilesFlag);
  InGame() = true;
  // The game login the shard checks, then the character.
  PacketBuffer p;
  BuildGameLogin(p, shard.IssueRelayKey(), "tester", "secret");
  SendPacket(p);
  NetSetGameMode(1);
  BuildSelectCharacter(p, "Hero", CharacterLoginRecord{}, 0, 0);
  SendPacket(p);
  PacketBuffer messengerRequest;
  PacketBegin(messengerRequest, 0xBB);
  PacketPut32(messengerRequest, 0x0F00);
  PacketPut32(messengerRequest, 0x0F00);
  SendPacket(messengerRequest);

  std::string charFolder = folder + "/Desktop/tester/Test Shard/Hero";
  if (!pump([&] { return fs::exists(charFolder + "/macros.txt"); }, 10)) EndChild(false, "no stored files arrived");
  std::ifstream cfg(charFolder + "/ks.cfg");
  std::string firstLine;
  std::getline(cfg, firstLine);
  if (firstLine != "; kept by the shard\r") EndChild(false, "the character's ks.cfg is not the shard's");
  if (!pump([] { return InJournal("Welcome to the test shard's messenger."); }, 10)) EndChild(false, "no /k line");
  if (!pump([&] { return usage.Count("IGRSTARTGAME") >= 1; }, 10)) EndChild(false, "no start report");

  QuitGame(WindowCloseQuitOwner());
  if (!pump([&] { return usage.Count("IGRENDGAME") >= 1; }, 10)) EndChild(false, "no end report at quit");
  platform::ProcessId server = LanguageTranslationServer::startedServer();
  platform::PostQuitMessage(0);  // the pump took the quit's message; the program's own loop ends on this one
  RunProgram();  // the exit sequence: the language manager stops the server it started
  EndChild(!platform::ProcessRunning(server), "the translation server outlived the program");
}

TEST(PeripheryProgram, TheStoredFilesTheMessengerTheTranslationAndTheUsageReportsInOneRun) {
  std::string folder = testenv::MakeSampleInstallation("periphery-program");
  setenv("KESTRA_LOCK_DIR", testenv::MakeScratchFolder("periphery-locks").c_str(), 1);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  fs::copy_file(testenv::BinaryDir() + "/tools/translationserver/translationserver", folder + "/RevaVizo.exe");
  // The character last played is "Hero": the world's entry reads "ks.cfg" again.
  std::ofstream(folder + "/ks.cfg", std::ios::app)
      << "TranslationServerIPAddress=127.0.0.1," << FreeFiveDigitPort() << "\r\nPlayerName=Hero\r\n";
  EXPECT_EXIT(PlayAgainstTheShard(folder), ::testing::ExitedWithCode(0), "");
}

}  // namespace
