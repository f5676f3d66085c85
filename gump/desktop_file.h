#pragma once
// The desktop file's format: little-endian, packed, a u32 player serial and then records to the
// end of the file, each a u8 type and its payload:
//   0 paperdoll, 1 status bar, 6 options, 7 fighting style: i32 x, i32 y, u8 minimised
//   2 journal, 4 skills:   i32 x, i32 y, u8 minimised, u16 width, u16 height
//   3 container:           i32 x, i32 y, u32 serial, u8 minimised
//   5 spellbook:           i32 x, i32 y, u8 minimised, u8 left page, u32 serial
//   8 spell icon:          i32 x, i32 y, u8 spell
//   9 object help:         i32 x, i32 y
//   10 chat:               i32 x, y, width, height, right column width, input area height, minimised, open
//   11 game window (old):  record 16 without its last byte
//   12 GM chat, 13 messenger home, 14 message list: i32 x, y, width, height, minimised, open
//   15 radar:              i32 x, i32 y, u8 large (1: the large radar)
//   16 game window:        i32 view x, view y, window x, window y, client width, client height, u8 maximised
// A type above 16 has no payload. A byte flag reads as set only when it is 1; an i32 flag when it is
// not 0. A record cut short by the end of the file is dropped whole. Pure functions.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

enum DesktopRecordType : uint8_t {
  kDskPaperdoll = 0, kDskStatus, kDskText, kDskContainer, kDskSkills, kDskSpellbook, kDskClientCfg, kDskFighting,
  kDskSpellIcon, kDskObjectHelp, kDskChat, kDskOldGameWindow, kDskGMChat, kDskMsgHome, kDskMsgList, kDskRadar,
  kDskGameWindow,
  kDskLastType = kDskGameWindow,
};

struct DesktopRecord {
  uint8_t type = 0;
  int32_t x = 0, y = 0;           // the window's position; 11 and 16: the game view's offset
  int32_t width = 0, height = 0;  // 2, 4 (u16 on disk), 10, 12-14; 11 and 16: the client size
  bool minimised = false;
  uint32_t serial = 0;            // 3, 5
  uint8_t leftPage = 0;           // 5
  uint8_t spell = 0;              // 8
  bool large = false;             // 15
  int32_t rightColumnWidth = 0;   // 10
  int32_t inputAreaHeight = 0;    // 10
  bool open = false;              // 10, 12-14
  int32_t windowX = 0, windowY = 0;  // 11, 16: the main window's top-left corner
  bool maximised = false;         // 16
  bool operator==(const DesktopRecord&) const = default;
};

struct DesktopFile {
  uint32_t serial = 0;
  std::vector<DesktopRecord> records;  // in file order; types above 16 are not listed
  bool cutShort = false;               // the last record was cut by the end of the file
};

// The payload size of a type (0 above 16).
std::size_t DesktopPayloadSize(uint8_t type);
// Empty when the file is shorter than its serial.
std::optional<DesktopFile> ParseDesktopFile(std::span<const uint8_t> bytes);
// Types above 16 are left out.
std::vector<uint8_t> BuildDesktopFile(const DesktopFile& file);
