/*
 * Turns key and text events into the Windows-style messages a window procedure reads. TranslateKey
 * packs the event into a data word with KeyData, emits the key message and may add a character
 * message; typed text goes through TranslateText instead, which decodes UTF-8 with
 * NextUtf8CodePoint and emits UTF-16 units. ScanCodeOfKey is a separate look-up that the
 * translators do not call, so an event must arrive with its scan code and extended flag filled in.
 */
#include "platform/key_translation.h"

namespace platform {

int ScanCodeOfKey(int vk, bool* extended) {
  bool ext = false;
  int sc = 0;
  // One byte per letter in alphabetical order: scan codes follow the rows of the keyboard, so no
  // formula gives them.
  static const char kLetters[] = "\x1e\x30\x2e\x20\x12\x21\x22\x23\x17\x24\x25\x26\x32\x31\x18\x19\x10\x13\x1f\x14\x16\x2f\x11\x2d\x15\x2c";
  if (vk >= 'A' && vk <= 'Z') {
    sc = static_cast<unsigned char>(kLetters[vk - 'A']);
  } else if (vk >= '1' && vk <= '9') {
    // The digit row is one run of codes from '1' at 0x02 to '9' at 0x0A; '0' sits after the 9 and
    // so needs its own case.
    sc = 0x02 + (vk - '1');
  } else if (vk == '0') {
    sc = 0x0B;
  } else if (vk >= VK_F1 && vk <= VK_F10) {
    // F5 (0x74) gives 0x3B + 4 = 0x3F. F11 and F12 lie outside this run and are handled in the
    // switch.
    sc = 0x3B + (vk - VK_F1);
  } else {
    switch (vk) {
      case VK_ESCAPE: sc = 0x01; break;
      case VK_BACK: sc = 0x0E; break;
      case VK_TAB: sc = 0x0F; break;
      case VK_RETURN: sc = 0x1C; break;
      case VK_CONTROL: sc = 0x1D; break;
      case VK_SHIFT: sc = 0x2A; break;
      case VK_MENU: sc = 0x38; break;
      case VK_SPACE: sc = 0x39; break;
      case VK_CAPITAL: sc = 0x3A; break;
      case 0x7A: sc = 0x57; break;  // F11
      case 0x7B: sc = 0x58; break;  // F12
      // The cursor block shares its codes with the number pad, so the extended flag is what tells
      // the two apart.
      case VK_HOME: sc = 0x47; ext = true; break;
      case VK_UP: sc = 0x48; ext = true; break;
      case VK_PRIOR: sc = 0x49; ext = true; break;
      case VK_LEFT: sc = 0x4B; ext = true; break;
      case VK_RIGHT: sc = 0x4D; ext = true; break;
      case VK_END: sc = 0x4F; ext = true; break;
      case VK_DOWN: sc = 0x50; ext = true; break;
      case VK_NEXT: sc = 0x51; ext = true; break;
      case VK_INSERT: sc = 0x52; ext = true; break;
      case VK_DELETE: sc = 0x53; ext = true; break;
      // Same code as VK_OEM_2; again the extended flag is the difference.
      case VK_DIVIDE: sc = 0x35; ext = true; break;
      case VK_OEM_MINUS: sc = 0x0C; break;
      case VK_OEM_PLUS: sc = 0x0D; break;
      case VK_OEM_4: sc = 0x1A; break;
      case VK_OEM_6: sc = 0x1B; break;
      case VK_OEM_1: sc = 0x27; break;
      case VK_OEM_7: sc = 0x28; break;
      case VK_OEM_3: sc = 0x29; break;
      case VK_OEM_5: sc = 0x2B; break;
      case VK_OEM_COMMA: sc = 0x33; break;
      case VK_OEM_PERIOD: sc = 0x34; break;
      case VK_OEM_2: sc = 0x35; break;
      case VK_MULTIPLY: sc = 0x37; break;
      case VK_NUMLOCK: sc = 0x45; break;
      case VK_SCROLL: sc = 0x46; break;
      case VK_SUBTRACT: sc = 0x4A; break;
      case VK_NUMPAD0 + 5: sc = 0x4C; break;
      case VK_ADD: sc = 0x4E; break;
      case VK_SNAPSHOT: sc = 0x54; break;
      default: break;
    }
  }
  if (extended) *extended = ext;
  return sc;
}

int64_t KeyData(const KeyEvent& e) {
  uint32_t data = 1;  // repeat count
  data |= static_cast<uint32_t>(e.scanCode & 0xFF) << 16;
  if (e.extended) data |= 1u << 24;
  if (e.alt) data |= 1u << 29;
  // Bit 30 says the key was already down before this message, which holds for a repeat and for a
  // release.
  if (!e.down || e.repeat) data |= 1u << 30;
  if (!e.down) data |= 1u << 31;
  // The word is widened without sign extension, so a release stays positive: scan code 0x1E gives
  // 0x1E0001 when pressed and 0xC01E0001 when released.
  return static_cast<int64_t>(data);
}

namespace {
Message Make(uint32_t id, uint64_t w, int64_t l) {
  Message m;
  m.message = id;
  m.wParam = w;
  m.lParam = l;
  return m;
}
}  // namespace

std::vector<Message> TranslateKey(const KeyEvent& e) {
  std::vector<Message> out;
  int64_t data = KeyData(e);
  // Alt chords (without Ctrl) and F10 are system keys; so is Alt itself.
  bool system = (e.alt && !e.ctrl) || e.vk == VK_F10 || (e.vk == VK_MENU && !e.ctrl);
  if (!e.down) {
    out.push_back(Make(system ? WM_SYSKEYUP : WM_KEYUP, static_cast<uint64_t>(e.vk), data));
    return out;
  }
  out.push_back(Make(system ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<uint64_t>(e.vk), data));

  // Characters that translating the key makes (printable ones arrive as text input).
  int ch = 0;
  switch (e.vk) {
    case VK_BACK: ch = 8; break;
    case VK_TAB: ch = 9; break;
    case VK_RETURN: ch = 13; break;
    case VK_ESCAPE: ch = 27; break;
    default: break;
  }
  // Ctrl with a letter makes the control characters 1 to 26, so Ctrl+C gives 3. With Alt also held
  // no control character is made, as that pair types characters on many layouts.
  if (e.ctrl && !e.alt && e.vk >= 'A' && e.vk <= 'Z') ch = e.vk - 'A' + 1;
  if (ch && !(e.alt && !e.ctrl)) {
    out.push_back(Make(WM_CHAR, static_cast<uint64_t>(ch), data));
  } else if (e.alt && !e.ctrl) {
    // Stays 0 for keys that have no system character, such as Alt+Tab, and then the key message
    // goes out alone.
    int sys = 0;
    if (e.vk >= 'A' && e.vk <= 'Z') sys = e.shift ? e.vk : e.vk + ('a' - 'A');
    if (e.vk >= '0' && e.vk <= '9') sys = e.vk;
    if (e.vk == VK_SPACE) sys = ' ';
    if (e.vk == VK_RETURN) sys = 13;
    if (sys) out.push_back(Make(WM_SYSCHAR, static_cast<uint64_t>(sys), data));
  }
  return out;
}

// The lead byte tells how many continuation bytes follow, and each adds six bits: E2 82 AC gives
// 2, then 0x82, then 0x20AC. On false, codePoint is left as it was.
bool NextUtf8CodePoint(std::string_view utf8, std::size_t& i, uint32_t& codePoint) {
  while (i < utf8.size()) {
    unsigned c = static_cast<unsigned char>(utf8[i]);
    unsigned cp = 0;
    int extra = 0;
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      ++i;
      continue;
    }
    ++i;
    bool ok = i + static_cast<std::size_t>(extra) <= utf8.size();
    for (int k = 0; ok && k < extra; ++k) {
      unsigned b = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Only the lead byte has been passed here, so the bytes after a broken sequence are examined
    // again and a good character among them is kept.
    if (!ok) continue;
    i += static_cast<std::size_t>(extra);
    codePoint = cp;
    return true;
  }
  return false;
}

std::vector<Message> TranslateText(std::string_view utf8) {
  std::vector<Message> out;
  std::size_t i = 0;
  uint32_t cp = 0;
  while (NextUtf8CodePoint(utf8, i, cp)) {
    // Code points above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which splits
    // into 0xD83D and 0xDE00. Values above 0x10FFFF match neither branch and are dropped.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out.push_back(Make(WM_CHAR, 0xD800 + (cp >> 10), 1));
      out.push_back(Make(WM_CHAR, 0xDC00 + (cp & 0x3FF), 1));
    } else if (cp < 0x10000) {
      out.push_back(Make(WM_CHAR, cp, 1));
    }
  }
  return out;
}

}  // namespace platform
