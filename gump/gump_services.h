#pragma once
// What the gump layer asks of the renderer, the fonts and the rest of the program: one hook table,
// empty until the program's wiring fills it (app/wire_gump.cpp). The gump layer draws through the
// renderer's span functions and draw targets, and reads its hues from the one hue table. Main
// thread only; the values the cursor timer needs are published by MouseManager itself.
#include <cstdint>
#include <string>
#include <vector>

#include "core/hook.h"
#include "core/screen_rect.h"
#include "gump/frame_bitmap.h"
#include "render/draw_target.h"
#include "render/spans.h"

class CObj;
class CGump;

namespace gumpsvc {

// The names the controls draw with: the renderer's span type, draw target and spans. Target is a
// class of its own (the input controls declare it ahead) that is the renderer's DrawTarget.
using Span = SpanFunc;
struct Target : DrawTarget {
  Target() = default;
  Target(const DrawTarget& t) : DrawTarget(t) {}  // implicit: it is the same target
};
using ::SpanCopy;
using ::SpanCopyTransparent;
using ::SpanHue;
using ::SpanHueTransparent;
inline Target BitmapTarget(FrameBitmap* b) { return FrameBitmapTarget(b); }

// The width and height of gump art id (0 x 0 when it is missing), through the gumpSize entry.
struct ArtSize {
  int32_t w = 0, h = 0;
};
ArtSize GumpArtSize(int id);

// Makes hue number `hue` (1 and up) the one the renderer's hue spans draw in.
void SetSpanHue(int hue);
// Colour `level` (0..31) of hue number `hue`, read from the hue table; 0 (no colour) for a hue
// outside the table.
uint16_t HueColour(int hue, int level);

// The ring back buffer as the gump layer sees it: screen pixel (x, y) lies at
// (ringOffset + y * width + x) mod (width * height).
struct BackBufferView {
  uint16_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int64_t ringOffset = 0;
  bool Exists() const { return pixels && width > 0 && height > 0; }
};

// A static art image (cursors, dumb gumps): width x height 5-5-5 pixels.
struct ArtImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> pixels;
};

// The process-wide Unicode text settings that the controls choose before they measure or draw
// (see UnicodeTextScope).
struct UnicodeTextSettings {
  int font = 0;         // 0 to 2
  int spaceWidth = 8;   // the advance of a space
  bool softEdge = false;
  bool operator==(const UnicodeTextSettings&) const = default;
};

struct Services : HookTable {
  Services() : HookTable("GumpServices") {}

  // Gump art.
  Hook<void(int id, int32_t& w, int32_t& h)> gumpSize{this, "gumpSize"};
  Hook<uint16_t(int id, int x, int y)> gumpPixel{this, "gumpPixel"};
  // Draws art id with its top-left at (x, y) through the span, clipped to the target and clip.
  Hook<void(SpanFunc span, int id, const ScreenRect& clip, int x, int y, const DrawTarget& target)> drawGump{
      this, "drawGump"};
  // Static art (art number + 0x4000 for statics); false when absent.
  Hook<bool(int artId, ArtImage& out)> getArt{this, "getArt"};

  // The back buffer and its presentation (FlushDirtyRect's last step).
  Hook<BackBufferView()> backBuffer{this, "backBuffer"};
  Hook<void(const ScreenRect& rect)> present{this, "present"};
  // A screen rectangle of the back buffer was written (a window drawn, the world put back under it,
  // the cursor drawn or erased): the presentation compares only what was written.
  Hook<void(const ScreenRect& rect)> wroteBackBuffer{this, "wroteBackBuffer"};
  // Whether a rectangle of the back buffer may have been written since the journal started (the
  // world under the windows, put back after a frame, is saved again only where it may have changed).
  Hook<uint32_t()> startWriteJournal{this, "startWriteJournal"};
  Hook<bool(uint32_t journal, const ScreenRect& rect)> writtenSince{this, "writtenSince"};
  // The rectangles written since the journal started; false when it cannot tell (written anywhere,
  // the ring moved, or another journal started since).
  Hook<bool(uint32_t journal, std::vector<ScreenRect>& rects)> writtenRectsSince{this, "writtenRectsSince"};
  // Windows left as the screen shows them: whether the next presentation can keep them (it compares
  // only what was written, with the picture the window still holds), the rectangles it must leave
  // as shown, the world put back under a window (compared unless that window is kept), and whether
  // the window shows the buffer's pixels of a rectangle (the check of kept windows).
  Hook<bool()> presentCanKeepShown{this, "presentCanKeepShown"};
  Hook<void(const std::vector<ScreenRect>& rects)> keepShownRects{this, "keepShownRects"};
  Hook<void(const ScreenRect& rect)> putBackUnder{this, "putBackUnder"};
  Hook<bool(const ScreenRect& rect)> shownMatchesBuffer{this, "shownMatchesBuffer"};

