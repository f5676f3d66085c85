/*
 * Each text takes the same path: it is measured and appended to a capped list, written to the
 * journal file if saving is on, and then shown by refreshing the open journal windows. The list,
 * the file handle and the flags live in one static State. Journal windows hold raw pointers to
 * lines in the list, so a line must not be removed before they have been moved off it.
 */
#include "windows/text_manager.h"

#include "core/config.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/unicode_text.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "render/font_manager.h"
#include "render/unicode_layout.h"
#include "windows/journal_window.h"
#include "windows/system_message_sink.h"

namespace {

struct State {
  std::list<TextLine> lines;
  bool journalChanged = false;
  bool suspended = false;
  FILE* file = nullptr;
  std::string fileName;  // the name the open file was opened by
};

State& S() {
  static State s;
  return s;
}

template <class F>
void ForEachJournalWindow(F f) {
  // IsTextGump is a cheap first filter; the dynamic_cast then picks out the journal windows among
  // the text gumps.
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    if (!g->IsTextGump()) continue;
    if (auto* w = dynamic_cast<JournalWindow*>(g)) f(*w);
  }
}

int Append(TextLine line) {
  State& s = S();
  // At 100 lines the front one goes before the new one is added, so the count stays 100. Windows
  // that start at the oldest line are moved to its successor first, since pop_front frees the line
  // they point to. Other pointers stay valid because a std::list does not move its nodes.
  if (static_cast<int>(s.lines.size()) >= TextManager::kMaxLines) {
    const TextLine* oldest = &s.lines.front();
    const TextLine* next = s.lines.size() > 1 ? &*std::next(s.lines.begin()) : nullptr;
    ForEachJournalWindow([&](JournalWindow& w) {
      if (w.FirstShownLine() == oldest) w.SetFirstShownLine(next);
    });
    s.lines.pop_front();
  }
  line.displayHue = line.hue;
  s.lines.push_back(std::move(line));
  return static_cast<int>(s.lines.size());
}

void RefreshJournalWindows() {
  ForEachJournalWindow([](JournalWindow& w) {
    // A window the player has scrolled back keeps its place; the others follow the newest line.
    // The thumb is fitted in both cases because the line count may have changed.
    if (!w.IsScrolledBack()) w.ScrollToEnd();
    w.FitThumbToText();
    w.RedrawLines();
  });
}

// The open journal file, opened on first use (and tried again on the next line when that fails).
FILE* JournalFile() {
  State& s = S();
  const ConfigSettings& c = Config();
  if (!c.saveJournal || c.journalSaveFile.empty()) return nullptr;
  // A changed file name in the configuration closes the old file here, so the next line goes to
  // the new one.
  if (s.file && s.fileName != c.journalSaveFile) TextManager::CloseJournalFile();
  if (!s.file) {
    s.file = FileManager::openAbsolute(c.journalSaveFile.c_str(), "ab");
    s.fileName = c.journalSaveFile;
  }
  return s.file;
}

void Write(FILE* f, const std::string& bytes) {
  FileManager::write(bytes.data(), 1, bytes.size(), f);
  // Flushing after each line hands it to the system at once, so a later crash does not lose it
  // from the stream buffer.
  std::fflush(f);
}

void WriteUnits(FILE* f, const std::u16string& units) {
  std::string bytes;
  bytes.reserve(units.size() * 2 + 4);
  // Low byte first: u'A' (0x0041) is written as 41 00, whatever the byte order of the machine.
  for (char16_t u : units) {
    bytes.push_back(static_cast<char>(u & 0xFF));
    bytes.push_back(static_cast<char>(u >> 8));
  }
  // The length 4 is needed because the literal contains zero bytes, at which a plain conversion to
  // std::string would stop.
  bytes += std::string("\r\0\n\0", 4);
  Write(f, bytes);
}

void WriteNarrow(FILE* f, const std::string& text) { Write(f, text + "\r\n"); }

}  // namespace

void TextManager::startup() {
  KSReport::message("TextManager::startup: begin.\n");
  S().lines.clear();
  S().journalChanged = true;
}

