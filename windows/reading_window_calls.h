#pragma once
// What the book, bulletin-board, map, tip, help, web and profile packets ask of the windows, as one
// interface. The handlers read and check each packet (every read stays inside it, every text is
// bounded) and hand this interface owned copies of what it carries; objects are looked up first, so
// an unknown serial asks nothing. The program's implementation opens and updates the windows; tests
// install a recorder.
#include <cstdint>
#include <string>
#include <vector>

class CObj;

struct BookHeader {
  uint32_t serial = 0;
  bool writable = false;
  bool editable = false;
  uint16_t pageCount = 0;
  std::u16string title;   // at most 59 characters
  std::u16string author;  // at most 29 characters
  int headerKind = 1;     // 1: answered with 0x93, 2: with 0xD4
};

struct BookPageText {
  uint16_t page = 0;
  uint16_t lineCount = 0;             // as the packet gives it
  std::vector<std::u16string> lines;  // at most 20, each at most 79 characters
};

struct BoardSummary {
  uint32_t board = 0, message = 0, parent = 0;
  std::u16string author, subject, time;  // at most 29, 79 and 79 characters
};

struct BoardMessage {
  uint32_t board = 0, message = 0;
  std::u16string author, subject, time;
  std::vector<std::u16string> body;  // at most 80 lines of at most 80 characters
};

struct MapDetails {
  uint32_t serial = 0;
  uint16_t art = 0;
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint16_t width = 0, height = 0;
};

struct MapPlot {
  uint32_t serial = 0;
  uint8_t command = 0;
  uint8_t index = 0;
  int x = 0, y = 0;  // window coordinates (the packet's plus 24 and 31)
};

struct ProfileText {
  uint32_t serial = 0;
  std::u16string title, footer, body;  // at most 1,023 characters each
};

class ReadingWindowCalls {
 public:
  virtual ~ReadingWindowCalls() = default;

  // 0x93 and 0xD4, for a known object; 0x66 for a known object.
  virtual void BookHeaderArrived(CObj* book, const BookHeader& header);
  virtual void BookPagesArrived(CObj* book, const std::vector<BookPageText>& pages);
  // 0x71 subcommands 0, 1 and 2 (the message object known for 2; the board known for 0 and 1).
  virtual void BoardOpened(CObj* board, const std::u16string& name);
  virtual void BoardSummaryArrived(CObj* board, CObj* message, CObj* parent, const BoardSummary& summary);
  virtual void BoardMessageArrived(CObj* message, const BoardMessage& text);
  // 0x90 (a course-map object) and 0x56.
  virtual void MapDetailsArrived(CObj* map, const MapDetails& details);
  virtual void MapPlotArrived(CObj* map, const MapPlot& plot);
  // 0xA6.
  virtual void TipArrived(uint8_t kind, uint32_t number, const std::vector<uint8_t>& text);
  // 0xB7 for a known object; 0xA5.
  virtual void ObjectHelpArrived(CObj* object, const std::u16string& text);
  virtual void OpenUrl(const std::string& address);
  // 0xB8.
  virtual void ProfileArrived(const ProfileText& profile);
};

ReadingWindowCalls& ReadingCalls();
// Tests: a recorder in place of the windows (null puts the program's back).
void SetReadingCallsForTests(ReadingWindowCalls* calls);
