/*
 * Gives each login-screen test a fresh program inside one process, although much of the program's
 * state is global. Set-up resets that state, fills the scratch folder and the art store, and
 * replaces what would reach outside, such as the browser, the window and the reports, with lambdas
 * that record into the fixture. Those lambdas hold `this`, so tear-down has to unhook them before
 * the fixture goes. `Connect` gives one end of a socket pair to the network and keeps the other,
 * from which `SentPackets` and `SentIds` read what the screens sent.
 */
#include "tests/screens/screen_fixture.h"

#include <map>

#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "gump/gump_manager.h"
#include "gump/login_box.h"
#include "net/connection_loss.h"
#include "net/igr_session.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/packet_lengths.h"
#include "net/program_hooks.h"
#include "net/server_file_manager.h"
#include "net/session_records.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "render/gump_art.h"
#include "render/unicode_font.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"
#include "screens/quit_game.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/font_writers.h"

namespace screentest {

namespace {

struct DecodedArt {
  int width = 0, height = 0;
  std::vector<uint16_t> pixels;
};

// Decoded on the first call and kept for the life of the process, so later tests pay just for the
// copy into the art store. The map is keyed by gump id because ids without usable art are left
// out.
const std::map<int, DecodedArt>& SampleArt() {
  static const std::map<int, DecodedArt> art = [] {
    std::map<int, DecodedArt> out;
    const sampledata::IndexedFile gumps = sampledata::SampleGumpArt();
    for (int32_t id = 0; id < gumps.Entries(); ++id) {
      const std::vector<uint8_t> bytes = gumps.Item(id);
      if (bytes.empty()) continue;
      // The size is packed into one number, width in the high 16 bits and height in the low 16:
      // 0x00640032 is 100 by 50.
      const uint32_t extra = static_cast<uint32_t>(gumps.Extra(id));
      DecodedArt d;
      d.width = static_cast<int>(extra >> 16);
      d.height = static_cast<int>(extra & 0xFFFF);
      const GumpArtImage image = ReadGumpArtImage(bytes.data(), bytes.size(), d.width, d.height);
      if (!image.Valid()) continue;
      // Zeroed before drawing, so pixels that the image does not write have a defined value.
      d.pixels.assign(static_cast<std::size_t>(d.width * d.height), 0);
      DrawGumpImageClipped(SpanCopy, image, {0, 0, d.width, d.height}, 0, 0,
                           MakeImageTarget(d.pixels.data(), d.width, d.height));
      out[id] = std::move(d);
    }
    return out;
  }();
  return art;
}

}  // namespace

void LoadSampleGumpArt() {
  for (const auto& [id, d] : SampleArt()) gumptest::PutGumpArt(id, d.width, d.height, d.pixels);
}


void ScreenTest::SetUp() {
  testenv::UseFreshHeadlessPlatform();
  folder = testenv::UseFreshProgramFolder("screens");
  // Written before `FileManager::startup`, so the file is already in the new folder when the
  // program's start-up code runs.
  WriteConfig("PlayerName=Tester\r\n");
  FileManager::startup();
  CApp::Instance().obscenityResetDone = true;
  config_settings::ResetForTests();
  h.Install(640, 480);
  LoadSampleGumpArt();
  UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                       &sampledata::SampleUnicodeFont(2));
  network::ResetForTests();
  session_records::ResetForTests();
  connection_loss::ResetForTests();
  login_screens::ResetForTests();
  login_sequence::ResetForTests();
  quit_game::ResetForTests();