void TextManager::shutdown() { S().lines.clear(); }

void TextManager::CloseJournalFile() {
  if (S().file) FileManager::close(S().file);
  S().file = nullptr;
}

int TextManager::AddLine(const char* text, int32_t hue, int32_t kind) {
  TextLine line;
  line.text = text ? text : "";
  int32_t width = 0, height = 0, baseline = 0;
  // If the measuring fails, measuredHeight keeps its default of 0.
  if (FontManager::CalcInfo(9, line.text.c_str(), &width, &height, &baseline)) line.measuredHeight = height;
  line.hue = hue;
  line.kind = kind;
  return Append(std::move(line));
}

int TextManager::AddUnicodeLine(const char16_t* text, int32_t hue, int32_t kind) {
  TextLine line;
  if (text) line.wide = text;
  line.unicode = true;
  int32_t width = 0, height = 0, third = 0;
  UnicodeCalcInfo(line.wide.c_str(), &width, &height, &third);
  line.measuredHeight = height;
  line.hue = hue;
  line.kind = kind;
  return Append(std::move(line));
}

void TextManager::SaveLine(const char* text) {
  FILE* f = JournalFile();
  if (!f) return;
  std::string line = text ? text : "";
  if (Config().journalSaveUnicode) {
    std::u16string wide;
    // Reading the bytes as unsigned keeps those above 127 from being sign-extended: 0xE9 becomes
    // 0x00E9, not 0xFFE9.
    for (unsigned char c : line) wide.push_back(c);
    WriteUnits(f, wide);
  } else {
    WriteNarrow(f, line);
  }
}

void TextManager::SaveUnicodeLine(const char16_t* text) {
  FILE* f = JournalFile();
  if (!f) return;
  std::u16string wide = text ? text : u"";
  if (Config().journalSaveUnicode) {
    WriteUnits(f, wide);
  } else {
    // The buffer has one byte per unit plus the terminator; afterwards it is cut at the first zero
    // byte, so no padding reaches the file.
    std::string narrow(wide.size() + 1, '\0');
    UnicodeToAsciiStrict(narrow.data(), wide.c_str());
    narrow.resize(std::char_traits<char>::length(narrow.c_str()));
    WriteNarrow(f, narrow);
  }
}

void TextManager::AddText(const char* text, int32_t hue) {
  // The test covers the list and the file together; AddLine and SaveLine called directly do not
  // look at it.
  if (S().suspended) return;
  AddLine(text, hue, 0);
  SaveLine(text);
  RefreshJournalWindows();
}

void TextManager::AddUnicodeText(const char16_t* text, int32_t hue) {
  if (S().suspended) return;
  AddUnicodeLine(text, hue, 0);
  SaveUnicodeLine(text);
  RefreshJournalWindows();
}

void TextManager::SetSuspended(bool suspended) { S().suspended = suspended; }
bool TextManager::IsSuspended() { return S().suspended; }
bool TextManager::JournalChanged() { return S().journalChanged; }
void TextManager::SetJournalChanged(bool changed) { S().journalChanged = changed; }
const std::list<TextLine>& TextManager::Lines() { return S().lines; }
int TextManager::Count() { return static_cast<int>(S().lines.size()); }

void TextManager::ResetForTests() {
  // The file is closed first, because assigning a fresh State would overwrite the handle and leave
  // the file open.
  CloseJournalFile();
  S() = State();
}

void ShowSystemMessageInGame(int32_t hue, int32_t font, const char* text) {
  // The font is checked before the changed flag is set, so a dropped message does not mark the
  // journal as changed. The 16-bit form below makes no such check.
  if (!FontManager::IsFontLoaded(font)) return;
  TextManager::SetJournalChanged(true);
  DeliverSystemMessage(hue, font, text ? text : "");
}

void ShowUnicodeSystemMessageInGame(int32_t hue, int32_t font, const char16_t* text, const char* language) {
  TextManager::SetJournalChanged(true);
  DeliverUnicodeSystemMessage(hue, font, text ? text : u"", language ? language : "ENU");
}
