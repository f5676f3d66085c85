// A server's prompt in the started program: 0x9A or 0xC2 arrives on the connection, the player types
// a line and presses Enter (or presses Escape), and the reply the server gets carries the prompt's
// serial and id, in the prompt's own form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_loop.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "core/language_manager.h"
#include "net/network.h"
#include "net/session_records.h"
#include "platform/headless/headless.h"
#include "platform/messages.h"
#include "platform/socket.h"
#include "tests/app/program_child.h"
#include "tests/net/net_fixture.h"

namespace {

using programtest::ChildChecks;
using programtest::StartTheProgram;

using PromptTest = programtest::StartedProgramTest;

void Put32(Bytes& b, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<uint8_t>(v >> shift));
}

// The server's prompt packet: serial, prompt id, type 0 and a text the client drops.
Bytes PromptPacket(bool unicode, uint32_t serial, uint32_t id) {
  Bytes b = {static_cast<uint8_t>(unicode ? 0xC2 : 0x9A), 0, 0};
  Put32(b, serial);
  Put32(b, id);
  Put32(b, 0);
  if (unicode) {
    for (char c : std::string("ENU")) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
    for (char c : std::string("Name?")) b.insert(b.end(), {0, static_cast<uint8_t>(c)});
  } else {
    for (char c : std::string("Name?")) b.push_back(static_cast<uint8_t>(c));
  }
  b.push_back(0);
  b[1] = static_cast<uint8_t>(b.size() >> 8);
  b[2] = static_cast<uint8_t>(b.size());
  return b;
}

// The reply as the server reads it, worked out from the packet layouts: serial, id, the reply kind
// (1 a typed line, 0 cancelled), then the 8-bit text with its NUL, or the language code and the
// UTF-16 text low byte first without a terminator.
Bytes ExpectedReply(bool unicode, uint32_t serial, uint32_t id, uint32_t kind, const std::u16string& text,
                    const std::string& language) {
  Bytes b = {static_cast<uint8_t>(unicode ? 0xC2 : 0x9A), 0, 0};
  Put32(b, serial);
  Put32(b, id);
  Put32(b, kind);
  if (unicode) {
    for (std::size_t i = 0; i < 4; ++i) b.push_back(i < language.size() ? static_cast<uint8_t>(language[i]) : 0);
    for (char16_t c : text) b.insert(b.end(), {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)});
  } else {
    for (char16_t c : text) b.push_back(static_cast<uint8_t>(c));
    b.push_back(0);
  }
  b[1] = static_cast<uint8_t>(b.size() >> 8);
  b[2] = static_cast<uint8_t>(b.size());
  return b;
}

struct PromptCase {
  const char* name;
  bool unicode;
  std::u16string typed;  // then Enter; empty: Escape
  uint32_t kind;
  std::u16string answered;  // the text the reply carries
};

[[noreturn]] void PromptsAreAnsweredWithTheirSerialAndId() {
  StartTheProgram();
  ChildChecks check;
  programtest::PlayerInTheWorld(check);
  InGame() = true;
  // The login screens go, as entering the world closes them: the keys reach the speech line.
  CGumpManager::CloseAllButGameScreen();
  CGumpManager::Focus() = nullptr;
  PairedSock connection(false, false);
  NetSetMainConnection(connection.sock);
  // The network pass reads the connections of the session list.
  SessionRecord* session = NewSessionRecord(connection.sock);
  int code = 0;
  auto passes = [&code] {
    for (int i = 0; i < 20; ++i) MainLoopPass(&code);
  };
  const char* language = LanguageManager::getUserLanguageCodeString();
  const std::string code3 = language ? std::string(language).substr(0, 3) : std::string();

  const PromptCase cases[] = {
      {"8-bit, typed", false, u"R\u00f6ver ok", 1, u"R\u00f6ver ok"},  // a line typed in 8 bits keeps its 128-255
      {"Unicode, typed", true, u"R\u00f6ver ok", 1, u"R\u00f6ver ok"},
      {"8-bit, Escape", false, u"", 0, u""},
      {"Unicode, Escape", true, u"", 0, u""},
  };
  uint32_t serial = 0x40000010;
  for (const PromptCase& c : cases) {
    ++serial;
    const uint32_t id = serial * 3;
    connection.ReadPeer();
    const Bytes prompt = PromptPacket(c.unicode, serial, id);
    platform::SocketSendAll(connection.peer, prompt.data(), prompt.size(), 1000);
    passes();
    for (char16_t ch : c.typed) platform::headless::InjectMessage(platform::WM_CHAR, ch);
    platform::headless::InjectMessage(platform::WM_CHAR, c.typed.empty() ? 27 : 13);
    passes();
    connection.sock->Flush();
    const Bytes got = connection.ReadPeer();
    const Bytes want = ExpectedReply(c.unicode, serial, id, c.kind, c.answered, code3);
    check.Expect(got == want, std::string(c.name) + ": the server got" + HexOf(got) + ", not" + HexOf(want));
  }
  // Once answered, a typed line is speech again, not a second reply.
  for (char ch : std::string("hi")) platform::headless::InjectMessage(platform::WM_CHAR, ch);
  platform::headless::InjectMessage(platform::WM_CHAR, 13);
  passes();
  connection.sock->Flush();
  const Bytes after = connection.ReadPeer();
  check.Expect(after.empty() || (after[0] != 0x9A && after[0] != 0xC2), "the next line is no prompt reply:" + HexOf(after));
  RemoveSessionRecord(session);
  FreeSessionRecord(session);
  NetSetMainConnection(nullptr);
  check.End();
}

TEST_F(PromptTest, APromptIsAnsweredByTheTypedLineWithItsSerialIdAndForm) {
  EXPECT_EXIT(PromptsAreAnsweredWithTheirSerialAndId(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