  LoginScreenHooks& hooks = LoginScreenServices();
  // Resetting comes first; done after the assignments below it would wipe the recorders.
  hooks.ResetForTests();
  hooks.leaveFullScreen = [] { return false; };
  // Both directions raise the same counter, so a test can tell how many switches were asked for
  // but not which way they went.
  hooks.enterWindowedMode = [this] { ++fullScreenSwitches; };
  hooks.enterFullScreenMode = [this] { ++fullScreenSwitches; };
  hooks.moveGameWindow = [this](int, int, int, int) { ++windowMoves; };
  // A null title is recorded as an empty string, because building a `std::string` from null is
  // undefined.
  hooks.setWindowTitle = [this](const char* t) { titles.push_back(t ? t : ""); };
  hooks.runCredits = [this] { ++creditsRuns; };
  hooks.openProfessionPage = [] { return static_cast<CGump*>(nullptr); };
  hooks.resetWorldStateAtLogout = [] {};
  // The login sequence's boxes, as the program installs them.
  NetProgram().showLoginBusyBox = &ShowLoginBusyBox;
  NetProgram().closeLoginBox = &CloseLoginBox;
  NetProgram().showMessageBox = [](const char* text) { CGumpManager::ShowMessageBox(text, nullptr, true, false); };
  // The browser is a program that is never started: what would be started is recorded.
  platform::SetSetting("BrowserCommand", "test-browser");
  platform::SetProcessStarterForTests([this](const std::vector<std::string>& argv, const std::string&) {
    openedPages.push_back(argv.back());
    return platform::StartResult{4242, platform::StartError::None};
  });
  KSIGR::ResetForTests();
  ServerFileManager::ResetForTests();
  // Warnings and errors land in both places: `log` takes every level, and `warnings` lets a test
  // check those two alone.
  KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) {
    log += text;
    if (level == ReportLevel::Warning || level == ReportLevel::Error) warnings.push_back(text);
  });
}

void ScreenTest::TearDown() {
  // The sink and the process starter capture this fixture, so they go before the clean-up below
  // can report or start anything through them.
  KSReport::SetSinkForTests(nullptr);
  platform::SetProcessStarterForTests(nullptr);
  KSIGR::ResetForTests();
  ServerFileManager::ResetForTests();
  // Closed while the harness is still installed, since gumps may need it as they go.
  CGumpManager::CloseAllGumps();
  h.Uninstall();
  unicode_text_state::ResetForTests(true);
  // The network owns the connections: its reset destroys them.
  network::ResetForTests();
  server.reset();
  session_records::ResetForTests();
  login_screens::ResetForTests();
  login_sequence::ResetForTests();
  LoginScreenServices().ResetForTests();
  FileManager::ResetForTests();
}

void ScreenTest::SetGamingRoom(bool active, const std::string& url) {
  // Both settings are removed even when a room is about to be set, so an address from an earlier
  // call cannot linger. `CheckRegistry` comes last because it has to see the new values.
  KSIGR::ResetForTests();
  platform::RemoveSetting("noid");
  platform::RemoveSetting("nourl");
  if (!active) return;
  platform::SetSetting("noid", "room-7");
  if (!url.empty()) platform::SetSetting("nourl", url);
  KSIGR::CheckRegistry();
}

void ScreenTest::WriteConfig(const std::string& text) { testenv::WriteTextFile(folder, "ks.cfg", text); }
std::string ScreenTest::ReadConfig() const { return testenv::ReadTextFile(folder + "/ks.cfg"); }

void ScreenTest::Connect() {
  network::ResetForTests();
  server = std::make_unique<PairedSock>(false, false);
  // The raw pointer is taken before `server` gives up its own. If both kept it, the connection
  // would have two owners and be destroyed twice.
  client = server->sock;
  server->sock = nullptr;  // the network owns it from here on
  NetSetMainConnection(client);
  CurrentSession() = NewSessionRecord(client);
}

std::vector<Bytes> ScreenTest::SentPackets() {
  if (!server) return {};
  // Sending only queues, so the queue is flushed before the other end is read. `client` may point
  // to a connection that a logout has already destroyed, so it is compared with the current main
  // connection before it is used. When they differ, what had already gone out can still be read.
  if (client && NetMainConnection() == client && client->IsOpen()) client->Flush();
  return SplitPackets(server->ReadPeer());
}

// Reads through `SentPackets` and so uses the packets up. A test that needs both ids and contents
// should call `SentPackets` once and take the ids from its result.
std::vector<int> ScreenTest::SentIds() {
  std::vector<int> ids;
  for (const Bytes& p : SentPackets()) ids.push_back(p[0]);
  return ids;
}

void ScreenTest::Click(int x, int y) {
  // The pointer is moved and one update runs before the press, so the gumps can find what lies
  // under it first.
  h.Move(x, y);
  h.Tick();
  h.Press(x, y);
  h.Release(x, y);
}

void ScreenTest::DoubleClick(int x, int y) {
  Click(x, y);
  Click(x, y);
}

}  // namespace screentest
