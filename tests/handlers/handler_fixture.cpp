/*
 * Gives every handler test a program in a known state with one main connection, and records what
 * the handlers do to it. SetUp resets the shared state, then replaces the program's hooks and
 * window services with lambdas that note each call in the fixture's members. A test builds bytes
 * with PacketWriter and passes them to Dispatch, which runs them through the connection as
 * received data. Effects are then read from the recorded calls and messages, or from Sent, which
 * splits the connection's output back into packets.
 */
#include "tests/handlers/handler_fixture.h"

#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/saved_options.h"
#include "gump/gump_manager.h"
#include "handlers/player_state_handlers.h"
#include "handlers/world_object_handlers.h"
#include "net/dispatch_table.h"
#include "net/login_flow_services.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/packet_lengths.h"
#include "net/program_hooks.h"
#include "net/stream_ciphers.h"
#include "render/font_manager.h"
#include "screens/login_screens.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "windows/pointer_gump.h"
#include "windows/system_message_sink.h"
#include "windows/target_gump.h"
#include "windows/text_manager.h"
#include <unistd.h>

void HandlerTest::SetUp() {
  testenv::UseFreshHeadlessPlatform();
  // One sample installation for every test of the process (its fonts show the system messages);
  // each test starts with the settings as the program reads them at start-up.
  static const std::string sample = testenv::MakeSampleInstallation("handlers");
  // The sample folder is named and entered before the fonts start, because they are loaded from
  // it.
  setenv("KESTRA_PROGRAM_DIR", sample.c_str(), 1);
  FileManager::ResetForTests();
  CApp::ResetForTests();
  config_settings::ResetForTests();
  saved_options::ResetForTests();
  ASSERT_EQ(chdir(sample.c_str()), 0);
  FontManager::startup();
  worldtest::WorldTest::SetUp();
  SystemMessages().deliver = [this](int hue, int, const char* text) {
    messages.push_back(text);
    messageHues.push_back(hue);
  };
  // These resets come before the connection is made, so that the new socket and its record are the
  // first things in the cleared network state.
  network::ResetForTests();
  packet_handlers::ResetForTests();
  login_sequence::ResetForTests();
  login_screens::ResetForTests();
  player_state_handlers::ResetForTests();
  ContentsLoadingFlag() = false;
  LastTargetSerial() = 0;
  SeedWord() = 0;
  connection = new CGameSock;
  NetSetMainConnection(connection);
  record = NewSessionRecord(connection);
  // Handlers look at the current session, so it must point at the new record before any packet is
  // dispatched.
  CurrentSession() = record;

  // The lambdas hold this fixture's address, so they are valid only while the test runs; each
  // SetUp puts its own in place.
  NetProgramHooks& program = NetProgram();
  program.setWindowTitle = [this](const char* t) { titles.push_back(t ? t : ""); };
  program.applyWindowMode = [this] { calls.push_back("applyWindowMode"); };
  program.resetWorldState = [this] { calls.push_back("resetWorldState"); };
  // The argument is joined to the name, so a test can compare name and value as one string, such
  // as "applyWarMode 1".
  program.applyWarMode = [this](int m) { calls.push_back("applyWarMode " + std::to_string(m)); };
  program.requestWarMode = [this](int m) { calls.push_back("requestWarMode " + std::to_string(m)); };

  PacketWindowServices& w = PacketWindows();
  w.refreshStatusBars = [this](CMobile*) { calls.push_back("refreshStatusBars"); };
  w.statusRecordArrived = [this](CMobile*, const StatusRecord& r, bool rename) {
    lastRecord = r;
    calls.push_back(rename ? "statusRecord rename" : "statusRecord");
  };
  w.statusValuesArrived = [this](CMobile*, const StatusValues& v) {
    lastValues = v;
    calls.push_back("statusValues");
  };
  w.targetBarHits = [this](uint32_t, uint16_t m, uint16_t c) {
    calls.push_back("targetBarHits " + std::to_string(m) + "/" + std::to_string(c));
  };
  w.closeAllTargetBars = [this] { calls.push_back("closeAllTargetBars"); };
  w.closeTargetGump = [this](int kind) { calls.push_back("closeTargetGump " + std::to_string(kind)); };
  w.openCombatantGump = [this](CObj*) { calls.push_back("openCombatantGump"); };
  w.shopGold = [this](uint32_t g) { calls.push_back("shopGold " + std::to_string(g)); };
  w.containerContentsArrived = [this](CContainerObj*) { calls.push_back("containerContentsArrived"); };
  w.closeContainerOnMove = [this] { calls.push_back("closeContainerOnMove"); };
  w.reportSkillChange = [this](int s, int v) {
    calls.push_back("reportSkillChange " + std::to_string(s) + " " + std::to_string(v));
  };
  // Replaces the list with the one entry and leaves lastSkillKind as it was, unlike the full list
  // below.
  w.skillUpdated = [this](const SkillEntry& e) { lastSkills = {e}; };
  w.skillListArrived = [this](int kind, std::span<const SkillEntry> e) {
    lastSkillKind = kind;
    // A span does not own its entries, so they are copied to be readable after the handler has
    // returned.
    lastSkills.assign(e.begin(), e.end());
  };
  w.skillGumpPending = [] { return false; };
  w.setSkillGumpPending = [this](bool p) { calls.push_back(p ? "skillPending on" : "skillPending off"); };

  LoginFlowServices& s = LoginServices();
  s.sendAsciiAsUnicodeSpeech = [this](const char* text, int) { calls.push_back(std::string("speech ") + text); };
}