  // Bitmap fonts (8-bit text). y of drawString is the baseline row, of drawStringWrap the top.
  Hook<int(int font, const char* text, int32_t* w, int32_t* h, int32_t* baseline)> calcInfo{this, "calcInfo"};
  Hook<int(int font, const char* text, int wrapWidth, int32_t* w, int32_t* h)> calcInfoWrap{this, "calcInfoWrap"};
  Hook<void(int x, int y, int font, int hue, const char* text, const DrawTarget& t, const ScreenRect& clip)>
      drawString{this, "drawString"};
  Hook<int(int x, int y, int font, int hue, const char* text, int wrapWidth, const DrawTarget& t,
           const ScreenRect& clip)>
      drawStringWrap{this, "drawStringWrap"};
  Hook<bool(int font, unsigned ch)> hasGlyph{this, "hasGlyph"};
  Hook<bool(int font)> fontLoaded{this, "fontLoaded"};
  Hook<int(int font, int n, const char* text)> stringWidthN{this, "stringWidthN"};
  // Characters of text that fit in width.
  Hook<int(int font, const char* text, int width)> countFit{this, "countFit"};
  // Unicode fonts (16-bit text), in the current Unicode font; y is the top of the line.
  Hook<int(const char16_t* text)> unicodeWidth{this, "unicodeWidth"};
  Hook<int(int n, const char16_t* text)> unicodeWidthN{this, "unicodeWidthN"};
  // The advances up to the first space (or the first place a line may break).
  Hook<int(const char16_t* text)> unicodeWordWidth{this, "unicodeWordWidth"};
  Hook<void(const char16_t* text, int x, int y, uint16_t colour, const DrawTarget& t, const ScreenRect& clip)>
      unicodeDraw{this, "unicodeDraw"};
  // Answers the height drawn.
  Hook<int(const char16_t* text, int wrapWidth, int x, int y, uint16_t colour, const DrawTarget& t,
           const ScreenRect& clip)>
      unicodeDrawWrap{this, "unicodeDrawWrap"};
  Hook<bool(char16_t ch)> unicodeHasGlyph{this, "unicodeHasGlyph"};
  Hook<UnicodeTextSettings()> unicodeTextSettings{this, "unicodeTextSettings"};
  Hook<void(const UnicodeTextSettings& settings)> setUnicodeTextSettings{this, "setUnicodeTextSettings"};

  // Wrapped text and cut lines, in both kinds of font. wrapEndXY answers where character n of the
  // text wrapped in width begins (x within its line, y the height of the lines above); fitInBox
  // the largest n whose place lies within (boxWidth, boxHeight). The ellipsis forms draw one line
  // (y the bitmap font's baseline row) cut and ended with three dots when it passes clip.right.
  Hook<void(int font, int n, const char* text, int width, int32_t* x, int32_t* y)> wrapEndXY{this, "wrapEndXY"};
  Hook<int(int font, const char* text, int width, int boxWidth, int boxHeight)> fitInBox{this, "fitInBox"};
  Hook<void(int x, int y, int font, int hue, const char* text, const DrawTarget& t, const ScreenRect& clip)>
      drawStringEllips{this, "drawStringEllips"};
  Hook<void(int x, int y, int font, int hue, const char16_t* text, const DrawTarget& t, const ScreenRect& clip)>
      drawWideStringEllips{this, "drawWideStringEllips"};
  Hook<int(const char16_t* text, int wrapWidth)> unicodeWrapHeight{this, "unicodeWrapHeight"};
  // The widest line and the height of text wrapped in wrapWidth in the current Unicode font.
  Hook<void(const char16_t* text, int wrapWidth, int32_t* w, int32_t* h)> unicodeCalcInfoWrap{this,
                                                                                             "unicodeCalcInfoWrap"};
  Hook<void(int n, const char16_t* text, int width, int32_t* x, int32_t* y)> unicodeWrapEndXY{this,
                                                                                           "unicodeWrapEndXY"};
  Hook<int(const char16_t* text, int width, int boxWidth, int boxHeight)> unicodeFitInBox{this, "unicodeFitInBox"};
  // The index of the last character of the wrapped text's first line in width, or -2 when it fits.
  Hook<int(const char16_t* text, int width)> unicodeFindWrap{this, "unicodeFindWrap"};

