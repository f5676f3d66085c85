/*
 * Passes what the packet handlers read on to the functions that open and update the windows. A
 * handler asks ReadingCalls() for the current receiver, which is the object a test installed or
 * else the program's own, and calls one of its methods. Those methods hold no state: they unpack
 * the struct they get, or pass it whole, and call a free function.
 */
#include "windows/reading_window_calls.h"

#include <string>
#include <vector>

#include "windows/bb_gump.h"
#include "windows/bb_msg_gump.h"
#include "windows/book_gump.h"
#include "windows/course_gump.h"
#include "windows/object_help_gump.h"
#include "windows/profile_gump.h"
#include "windows/tips_gump.h"
#include "windows/web_page.h"

namespace {

// A local static is set up on first use, so the pointer is valid even if another file asks during
// start-up.
ReadingWindowCalls*& Override() {
  static ReadingWindowCalls* calls = nullptr;
  return calls;
}

}  // namespace

// The override is looked up on each call, so a change counts from the next call on, while a
// reference kept from before still leads to the old receiver.
ReadingWindowCalls& ReadingCalls() {
  static ReadingWindowCalls program;
  return Override() ? *Override() : program;
}

void SetReadingCallsForTests(ReadingWindowCalls* calls) { Override() = calls; }

void ReadingWindowCalls::BookHeaderArrived(CObj* book, const BookHeader& h) { OpenOrUpdateBook(book, h); }
// The leading :: matters: without it the name would find this method itself, which takes the same
// arguments, and the call would recurse without end.
void ReadingWindowCalls::BookPagesArrived(CObj* book, const std::vector<BookPageText>& pages) {
  ::BookPagesArrived(book, pages);
}
void ReadingWindowCalls::BoardOpened(CObj* board, const std::u16string& name) { ::BoardOpened(board, name); }
// The serials in the summary are not passed on, since the objects stand for them.
void ReadingWindowCalls::BoardSummaryArrived(CObj* board, CObj* message, CObj* parent, const BoardSummary& s) {
  ::BoardSummaryArrived(board, message, parent, s.author, s.subject, s.time);
}
void ReadingWindowCalls::BoardMessageArrived(CObj* message, const BoardMessage& m) {
  ::BoardMessageArrived(message, m.author, m.subject, m.time, m.body);
}
void ReadingWindowCalls::MapDetailsArrived(CObj* map, const MapDetails& d) {
  OpenCourseMap(map, d.art, d.x1, d.y1, d.x2, d.y2, d.width, d.height);
}
void ReadingWindowCalls::MapPlotArrived(CObj* map, const MapPlot& p) {
  CourseMapPlot(map, p.command, p.index, p.x, p.y);
}
void ReadingWindowCalls::TipArrived(uint8_t kind, uint32_t number, const std::vector<uint8_t>& text) {
  ShowTipWindow(kind, number, text);
}
void ReadingWindowCalls::ObjectHelpArrived(CObj* object, const std::u16string& text) { ShowObjectHelp(object, text); }
void ReadingWindowCalls::OpenUrl(const std::string& address) { OpenWebPage(address.c_str()); }
void ReadingWindowCalls::ProfileArrived(const ProfileText& p) { ::ProfileArrived(p); }
