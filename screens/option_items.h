#pragma once
// The option rows of the options window: each row edits one saved option of the application core
// (addressed by its key), knows its height, draws itself into the window's bitmap, answers clicks
// and drags, stores its value on Apply and goes back to the option's default. All row text is in
// Unicode font 0, space width 6, no soft edge, colour 0x0842; the window chooses that style before
// it measures or draws rows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/screen_rect.h"
#include "gump/frame_bitmap.h"
#include "screens/option_description.h"

class ColorOptionItem;

// What a row asks of its window.
class OptionRowOwner {
 public:
  virtual ~OptionRowOwner() = default;
  // The row's value changed on the screen: the window repaints.
  virtual void RepaintRows() = 0;
  // Reload changed the row's value.
  virtual void MarkRedrawNeeded() = 0;
  // A colour row was clicked; onSwatch when the click hit its swatch.
  virtual void ColourRowClicked(ColorOptionItem* row, bool onSwatch) = 0;
  // The picture rows draw into, and a band of it put back as it is under the rows (a slider being
  // dragged repaints only its own line this way, without touching the rest).
  virtual FrameBitmap* RowBitmap() = 0;
  virtual void RestoreRowBand(int y, int height) = 0;
};

constexpr uint16_t kOptionTextColour = 0x0842;
constexpr int kOptionRowX = 70;

class OptionItem {
 public:
  OptionItem(const OptionRowSpec& spec, OptionRowOwner* owner);
  virtual ~OptionItem() = default;
  OptionItem(const OptionItem&) = delete;
  OptionItem& operator=(const OptionItem&) = delete;

  virtual int GetHeight() = 0;
  virtual void Draw(FrameBitmap* bitmap, int y, const ScreenRect& clip) = 0;
  virtual void Apply() = 0;
  // 1 when the row wants the following drag events.
  virtual int OnClick(int x, int y, int top) = 0;
  virtual void Reload() = 0;

  int tab = 0;
  std::u16string label;
  std::u16string key;
  OptionRowOwner* owner = nullptr;

 protected:
  // The label wrapped at a width: its height (measured once per width) and its drawing.
  int LabelHeight(int wrapWidth);
  void DrawLabel(FrameBitmap* bitmap, int x, int y, int wrapWidth, const ScreenRect& clip) const;

 private:
  int heightAt434_ = -1, heightAt460_ = -1;
};

class CheckboxOptionItem : public OptionItem {
 public:
  CheckboxOptionItem(const OptionRowSpec& spec, OptionRowOwner* owner);
  int GetHeight() override { return LabelHeight(434); }
  void Draw(FrameBitmap* bitmap, int y, const ScreenRect& clip) override;
  void Apply() override;
  int OnClick(int x, int y, int top) override;
  void Reload() override;
  uint8_t value = 0;
};

class ColorOptionItem : public OptionItem {
 public:
  ColorOptionItem(const OptionRowSpec& spec, OptionRowOwner* owner);
  int GetHeight() override { return LabelHeight(434); }
  void Draw(FrameBitmap* bitmap, int y, const ScreenRect& clip) override;
  void Apply() override;
  int OnClick(int x, int y, int top) override;
  void Reload() override;
  // The picker's answer (a hue number, or -1 when it was cancelled).
  void TakePickedHue(int hue);
  // The 5-5-5 colour the swatch shows.
  uint16_t SwatchColour() const;
  int32_t value = 0;
  bool hueMode = false;
};

class SliderOptionItem : public OptionItem {
 public:
  SliderOptionItem(const OptionRowSpec& spec, OptionRowOwner* owner);
  int GetHeight() override { return LabelHeight(434) + 21; }
  void Draw(FrameBitmap* bitmap, int y, const ScreenRect& clip) override;
  void Apply() override;
  int OnClick(int x, int y, int top) override;
  void Reload() override;
  // The value a click at x gives (the range's ends outside the track).
  int32_t ValueAt(int x) const;
  // The thumb's x for the current value.
  int ThumbX() const;
  // The track, the value and the thumb on the row's last 21 pixels (from lineY).
  void DrawTrack(FrameBitmap* bitmap, int lineY, const ScreenRect& clip) const;
  int32_t value = 0, minimum = 0, maximum = 0;
  bool fixed = false;  // the range cannot move: the row stays at its minimum
};

class UnifontOptionItem : public OptionItem {
 public:
  UnifontOptionItem(const OptionRowSpec& spec, OptionRowOwner* owner);
  int GetHeight() override { return LabelHeight(434) + 76; }
  void Draw(FrameBitmap* bitmap, int y, const ScreenRect& clip) override;
  void Apply() override;
  int OnClick(int x, int y, int top) override;
  void Reload() override;
  int32_t value = 0;
};

class RadioOptionItem : public OptionItem {
 public:
  RadioOptionItem(const OptionRowSpec& spec, OptionRowOwner* owner);
  int GetHeight() override;
  void Draw(FrameBitmap* bitmap, int y, const ScreenRect& clip) override;
  void Apply() override;
  int OnClick(int x, int y, int top) override;
  void Reload() override;
  std::u16string value;
  std::vector<std::u16string> choices;
};

class DummyOptionItem : public OptionItem {
 public:
  using OptionItem::OptionItem;
  int GetHeight() override { return 0; }
  void Draw(FrameBitmap*, int, const ScreenRect&) override {}
  void Apply() override {}
  int OnClick(int, int, int) override { return 0; }
  void Reload() override {}
};

// The row a description row becomes with the option's current value, or null when its key names no
// option of its kind (check boxes and colours).
std::unique_ptr<OptionItem> MakeOptionItem(const OptionRowSpec& spec, OptionRowOwner* owner);

// A 5-5-5 colour as the screen shows it (5-6-5 when the display uses that layout), its lowest bit
// forced to 1 so that it is never the transparent value.
uint16_t SwatchPixel(uint16_t colour555, bool use565);
