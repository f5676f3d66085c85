#pragma once
// The text input controls: CInputControlGump (8-bit text of at most 183 characters, or a number),
// CFramedInputControlGump (on a nine-piece frame with hover and active hues) and
// CUnicodeInputControlGump (16-bit text of at most 181 characters in the Unicode font). A control
// draws itself into its own bitmap, shows a caret while it has the keyboard focus and tells its
// owner of clicks, edits and the Tab, Enter and Escape keys. Everything but the font lives in
// InputControlBase; the classes here measure and draw their text.
#include <cstdint>

#include "gump/input_control_base.h"

// 8-bit text in a bitmap font, drawn in a hue; the caret is always in hue 902.
class CInputControlGump : public InputControlBase<char, 184> {
 public:
  // The art constructor: the background art's size with one row more; a non-zero width replaces
  // the art width and makes the background a three-piece bar.
  CInputControlGump(int x, int y, CGump* owner, int backgroundArt, int readOnlyArt, int kind, int maximum, int font,
                    int hue, bool focusable, bool centred, int width);
  // The size constructor: no art, the bitmap cleared.
  CInputControlGump(int x, int y, CGump* owner, Size size, int kind, int maximum, int font, int hue, bool focusable,
                    bool centred, bool bar);
  ~CInputControlGump() override;

  int IsInputControlGump() const override { return 1; }

  // A double click asks for a target whose mobile fills the field.
  int32_t pickAPlayer = 0;
  uint16_t hue = 902;

 protected:
  void OnDoubleClick() override;
  int TextInk() const override { return hue; }
  bool HasGlyph(char ch) const override;
  int WidthN(int n, const char* text) const override;
  int CountFit(const char* text, int width) const override;
  int LineWidth(const char* text) const override;
  int TextY() const override;
  void DrawLine(const char* text, int x, int y, int ink, const gumpsvc::Target& t,
                const ScreenRect& clip) const override;
  void DrawCaret(int x, int y, int ink, const gumpsvc::Target& t, const ScreenRect& clip) const override;
  void DrawCutLine(const char* text, int x, int ink, const gumpsvc::Target& t, const ScreenRect& clip) const override;
  int WrappedHeight(const char* text, int wrapWidth) const override;
  void DrawWrapped(const char* text, int x, int top, int wrapWidth, int ink, const gumpsvc::Target& t,
                   const ScreenRect& clip) const override;
  void WrapEndXY(int n, const char* text, int wrapWidth, int& x, int& y) const override;
  int FitInBox(const char* text, int wrapWidth, int boxWidth, int boxHeight) const override;
};

class CFramedInputControlGump : public CInputControlGump {
 public:
  CFramedInputControlGump(int x, int y, CGump* owner, Size size, int kind, int maximum, int font, int hue,
                          bool focusable, bool centred, bool bar);
  void Redraw() override;

  int32_t iconArt = -1;
  uint16_t hoverHue = 0;
  uint16_t activeHue = 0;

 protected:
  bool HoverChangesLook() const override { return hoverArt || hoverHue; }
};

// 16-bit text in Unicode font 1 (chosen for every measure and drawing, the font current before
// put back afterwards), drawn in a colour (entry 1 of the hue given); the caret of a number field
// is in hue 902's colour, any other in the text's. A centred text too long for its box is cut with
// dots in the control's bitmap font, in the hue given.
class CUnicodeInputControlGump : public InputControlBase<char16_t, 182> {
 public:
  CUnicodeInputControlGump(int x, int y, CGump* owner, int backgroundArt, int readOnlyArt, int kind, int maximum,
                           int font, int hue, bool focusable, bool centred, int width);
  CUnicodeInputControlGump(int x, int y, CGump* owner, Size size, int kind, int maximum, int font, int hue,
                           bool focusable, bool centred, bool bar);

  int IsUnicodeInputControlGump() const override { return 1; }

  uint16_t colour = 0;
  uint16_t hue = 902;

 protected:
  int TextInk() const override { return colour; }
  bool HasGlyph(char16_t ch) const override;
  int WidthN(int n, const char16_t* text) const override;
  int CountFit(const char16_t* text, int width) const override;
  int LineWidth(const char16_t* text) const override;
  int TextY() const override { return topMargin; }
  void DrawLine(const char16_t* text, int x, int y, int ink, const gumpsvc::Target& t,
                const ScreenRect& clip) const override;
  void DrawCaret(int x, int y, int ink, const gumpsvc::Target& t, const ScreenRect& clip) const override;
  void DrawCutLine(const char16_t* text, int x, int ink, const gumpsvc::Target& t,
                   const ScreenRect& clip) const override;
  int WrappedHeight(const char16_t* text, int wrapWidth) const override;
  void DrawWrapped(const char16_t* text, int x, int top, int wrapWidth, int ink, const gumpsvc::Target& t,
                   const ScreenRect& clip) const override;
  void WrapEndXY(int n, const char16_t* text, int wrapWidth, int& x, int& y) const override;
  int FitInBox(const char16_t* text, int wrapWidth, int boxWidth, int boxHeight) const override;
};

// The pick-a-player field waiting for a target, if any, and the target's answer: a mobile's
// serial fills the field ("(mobile)"); anything else shows "Not a mobile.".
CInputControlGump*& PendingPickControl();
void OnPickPlayerTarget(uint32_t serial, bool isMobile);
// The field that asked the server for the picked mobile's name (0x98); its answer fills it.
CInputControlGump*& NameWaitingControl();
