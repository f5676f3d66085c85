#pragma once
// Keyboard input as the window procedure expects it: Windows virtual-key codes, the key data word
// (repeat count, scan code, extended, context and transition bits) and the characters that
// translating a key produces (control characters, and the system character of an Alt chord).
// Pure functions, shared by the SDL backend and the tests.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace platform {

enum VirtualKey : int {
  VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12,
  VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22,
  VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
  VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D,
  VK_NUMPAD0 = 0x60, VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
  VK_F1 = 0x70, VK_F10 = 0x79, VK_F24 = 0x87, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91,
  VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE,
  VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE,
};

// Mouse message key flags.
enum MouseKeyFlags : unsigned { MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8, MK_MBUTTON = 0x10 };

struct KeyEvent {
  bool down = true;
  bool repeat = false;  // an auto-repeated press
  int vk = 0;
  int scanCode = 0;  // set-1 scan code, 0 when unknown
  bool extended = false;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;  // the left Alt key (the right one types characters on many layouts)
};

// The key data word of a key message.
int64_t KeyData(const KeyEvent& e);
// The messages one key event produces, in order: the key message, then any character message.
std::vector<Message> TranslateKey(const KeyEvent& e);
// The character messages of typed text (UTF-8): one WM_CHAR per UTF-16 unit; malformed bytes skipped.
std::vector<Message> TranslateText(std::string_view utf8);

// The next code point of UTF-8 text from position i (advanced past it); malformed bytes are
// skipped. False at the end of the text.
bool NextUtf8CodePoint(std::string_view utf8, std::size_t& i, uint32_t& codePoint);
// The set-1 scan code and extended flag of a virtual key (0 when unknown).
int ScanCodeOfKey(int vk, bool* extended);

}  // namespace platform
