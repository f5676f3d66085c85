// Keyboard input as window messages: virtual keys, the key data word and the characters a key makes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/key_translation.h"

namespace {

using platform::KeyEvent;
using platform::Message;

// Holds what the key table compares; the key data word has its own test below.
struct Produced {
  uint32_t message;
  uint64_t wParam;
};

// Keeps the messages in the order they were produced. The vectors are compared whole, so an extra,
// missing or swapped message fails the case.
std::vector<Produced> Of(const KeyEvent& e) {
  std::vector<Produced> out;
  for (const Message& m : platform::TranslateKey(e)) out.push_back({m.message, m.wParam});
  return out;
}

bool operator==(const Produced& a, const Produced& b) { return a.message == b.message && a.wParam == b.wParam; }

TEST(KeyTranslationTest, KeysMakeKeyMessagesAndTheCharactersWindowsWouldType) {
  using namespace platform;
  struct Case {
    // Filled by position: down comes first, key and scan code third and fourth, ctrl sixth and alt
    // eighth. Reordering the members of KeyEvent would silently change these cases.
    KeyEvent e;
    std::vector<Produced> out;
    const char* what;
  } cases[] = {
      {{true, false, 'A', 0x1E}, {{WM_KEYDOWN, 'A'}}, "printable keys type through text input"},
      {{true, false, VK_RETURN, 0x1C}, {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, 13}}, "enter"},
      {{true, false, VK_BACK, 0x0E}, {{WM_KEYDOWN, VK_BACK}, {WM_CHAR, 8}}, "backspace"},
      {{true, false, VK_ESCAPE, 0x01}, {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, 27}}, "escape"},
      {{true, false, VK_TAB, 0x0F}, {{WM_KEYDOWN, VK_TAB}, {WM_CHAR, 9}}, "tab"},
      {{true, false, 'V', 0x2F, false, true}, {{WM_KEYDOWN, 'V'}, {WM_CHAR, 22}}, "ctrl+V"},
      {{true, false, 'K', 0x25, false, false, false, true}, {{WM_SYSKEYDOWN, 'K'}, {WM_SYSCHAR, 'k'}}, "alt+K"},
      {{true, false, VK_RETURN, 0x1C, false, false, false, true}, {{WM_SYSKEYDOWN, VK_RETURN}, {WM_SYSCHAR, 13}}, "alt+enter"},
      {{true, false, VK_MENU, 0x38, false, false, false, true}, {{WM_SYSKEYDOWN, VK_MENU}}, "alt alone"},
      {{false, false, VK_MENU, 0x38, false, false, false, false}, {{WM_SYSKEYUP, VK_MENU}}, "alt released"},
      {{true, false, VK_F10, 0x44}, {{WM_SYSKEYDOWN, VK_F10}}, "F10 is a system key"},
      {{false, false, 'A', 0x1E}, {{WM_KEYUP, 'A'}}, "release"},
      {{true, false, 'K', 0x25, false, true, false, true}, {{WM_KEYDOWN, 'K'}}, "ctrl+alt is not a system chord"},
  };
  for (const Case& c : cases) EXPECT_EQ(Of(c.e), c.out) << c.what;
}

TEST(KeyTranslationTest, TheKeyDataWordCarriesScanCodeExtendedContextAndTransitionBits) {
  KeyEvent e;
  e.vk = platform::VK_LEFT;
  e.scanCode = platform::ScanCodeOfKey(e.vk, &e.extended);
  // Repeat count 1 is in the low word, scan code 0x4B in bits 16 to 23, and the extended flag is
  // bit 24.
  EXPECT_EQ(platform::KeyData(e), 0x014B0001);
  e.repeat = true;
  // A repeat sets bit 30, the key's previous state: 0x01 becomes 0x41 in the top byte.
  EXPECT_EQ(platform::KeyData(e), 0x414B0001);
  e.repeat = false;
  e.down = false;
  // A release sets bits 30 and 31 even though repeat is false. The unsigned literal keeps the
  // expected value positive when widened to 64 bits.
  EXPECT_EQ(platform::KeyData(e), static_cast<int64_t>(0xC14B0001u));
  KeyEvent alt;
  alt.vk = 'K';
  alt.alt = true;
  alt.scanCode = platform::ScanCodeOfKey('K', nullptr);
  // Alt held sets bit 29; K's scan code 0x25 is not extended.
  EXPECT_EQ(platform::KeyData(alt), 0x20250001);
}

TEST(KeyTranslationTest, TypedTextBecomesUtf16UnitsAndMalformedBytesAreSkipped) {
  auto units = [](std::string_view s) {
    std::vector<uint64_t> out;
    for (const Message& m : platform::TranslateText(s)) {
      EXPECT_EQ(m.message, platform::WM_CHAR);
      out.push_back(m.wParam);
    }
    return out;
  };
  EXPECT_EQ(units("a\xc3\xa9"), (std::vector<uint64_t>{'a', 0xE9}));
  EXPECT_EQ(units("\xe2\x82\xac"), std::vector<uint64_t>{0x20AC});
  // U+1F600 does not fit in one unit: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give
  // 0xD83D and lower ten 0x200 give 0xDE00.
  EXPECT_EQ(units("\xf0\x9f\x98\x80"), (std::vector<uint64_t>{0xD83D, 0xDE00}));
  // The literal is split because "\xffb" would be read as one escape. 0xFF can start no character
  // and the final 0xC3 lacks its second byte, so only b remains.
  EXPECT_EQ(units("\xff" "b\xc3"), std::vector<uint64_t>{'b'});
}

}  // namespace
