#pragma once
// TextManager: the journal, the last 100 lines of text that appeared in the game (speech, system
// messages, item labels), 8-bit or 16-bit, each with its hue. Bark windows add their text here;
// journal windows show the list; the lines can be appended to a journal file: the file named by
// "JournalSaveFile" (taken only from the program folder's "ks.cfg", never from a per-character
// copy), as 8-bit lines ending in CR LF or, with "JournalSaveUnicode", as UTF-16 little-endian
// units ending in the units CR and LF.
//
// ShowSystemMessage is the program-wide way to show a line of system text.
#include <cstdint>
#include <list>
#include <string>

#include "core/system_message.h"

struct TextLine {
  std::string text;      // the line, when 8-bit
  std::u16string wide;   // the line, when 16-bit
  int32_t displayHue = 0;
  int32_t measuredHeight = 0;  // font 9 for 8-bit text, the Unicode measure for 16-bit text
  int32_t hue = 0;
  bool unicode = false;
  int32_t kind = 0;
};

class TextManager {
 public:
  static constexpr int kMaxLines = 100;

  static void startup();
  static void shutdown();
  // Closes the journal file if it is open.
  static void CloseJournalFile();

  // Append a line (the oldest is dropped past 100); answer the new count.
  static int AddLine(const char* text, int32_t hue, int32_t kind);
  static int AddUnicodeLine(const char16_t* text, int32_t hue, int32_t kind);
  // Append a line to the journal file when saving is on.
  static void SaveLine(const char* text);
  static void SaveUnicodeLine(const char16_t* text);
  // Unless suspended: list the line, write it to the file and refresh the journal windows.
  static void AddText(const char* text, int32_t hue);
  static void AddUnicodeText(const char16_t* text, int32_t hue);

  // Set while saved barks are re-shown: their text is neither listed nor written again.
  static void SetSuspended(bool suspended);
  static bool IsSuspended();

  static bool JournalChanged();
  static void SetJournalChanged(bool changed);

  static const std::list<TextLine>& Lines();
  static int Count();

  static void ResetForTests();
};

// What ShowSystemMessage does (the program's wiring installs these into core/system_message.h): a
// line of system text in the system-message column (and so in the journal) when the font is loaded;
// with a font that is not loaded nothing happens. The 16-bit form is an ownerless Unicode bark.
void ShowSystemMessageInGame(int32_t hue, int32_t font, const char* text);
void ShowUnicodeSystemMessageInGame(int32_t hue, int32_t font, const char16_t* text, const char* language);