void HandlerTest::TearDown() {
  // Windows such as status bars refer to mobiles, so they are closed while the world still exists.
  CGumpManager::CloseAllGumps();
  network::ResetForTests();
  login_screens::ResetForTests();
  packet_handlers::ResetForTests();
  SeedWord() = 0;
  worldtest::WorldTest::TearDown();
  FontManager::ResetForTests();
}

void HandlerTest::Dispatch(const Bytes& packet) {
  // Set on every call, so a test that has switched to a secondary session comes back to the main
  // one here.
  CurrentSession() = record;
  connection->HandlePacket(PacketBytes(packet.data(), packet.size()));
}

// Copies out the packets waiting in the main connection's output. Nothing is removed, so a second
// call returns the earlier packets again along with any new ones.
std::vector<Bytes> HandlerTest::Sent() const {
  std::vector<Bytes> out;
  CGameSock* main = NetMainConnection();
  if (!main) return out;
  const uint8_t* b = main->OutputBytes();
  std::size_t at = 0, n = main->OutputCount();
  while (at < n) {
    const std::size_t length = PacketLength(PacketBytes(b + at, n - at));
    // A zero length means that the rest cannot be framed; without this stop the position would
    // stay put and the loop would not end.
    if (length == 0) break;
    out.emplace_back(b + at, b + at + length);
    at += length;
  }
  return out;
}

std::vector<uint8_t> HandlerTest::SentIds() const {
  std::vector<uint8_t> ids;
  for (const Bytes& p : Sent()) ids.push_back(p[0]);
  return ids;
}

// The serial is stored first, as a login would leave it, and the player is then made at 1000,
// 1000, 0.
CPlayerMobile* HandlerTest::EnterPlayer(uint32_t serial) {
  LoginPlayerSerial() = serial;
  return MakePlayer(serial, 1000, 1000, 0);
}

// A variable packet starts with three bytes, the id and two for the length that Done fills in; a
// fixed one starts with the id alone.
PacketWriter::PacketWriter(uint8_t id, bool v) : bytes(v ? 3 : 1, 0), variable(v) { bytes[0] = id; }
PacketWriter& PacketWriter::U8(uint8_t v) {
  bytes.push_back(v);
  return *this;
}
PacketWriter& PacketWriter::U16(uint16_t v) {
  bytes.push_back(static_cast<uint8_t>(v >> 8));
  bytes.push_back(static_cast<uint8_t>(v));
  return *this;
}
PacketWriter& PacketWriter::U32(uint32_t v) {
  // High half first, so 0x40000001 is written 40 00 00 01.
  U16(static_cast<uint16_t>(v >> 16));
  return U16(static_cast<uint16_t>(v));
}
PacketWriter& PacketWriter::Text(const std::string& text, std::size_t width) {
  // Always writes exactly width bytes: longer text is cut and shorter text padded with zeros. Text
  // that fills the width gets no terminator.
  for (std::size_t i = 0; i < width; ++i) bytes.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  return *this;
}
PacketWriter& PacketWriter::Raw(const Bytes& b) {
  for (uint8_t v : b) bytes.push_back(v);
  return *this;
}
Bytes PacketWriter::Done() const {
  // Works on a copy, so the writer can be added to or finished again.
  Bytes out = bytes;
  if (variable) {
    // The length covers the whole packet, including the id and the length bytes themselves.
    out[1] = static_cast<uint8_t>(out.size() >> 8);
    out[2] = static_cast<uint8_t>(out.size());
  } else if (PacketTableLength(out[0]) > out.size()) {
    // A fixed packet may be written only as far as a test needs it, and zeros fill the rest. One
    // longer than the table says is not shortened.
    out.resize(PacketTableLength(out[0]), 0);
  }
  return out;
}
