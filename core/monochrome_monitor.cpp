/*
 * Keeps a text screen in memory, with a cursor that putchar moves and that clear sets back. All
 * calls share one static Screen made on first use. When the cursor leaves the last line, the mode
 * decides: with scrolling the lines move up by one, without it writing starts again at the top.
 */
#include "core/ks_report.h"

namespace {

struct Screen {
  // Two bytes for a cell: the character, then a byte that putchar sets to 7.
  unsigned char cells[MonochromeMonitor::kColumns * MonochromeMonitor::kLines * 2] = {};
  int column = 0;
  int line = 0;
  int mode = 0;
  bool scroll = false;
  bool clearedOnce = false;
};
Screen& S() {
  static Screen s;
  return s;
}

}  // namespace

void MonochromeMonitor::clear() {
  Screen& s = S();
  // Only the first call blanks the screen; later ones return at once until ResetForTests.
  if (s.clearedOnce) return;
  s.clearedOnce = true;
  s.column = s.line = 0;
  bool scroll = s.scroll;
  s.scroll = false;  // a full screen of spaces must not scroll
  for (int i = 0; i < kColumns * kLines; ++i) putchar(' ');
  s.scroll = scroll;
  s.column = s.line = 0;
}

void MonochromeMonitor::setMode(int mode) {
  Screen& s = S();
  if (mode == 0) s.mode = 0;
  if (mode == 1) {
    s.mode = 1;
    s.scroll = false;
  }
  if (mode == 2) {
    s.mode = 2;
    s.scroll = true;
  }
}

void MonochromeMonitor::putchar(int ch) {
  Screen& s = S();
  if (ch == '\n') {
    s.column = 0;
    ++s.line;
  } else {
    int offset = 2 * (s.line * kColumns + s.column);
    if (offset >= kColumns * kLines * 2 || offset < 0) {
      KSReport::error("MonochromeMonitor::putchar: offset >= SCREEN_WIDTH * SCREEN_HEIGHT * 2\n");
      s.line = s.column = 0;
      offset = 0;
    }
    s.cells[offset] = static_cast<unsigned char>(ch);
    s.cells[offset + 1] = 7;
    if (++s.column >= kColumns) {
      s.column = 0;
      ++s.line;
    }
  }
  if (s.line >= kLines) {
    if (s.scroll) {
      // Copying upward in ascending order reads each byte before it is overwritten.
      for (int i = 0; i < (kLines - 1) * kColumns * 2; ++i) s.cells[i] = s.cells[i + kColumns * 2];
      for (int c = 0; c < kColumns; ++c) {
        s.cells[((kLines - 1) * kColumns + c) * 2] = ' ';
        s.cells[((kLines - 1) * kColumns + c) * 2 + 1] = 7;
      }
      s.line = kLines - 1;
      s.column = 0;
    } else {
      s.line = s.column = 0;
    }
  }
}

// The caller must keep column and line on the screen, as they go straight into the index.
int MonochromeMonitor::charAt(int column, int line) { return S().cells[2 * (line * kColumns + column)]; }
int MonochromeMonitor::cursorColumn() { return S().column; }
int MonochromeMonitor::cursorLine() { return S().line; }

void MonochromeMonitor::ResetForTests() { S() = Screen{}; }
