#pragma once
// What the text controls' tests share: the gump harness with small Unicode fonts of known sizes in
// all three slots, and a window of the chat family that records what its controls tell it.
//
// The fonts: in font 1 (normal, the chat font here) letters, digits and most punctuation are 5 x 10
// blocks (advance 6 with soft edge off, 7 bold or italic), in font 0 (large) 9 x 10 (advance 10), in
// font 2 (small) 3 x 10 (advance 4); in every font the space is 6 wide, '.' a 2 x 2 dot at row 12
// (advance 3), '_' a 6 x 1 line at row 15 and the CJK characters U+4E00..U+4E0F 13 x 14 blocks
// (advance 14).
#include <map>
#include <string>
#include <vector>

#include "core/config.h"
#include "gump/chat_family.h"
#include "render/unicode_font.h"
#include "tests/gump/gump_harness.h"
#include "tests/render/font_fixtures.h"

namespace texttest {

inline std::vector<uint8_t> MakeFont(int glyphWidth) {
  std::map<char16_t, fontfix::UnicodeGlyph> g;
  for (char16_t c = 33; c < 127; ++c) g[c] = fontfix::Block(glyphWidth, 10, 0, 4);
  g[u'.'] = fontfix::Block(2, 2, 0, 12);
  g[u'_'] = fontfix::Block(6, 1, 0, 15);
  for (char16_t c = 0x4E00; c < 0x4E10; ++c) g[c] = fontfix::Block(13, 14, 0, 2);
  return fontfix::UnicodeFont(g);
}

// The harness, the fonts and the settings the controls read.
class TextControlsTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    gumptest::GumpTest::SetUp();
    unicode_text_state::ResetForTests(true);
    large_ = MakeFont(9);
    normal_ = MakeFont(5);
    small_ = MakeFont(3);
    UseUnicodeFontImages(&large_, &normal_, &small_);
    UnicodeSetSpaceWidth(6);
    Config().chatFontNumber = 1;
    Config().chatSpaceWidth = 6;
    Config().chatAntiAlias = false;
  }
  void TearDown() override {
    unicode_text_state::ResetForTests(true);
    config_settings::ResetForTests();
    gumptest::GumpTest::TearDown();
  }
  std::vector<uint8_t> large_, normal_, small_;
};

// A chat-family window that records every report of its controls.
class RecordingWindow : public ChatFamilyGump {
 public:
  RecordingWindow(int x, int y, int w, int h) : ChatFamilyGump(x, y, nullptr, nullptr, 1, w, h) {
    SetFrameBitmap(0, w, h);
    AddGump(nullptr);
  }
  int IsTransparent() const override { return 0; }
  void OnInputSubmit(const char16_t* text, CGump* sender) override {
    calls.push_back("line " + Narrow(text) + (sender ? "" : " (no sender)"));
  }
  void OnTextScrolled(int position, int range, int boxId) override {
    calls.push_back("scrolled " + std::to_string(position) + "/" + std::to_string(range) + " box " +
                    std::to_string(boxId));
  }
  int SendText(const char16_t* text, CGump*) override {
    calls.push_back("send " + Narrow(text));
    return acceptLines;
  }
  void OnScrollFraction(int position, int range, CGump*) override {
    calls.push_back("fraction " + std::to_string(position) + "/" + std::to_string(range));
  }
  void OnScrollLine(int direction, CGump*) override { calls.push_back("step " + std::to_string(direction)); }
  void HandleLButtonDown(int x, int y) override { calls.push_back("press " + std::to_string(x) + "," + std::to_string(y)); }
  void HandleMouseDrag(int x, int y) override { calls.push_back("drag " + std::to_string(x) + "," + std::to_string(y)); }
  void HandleTab() override { calls.push_back("tab"); }
  void HandleButtonPress(int id) override { calls.push_back("button " + std::to_string(id)); }

  static std::string Narrow(const char16_t* s) {
    std::string out;
    for (; s && *s; ++s) out.push_back(*s < 128 ? static_cast<char>(*s) : '?');
    return out;
  }
  // The calls that begin with a word, in order.
  std::vector<std::string> Calls(const std::string& word) const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.compare(0, word.size(), word) == 0) out.push_back(c);
    return out;
  }

  int acceptLines = 1;
  std::vector<std::string> calls;
};

}  // namespace texttest
