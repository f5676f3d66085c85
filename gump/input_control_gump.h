#pragma once
// The text input controls: CInputControlGump (8-bit text of at most 183 characters, or a number),
// CFramedInputControlGump (on a nine-piece frame with hover and active hues) and
// CUnicodeInputControlGump (16-bit text of at most 181 characters in the Unicode font). A control
// draws itself into its own bitmap, shows a caret while it has the keyboard focus and tells its
// owner of clicks, edits and the Tab, Enter and Escape keys.
#include <cstdint>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "gump/input_editor.h"

class CInputControlGump : public CGump {
 public:
  using Editor = InputEditor<char, 184>;
  struct Size {
    int width, height;
  };

  // The art constructor: the background art's size with one row more; a non-zero width replaces
  // the art width and makes the background a three-piece bar.
  CInputControlGump(int x, int y, CGump* owner, int backgroundArt, int readOnlyArt, int kind, int maximum, int font,
                    int hue, bool focusable, bool centred, int width);
  // The size constructor: no art, the bitmap cleared.
  CInputControlGump(int x, int y, CGump* owner, Size size, int kind, int maximum, int font, int hue, bool focusable,
                    bool centred, bool bar);
  ~CInputControlGump() override;

  virtual void Redraw();
  void RedrawControl() override { Redraw(); }
  void OnFocusLost() override;
  const char* Text() const { return editor.text; }
  void SetText(const char* text);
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
  int IsInputControlGump() const override { return 1; }

  int32_t held = 0;
  int32_t pressed = 0;
  int32_t focusable = 0;
  int32_t masked = 0;
  int32_t centred = 0;
  int32_t barBackground = 0;
  int32_t noBackground = 0;
  int32_t pickAPlayer = 0;
  int32_t hovered = 0;
  int32_t active = 0;
  uint16_t emptyArt = 0, hoverArt = 0, activeArt = 0;
  uint8_t leftMargin = 3, topMargin = 2;
  int32_t readOnlyArt = 0;
  uint16_t font = 0;
  uint16_t hue = 902;
  Editor editor;
  ClickMachine clicks;

 protected:
  int TextHue() const;
  void DrawTextAndCaret(int hueToUse);
  virtual void PaintBackground(FrameBitmap* b);
  int chosenArt_ = 0;
};

class CFramedInputControlGump : public CInputControlGump {
 public:
  CFramedInputControlGump(int x, int y, CGump* owner, Size size, int kind, int maximum, int font, int hue,
                          bool focusable, bool centred, bool bar);
  void Redraw() override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;

  int32_t iconArt = -1;
  uint16_t hoverHue = 0;
  uint16_t activeHue = 0;
};

class CUnicodeInputControlGump : public CGump {
 public:
  using Editor = InputEditor<char16_t, 182>;
  CUnicodeInputControlGump(int x, int y, CGump* owner, int backgroundArt, int readOnlyArt, int kind, int maximum,
                           int font, int hue, bool focusable, bool centred, int width);
  CUnicodeInputControlGump(int x, int y, CGump* owner, CInputControlGump::Size size, int kind, int maximum, int font,
                           int hue, bool focusable, bool centred, bool bar);

  void Redraw();
  void RedrawControl() override { Redraw(); }
  void OnFocusLost() override;
  const char16_t* Text() const { return editor.text; }
  void SetText(const char16_t* text);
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
  int IsUnicodeInputControlGump() const override { return 1; }

  int32_t held = 0, pressed = 0, focusable = 0, masked = 0, centred = 0, barBackground = 0, noBackground = 0;
  int32_t hovered = 0, active = 0;
  uint16_t emptyArt = 0, hoverArt = 0, activeArt = 0;
  uint8_t leftMargin = 3, topMargin = 2;
  int32_t readOnlyArt = 0;
  uint16_t font = 0;
  uint16_t colour = 0;
  Editor editor;
  ClickMachine clicks;
};

// The pick-a-player field waiting for a target, if any, and the target's answer: a mobile's
// serial fills the field ("(mobile)"); anything else shows "Not a mobile.".
CInputControlGump*& PendingPickControl();
void OnPickPlayerTarget(uint32_t serial, bool isMobile);