  // The rest of the program.
  Hook<uint32_t()> tickCount{this, "tickCount"};              // the tick source, in ms
  Hook<uint32_t()> doubleClickTime{this, "doubleClickTime"};  // in ms
  Hook<bool(int vk)> keyDown{this, "keyDown"};                // Shift (0x10), Ctrl (0x11), Alt (0x12)
  Hook<void(int hue, int font, const std::string& text)> systemMessage{this, "systemMessage"};
  Hook<void()> invalidateScreen{this, "invalidateScreen"};    // a full redraw
  Hook<void()> redrawSpeechLine{this, "redrawSpeechLine"};    // the typed-speech line
  Hook<void()> logoutToLoginScreen{this, "logoutToLoginScreen"};
  Hook<void(const std::vector<uint8_t>& packet)> sendPacket{this, "sendPacket"};
  Hook<int(int n)> randomInt{this, "randomInt"};              // 0 .. n - 1
  // World objects as the gump layer asks about them.
  Hook<bool(CObj* object)> objectIsMobileOrCorpse{this, "objectIsMobileOrCorpse"};
  Hook<bool(CObj* object)> objectIsContainer{this, "objectIsContainer"};
  Hook<bool(CObj* object)> objectIsMobile{this, "objectIsMobile"};
  // The server object under a screen point (its serial, 0 for none) and the help request for it.
  Hook<uint32_t(int x, int y)> serverObjectAt{this, "serverObjectAt"};
  Hook<void(uint32_t serial)> sendObjectHelpRequest{this, "sendObjectHelpRequest"};
  // Targeting for the pick-a-player fields (the target's answer comes to OnPickPlayerTarget).
  Hook<bool()> targetingActive{this, "targetingActive"};
  Hook<void()> beginPickPlayer{this, "beginPickPlayer"};
  Hook<void()> endTargeting{this, "endTargeting"};
  // The tooltip language sections ("gt_5400" ... "tooltips") of the user's language: their
  // string count (0 when absent) and string n.
  Hook<int(const char* section)> sectionCount{this, "sectionCount"};
  Hook<const char16_t*(const char* section, int n)> sectionString{this, "sectionString"};
  // The animation and missile step run before each presentation.
  Hook<void()> updateAnimations{this, "updateAnimations"};
  // The windows above the framework that the manager steps: barks expire and follow their owners,
  // missiles move with the world picture, an open context menu closes at a click beside it.
  Hook<void(uint32_t now)> expireBarks{this, "expireBarks"};
  Hook<void()> repositionBarks{this, "repositionBarks"};
  Hook<void(CGump* missile, int dx, int dy)> shiftMissile{this, "shiftMissile"};
  Hook<void(int x, int y)> closePopupMenuOutside{this, "closePopupMenuOutside"};
};

Services& Get();

// Chooses Unicode text settings while it lives and puts back the ones it found: the renderer's
// text state stays as the caller left it.
class UnicodeTextScope {
 public:
  explicit UnicodeTextScope(const UnicodeTextSettings& chosen);
  // Only the font: the space width and the soft edge stay as they are.
  explicit UnicodeTextScope(int font);
  ~UnicodeTextScope();
  UnicodeTextScope(const UnicodeTextScope&) = delete;
  UnicodeTextScope& operator=(const UnicodeTextScope&) = delete;

 private:
  UnicodeTextSettings saved_;
};

}  // namespace gumpsvc
