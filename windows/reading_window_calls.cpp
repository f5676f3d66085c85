#include "windows/reading_window_calls.h"

#include <string>
#include <vector>

#include "core/ks_report.h"
#include "windows/tips_gump.h"

namespace {

ReadingWindowCalls*& Override() {
  static ReadingWindowCalls* calls = nullptr;
  return calls;
}

// The windows not built yet: each says so once.
void NotYet(const char* what) {
  static std::vector<std::string> told;
  for (const std::string& t : told)
    if (t == what) return;
  told.emplace_back(what);
  KSReport::warning("ReadingWindowCalls: %s has no window yet; nothing opens.\n", what);
}

}  // namespace

ReadingWindowCalls& ReadingCalls() {
  static ReadingWindowCalls program;
  return Override() ? *Override() : program;
}

void SetReadingCallsForTests(ReadingWindowCalls* calls) { Override() = calls; }

void ReadingWindowCalls::BookHeaderArrived(CObj*, const BookHeader&) { NotYet("a book header"); }
void ReadingWindowCalls::BookPagesArrived(CObj*, const std::vector<BookPageText>&) { NotYet("a book page"); }
void ReadingWindowCalls::BoardOpened(CObj*, const std::u16string&) { NotYet("a bulletin board"); }
void ReadingWindowCalls::BoardSummaryArrived(CObj*, CObj*, CObj*, const BoardSummary&) { NotYet("a board summary"); }
void ReadingWindowCalls::BoardMessageArrived(CObj*, const BoardMessage&) { NotYet("a board message"); }
void ReadingWindowCalls::MapDetailsArrived(CObj*, const MapDetails&) { NotYet("a course map"); }
void ReadingWindowCalls::MapPlotArrived(CObj*, const MapPlot&) { NotYet("a map plot"); }
void ReadingWindowCalls::TipArrived(uint8_t kind, uint32_t number, const std::vector<uint8_t>& text) {
  ShowTipWindow(kind, number, text);
}
void ReadingWindowCalls::ObjectHelpArrived(CObj*, const std::u16string&) { NotYet("an object help text"); }
void ReadingWindowCalls::OpenUrl(const std::string&) { NotYet("a web address"); }
void ReadingWindowCalls::ProfileArrived(const ProfileText&) { NotYet("a profile"); }
