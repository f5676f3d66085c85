#pragma once
// What the 8-bit and the 16-bit text input controls share, over their character type: the editor
// (text or number, caret, first visible character, filters, limits), the background art and its
// choice, where the text and the caret go in every state, the drop-down arrow of centred fields,
// the mouse (focus, caret placement, double clicks, hover) and the keys with the owner's
// notifications. A concrete control supplies its font: the measures and the drawing of a line,
// of the caret, of a line cut with dots and of wrapped text.
#include <cstdint>
#include <string>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "gump/input_editor.h"

namespace gumpsvc {
struct Target;
}

// The size constructor's width and height.
struct InputControlSize {
  int width, height;
};

template <typename Char, int Capacity>
class InputControlBase : public CGump {
 public:
  using Editor = InputEditor<Char, Capacity>;
  using Size = InputControlSize;

  ~InputControlBase() override;

  virtual void Redraw();
  void RedrawControl() override { Redraw(); }
  void OnFocusLost() override;
  const Char* Text() const { return editor.text; }
  void SetText(const Char* text);
  void SetMaximum(int maximum) { editor.SetMaximum(maximum); }
  bool Focused() const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;
  void HandleMouseTick() override;
  void HandleKey(int key) override;

  int32_t held = 0;
  int32_t pressed = 0;
  int32_t focusable = 0;
  int32_t masked = 0;
  int32_t centred = 0;
  int32_t barBackground = 0;
  int32_t noBackground = 0;
  int32_t hovered = 0;
  int32_t active = 0;
  uint16_t emptyArt = 0, hoverArt = 0, activeArt = 0;
  uint8_t leftMargin = 3, topMargin = 2;
  int32_t readOnlyArt = 0;
  uint16_t font = 0;
  Editor editor;
  ClickMachine clicks;

 protected:
  using String = std::basic_string<Char>;
  struct CaretSpot {
    int x, y;
  };

  // The art constructor: the background art's size with one row more; a non-zero width replaces
  // the art width and makes the background a three-piece bar. The size constructor: no art, the
  // bitmap cleared. Neither draws: the concrete control sets its ink and then redraws.
  InputControlBase(int x, int y, const char* name, int backgroundArt, int readOnlyArt, int kind, int maximum,
                   int font, bool focusable, bool centred, int width);
  InputControlBase(int x, int y, const char* name, Size size, int kind, int maximum, int font, bool focusable,
                   bool centred, bool bar);

  // The bitmap at the control's size, cleared, with the scroll width brought up to date.
  FrameBitmap* PrepareBitmap();
  // Chooses the background art (active, hover, empty, read-only, normal) and paints it.
  virtual void PaintBackground(FrameBitmap* b);
  // The text (the number, the stars of a masked field or the text itself) and, while focused,
  // the caret, in the given ink.
  void DrawTextAndCaret(int ink);
  // Whether hovering changes what the control shows (then entering and leaving redraw).
  virtual bool HoverChangesLook() const { return hoverArt != 0; }
  // Called on a double click, before the owner hears of it.
  virtual void OnDoubleClick() {}

  // The control's font. The ink is whatever DrawLine takes: a hue or a colour.
  virtual int TextInk() const = 0;
  virtual bool HasGlyph(Char ch) const = 0;
  virtual int WidthN(int n, const Char* text) const = 0;
  // How many characters of text fit in width.
  virtual int CountFit(const Char* text, int width) const = 0;
  // The width of one line as the fit of a no-scroll field measures it.
  virtual int LineWidth(const Char* text) const = 0;
  // The y DrawLine and DrawCaret take for the text's row.
  virtual int TextY() const = 0;
  virtual void DrawLine(const Char* text, int x, int y, int ink, const gumpsvc::Target& t,
                        const ScreenRect& clip) const = 0;
  virtual void DrawCaret(int x, int y, int ink, const gumpsvc::Target& t, const ScreenRect& clip) const = 0;
  // One line from x on the text's row, cut and ended with three dots when it passes clip.right.
  virtual void DrawCutLine(const Char* text, int x, int ink, const gumpsvc::Target& t,
                           const ScreenRect& clip) const = 0;
  // Wrapped text: its height wrapped in wrapWidth; its drawing with the first line's top at top;
  // where character n begins (x within its line, y the height of the lines above); and the
  // character a point (x, y) from the text's top left falls on.
  virtual int WrappedHeight(const Char* text, int wrapWidth) const = 0;
  virtual void DrawWrapped(const Char* text, int x, int top, int wrapWidth, int ink, const gumpsvc::Target& t,
                           const ScreenRect& clip) const = 0;
  virtual void WrapEndXY(int n, const Char* text, int wrapWidth, int& x, int& y) const = 0;
  virtual int FitInBox(const Char* text, int wrapWidth, int boxWidth, int boxHeight) const = 0;

  int chosenArt_ = 0;

 private:
  class FontMetrics;
  String ShownText() const;
  // Wrapped over several lines: text and choice fields that are not masked.
  bool DrawsWrapped() const { return editor.wrapped && editor.kind != 1 && !masked; }
  bool FitsWithCaret(const Char* text) const;
  void Notify(typename Editor::Result r);
};

extern template class InputControlBase<char, 184>;
extern template class InputControlBase<char16_t, 182>;
