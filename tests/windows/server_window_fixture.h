#pragma once
// The server-described windows on the item windows' fixture: the game connection exists (so the
// windows answer), the text fixture fonts (font 1 letters advance 6 pixels), and the answers sent
// since the last look, with a writer of the expected 0xB1 of its own.
#include <string>
#include <utility>
#include <vector>

#include "gump/gump_manager.h"
#include "net/network.h"
#include "render/unicode_font.h"
#include "tests/gump/text_controls_fixture.h"
#include "tests/windows/item_window_fixture.h"

namespace servertest {

using Bytes = std::vector<uint8_t>;

class ServerWindowTest : public itemtest::ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    NetEnsureGameSocket();
    unicode_text_state::ResetForTests(true);
    large_ = texttest::MakeFont(9);
    normal_ = texttest::MakeFont(5);
    small_ = texttest::MakeFont(3);
    UseUnicodeFontImages(&large_, &normal_, &small_);
    UnicodeSetSpaceWidth(6);
  }
  void TearDown() override {
    unicode_text_state::ResetForTests(true);
    ItemWindowTest::TearDown();
  }
  // Only the packets of one id.
  std::vector<Bytes> Sent(uint8_t id) {
    std::vector<Bytes> out;
    for (Bytes& b : TakeSent())
      if (!b.empty() && b[0] == id) out.push_back(std::move(b));
    return out;
  }
  // A left click at a screen point, as the mouse gives it.
  void Click(int x, int y) {
    h.Move(x, y);
    h.Press(x, y);
    h.Release(x, y);
  }

  std::vector<uint8_t> large_, normal_, small_;
};

// 0xB1 as the protocol writes it.
inline Bytes GumpReply(uint32_t serial, uint32_t type, uint32_t button, const std::vector<uint32_t>& switches,
                       const std::vector<std::pair<uint16_t, std::u16string>>& entries) {
  Bytes b{0xB1, 0, 0};
  auto put32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
  };
  auto put16 = [&](uint32_t v) {
    b.push_back(static_cast<uint8_t>(v >> 8));
    b.push_back(static_cast<uint8_t>(v));
  };
  put32(serial);
  put32(type);
  put32(button);
  put32(static_cast<uint32_t>(switches.size()));
  for (uint32_t s : switches) put32(s);
  put32(static_cast<uint32_t>(entries.size()));
  for (const auto& [id, text] : entries) {
    put16(id);
    put16(static_cast<uint32_t>(text.size()));
    for (char16_t c : text) put16(c);
  }
  b[1] = static_cast<uint8_t>(b.size() >> 8);
  b[2] = static_cast<uint8_t>(b.size());
  return b;
}

}  // namespace servertest
