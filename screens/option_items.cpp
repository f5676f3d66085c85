/*
 * Implements the check box, colour, slider, font and radio rows of the options window. Each row
 * starts from the saved option, keeps the edited value to itself, and writes it back only in
 * Apply; Reload replaces it with the default. A click changes the value and asks the owner to
 * repaint, except that the slider redraws its own line and the colour row leaves the picking to
 * the owner. Drawing and click handling both measure from the row's top and height, so a change of
 * layout has to be made in both.
 */
#include "screens/option_items.h"

#include <algorithm>
#include <cstdio>

#include "core/ks_report.h"
#include "core/saved_options.h"
#include "gump/gump_services.h"
#include "render/pixel_format.h"

namespace {

constexpr int kLabelX = 96;
constexpr int kCheckOffArt = 210, kCheckOnArt = 211, kSwatchArt = 212;
constexpr int kTrackLeftArt = 213, kTrackMiddleArt = 214, kTrackRightArt = 215, kThumbArt = 216;
constexpr int kChoiceOffArt = 208, kChoiceOnArt = 209;
constexpr int kSliderLine = 21, kFontLines = 76, kChoiceStep = 25;
constexpr int kHueLevel = 16;

struct ArtSize {
  int32_t w = 0, h = 0;
};
ArtSize SizeOf(int art) {
  ArtSize s;
  gumpsvc::Get().gumpSize(art, s.w, s.h);
  return s;
}

void DrawArt(int art, int x, int y, FrameBitmap* b, const ScreenRect& clip, SpanFunc span = SpanCopyTransparent) {
  gumpsvc::Get().drawGump(span, art, clip, x, y, FrameBitmapTarget(b));
}

char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
// Only ASCII letters are folded; other units must match exactly.
bool SameNoCase(const std::u16string& a, const std::u16string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Fold(a[i]) != Fold(b[i])) return false;
  return true;
}

// The choice line a click falls on, kept inside 0 .. lines - 1 (C division toward zero).
int LineOf(int offset, int lines) { return std::clamp(offset / kChoiceStep, 0, lines - 1); }

// The track's width: the left piece, three middle pieces and the right piece.
int TrackWidth() {
  return SizeOf(kTrackLeftArt).w + 3 * SizeOf(kTrackMiddleArt).w + SizeOf(kTrackRightArt).w;
}

void DrawChoiceLine(FrameBitmap* b, int y, bool chosen, const char16_t* text, const ScreenRect& clip) {
  DrawArt(chosen ? kChoiceOnArt : kChoiceOffArt, kOptionRowX, y, b, clip);
  // The text's place comes from the unchosen picture in both states, so it does not shift when the
  // choice changes.
  gumpsvc::Get().unicodeDraw(text, SizeOf(kChoiceOffArt).w + 76, y, kOptionTextColour, FrameBitmapTarget(b), clip);
}

}  // namespace

uint16_t SwatchPixel(uint16_t colour555, bool use565) {
  const uint16_t c = use565 ? Convert555To565(colour555) : colour555;
  // The low bit is set so that the result is never 0, the value ColorOptionItem::Draw takes for a
  // pixel still to be filled. Black, 0, becomes 1.
  return static_cast<uint16_t>(c | 1);
}

OptionItem::OptionItem(const OptionRowSpec& spec, OptionRowOwner* o)
    : tab(spec.tab), label(spec.label), key(spec.key), owner(o) {}

int OptionItem::LabelHeight(int wrapWidth) {
  // There are two cache slots, one for 434 and one for every other width, so callers must keep to
  // 434 and 460 or they would get a height measured for another width. A negative slot means not
  // measured yet.
  int& cached = wrapWidth == 434 ? heightAt434_ : heightAt460_;
  if (cached < 0) {
    int32_t w = 0, h = 0;
    gumpsvc::Get().unicodeCalcInfoWrap(label.c_str(), wrapWidth, &w, &h);
    // A negative height is raised to 0, otherwise it would look like an unmeasured slot.
    cached = std::max(0, static_cast<int>(h));
  }
  return cached;
}

void OptionItem::DrawLabel(FrameBitmap* b, int x, int y, int wrapWidth, const ScreenRect& clip) const {
  gumpsvc::Get().unicodeDrawWrap(label.c_str(), wrapWidth, x, y, kOptionTextColour, FrameBitmapTarget(b), clip);
}

// ---- check box

CheckboxOptionItem::CheckboxOptionItem(const OptionRowSpec& spec, OptionRowOwner* o)
    : OptionItem(spec, o), value(GetSavedOnOffConfigOption(spec.key) ? 1 : 0) {}

void CheckboxOptionItem::Draw(FrameBitmap* b, int y, const ScreenRect& clip) {
  DrawArt(value ? kCheckOnArt : kCheckOffArt, kOptionRowX, y, b, clip);
  DrawLabel(b, kLabelX, y, 434, clip);
}

int CheckboxOptionItem::OnClick(int x, int y, int top) {
  const ArtSize box = SizeOf(kCheckOffArt);
  // Only the box itself switches the value; a click on the label leaves it alone. The right and
  // bottom edges lie outside: a box 20 pixels wide takes offsets 0 to 19.
  if (x >= kOptionRowX && x < kOptionRowX + box.w && y >= top && y < top + box.h) value = value ? 0 : 1;
  owner->RepaintRows();
  return 0;
}

void CheckboxOptionItem::Apply() {
  KSReport::trace("CheckboxOptionItem::Apply: begin.\n");
  // The translation client's two flags (automatic translation, click to translate) are the one
  // option's value and its opposite, as reading "ks.cfg" sets them.
  SetSavedOnOffConfigOption(key, value != 0);
}

void CheckboxOptionItem::Reload() {
  // Despite the name, this fetches the default and not the saved value. The saved option changes
  // only with the next Apply, and a redraw is asked for only if the value differs.
  const uint8_t d = GetDefaultOnOffConfigOption(key) ? 1 : 0;
  if (d != value) owner->MarkRedrawNeeded();
  value = d;
}

// ---- colour or hue

ColorOptionItem::ColorOptionItem(const OptionRowSpec& spec, OptionRowOwner* o)
    : OptionItem(spec, o), value(GetSavedColorConfigOption(spec.key)), hueMode(spec.kind == OptionRowKind::Hue) {}

uint16_t ColorOptionItem::SwatchColour() const {
  // In hue mode the value is a hue number, which has to be turned into a colour for showing.
  // Otherwise it is a 15-bit colour already, and the mask drops the bits above it.
  return hueMode ? gumpsvc::HueColour(value, kHueLevel) : static_cast<uint16_t>(value & 0x7FFF);
}

void ColorOptionItem::Draw(FrameBitmap* b, int y, const ScreenRect& clip) {
  // Copied whole: its see-through pixels become 0 and take the swatch's colour.
  DrawArt(kSwatchArt, kOptionRowX, y, b, clip, SpanCopy);
  const ArtSize s = SizeOf(kSwatchArt);
  const uint16_t colour = SwatchPixel(SwatchColour(), Use565());
  // The loop below writes straight into the pixel array, so the swatch is first cut to the clip
  // and to the bitmap. With y at -5 and a clip from 0, filling starts at row 0. If nothing is
  // left, the loops do not run.
  const int left = std::max({kOptionRowX, clip.left, 0}), right = std::min({kOptionRowX + s.w, clip.right, int{b->width}});
  const int top = std::max({y, clip.top, 0}), bottom = std::min({y + s.h, clip.bottom, int{b->height}});
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) {
      uint16_t& p = b->pixels[static_cast<std::size_t>(py) * b->width + px];
      // Only pixels at 0 are filled, so the swatch picture's frame stays as drawn.
      if (p == 0) p = colour;
    }
  DrawLabel(b, kLabelX, y, 434, clip);
}

int ColorOptionItem::OnClick(int x, int y, int top) {
  const ArtSize s = SizeOf(kSwatchArt);
  // The value does not change here. The owner gets the row and whether the swatch itself was hit,
  // and a picked hue comes back through TakePickedHue.
  owner->ColourRowClicked(this, x >= kOptionRowX && x < kOptionRowX + s.w && y >= top && y < top + s.h);
  return 0;
}

void ColorOptionItem::TakePickedHue(int hue) {
  // -1 stands for no pick and leaves the value as it is.
  if (hue == -1) return;
  // The value keeps the form its mode needs: the hue number itself in hue mode, else the colour
  // that hue has at kHueLevel.
  const int32_t next = hueMode ? hue : gumpsvc::HueColour(hue, kHueLevel);
  if (next == value) return;
  value = next;
  owner->RepaintRows();
}

void ColorOptionItem::Apply() {
  KSReport::trace("ColorOptionItem::Apply: begin.\n");
  SetSavedColorConfigOption(key, value);
}

void ColorOptionItem::Reload() {
  const int32_t d = GetDefaultColorConfigOption(key);
  if (d != value) owner->MarkRedrawNeeded();
  value = d;
}

// ---- slider

SliderOptionItem::SliderOptionItem(const OptionRowSpec& spec, OptionRowOwner* o)
    : OptionItem(spec, o), minimum(spec.minimum), maximum(spec.maximum), fixed(spec.fixedSlider) {
  // A fixed slider ignores the saved option and stands at its minimum.
  value = fixed ? minimum : GetSavedIntConfigOption(spec.key);
}

int32_t SliderOptionItem::ValueAt(int x) const {
  if (fixed) return minimum;
  const int track = TrackWidth();
  // The two end tests come before the division, so a track of width 0 never divides: any x is then
  // at one end or the other.
  if (x <= kOptionRowX) return minimum;
  if (x >= kOptionRowX + track) return maximum;
  // With a range of 0 to 100 and a track of 200 pixels, a click 50 pixels in gives 25. The
  // division rounds down, so 199 pixels in gives 99 and the maximum needs the track's end. The
  // product is taken in 64 bits because a range may reach 999999999.
  return static_cast<int32_t>(minimum + static_cast<int64_t>(maximum - minimum) * (x - kOptionRowX) / track);
}

int SliderOptionItem::ThumbX() const {
  // An empty range would divide by zero below.
  if (fixed || maximum <= minimum) return kOptionRowX;
  // The thumb's left edge moves over the track less the thumb's own width, so at the maximum its
  // right edge meets the track's end. With a track of 200, a thumb of 20 and a value of 50 in 0 to
  // 100, it stands 90 pixels in, and a click at 100 falls on its middle.
  const int room = TrackWidth() - SizeOf(kThumbArt).w;
  // A saved value outside the range is clamped for the thumb's place only; the value itself and
  // the number shown stay as they are.
  const int64_t v = std::clamp<int64_t>(value, minimum, maximum);
  return kOptionRowX + static_cast<int>((v - minimum) * room / (static_cast<int64_t>(maximum) - minimum));
}

void SliderOptionItem::Draw(FrameBitmap* b, int y, const ScreenRect& clip) {
  DrawLabel(b, kOptionRowX, y, 460, clip);
  // The track takes the lowest 21 pixels of the row, under the label. OnClick works out the same
  // line again.
  DrawTrack(b, y + GetHeight() - kSliderLine, clip);
}

void SliderOptionItem::DrawTrack(FrameBitmap* b, int line, const ScreenRect& clip) const {
  // The pieces are laid end to end and must add up to TrackWidth, which ValueAt and ThumbX count
  // on.
  int x = kOptionRowX;
  DrawArt(kTrackLeftArt, x, line, b, clip);
  x += SizeOf(kTrackLeftArt).w;
  for (int i = 0; i < 3; ++i) {
    DrawArt(kTrackMiddleArt, x, line, b, clip);
    x += SizeOf(kTrackMiddleArt).w;
  }
  DrawArt(kTrackRightArt, x, line, b, clip);
  x += SizeOf(kTrackRightArt).w;
  char narrow[16];
  char16_t text[16];
  const int n = std::snprintf(narrow, sizeof narrow, "%d", value);
  // Widens the digits and their closing zero, then fills up with zeros. For 42, n is 2, so units 0
  // to 2 are copied; the last unit is zero in any case.
  for (int i = 0; i < 16; ++i) text[i] = i <= n && i < 15 ? static_cast<char16_t>(narrow[i]) : u'\0';
  gumpsvc::Get().unicodeDraw(text, x + 6, line, kOptionTextColour, FrameBitmapTarget(b), clip);
  DrawArt(kThumbArt, ThumbX(), line, b, clip);
}

int SliderOptionItem::OnClick(int x, int, int top) {
  const int32_t next = ValueAt(x);
  // A drag that stays on the same value draws nothing.
  if (next == value) return 1;
  value = next;
  // Only the row's own line changes: it is put back and drawn again (a drag step draws no more).
  FrameBitmap* b = owner->RowBitmap();
  // Without a bitmap the new value is still kept; only the drawing is left out.
  if (!b) return 1;
  const int line = top + GetHeight() - kSliderLine;
  // The background has to come back first, since the old thumb and number would otherwise show
  // beside the new ones.
  owner->RestoreRowBand(line, kSliderLine);
  // This drawing happens outside the Draw call, so the text settings are made here for the number.
  gumpsvc::UnicodeTextScope style(gumpsvc::UnicodeTextSettings{0, 6, false});
  DrawTrack(b, line, {0, 0, b->width, b->height});
  return 1;
}

void SliderOptionItem::Apply() {
  KSReport::trace("SliderOptionItem::Apply: begin.\n");
  SetSavedIntConfigOption(key, value);
}

void SliderOptionItem::Reload() {
  // A fixed slider goes back to its minimum, as in the constructor, without asking for a default.
  const int32_t d = fixed ? minimum : GetDefaultIntConfigOption(key);
  if (d != value) owner->MarkRedrawNeeded();
  value = d;
}

// ---- Unicode font

UnifontOptionItem::UnifontOptionItem(const OptionRowSpec& spec, OptionRowOwner* o)
    : OptionItem(spec, o), value(GetSavedFontConfigOption(spec.key)) {}

void UnifontOptionItem::Draw(FrameBitmap* b, int y, const ScreenRect& clip) {
  DrawLabel(b, kOptionRowX, y, 460, clip);
  // The three lines are placed from the row's bottom: 76 is three steps of 25 and one pixel more.
  const int first = y + GetHeight() - kFontLines;
  for (int k = 0; k < 3; ++k) {
    // Each sample is drawn in the font it offers, so the scope has to be made anew for each line.
    gumpsvc::UnicodeTextScope font(k);
    DrawChoiceLine(b, first + kChoiceStep * k, value == k, u"This Font", clip);
  }
}

int UnifontOptionItem::OnClick(int, int y, int top) {
  const int line = LineOf(y - top - GetHeight() + kFontLines, 3);
  if (line != value) {
    value = line;
    owner->RepaintRows();
  }
  return 1;
}

void UnifontOptionItem::Apply() {
  KSReport::trace("UnifontOptionItem::Apply: begin.\n");
  SetSavedFontConfigOption(key, value);
}

void UnifontOptionItem::Reload() {
  const int32_t d = GetDefaultFontConfigOption(key);
  if (d != value) owner->MarkRedrawNeeded();
  value = d;
}

// ---- radio group

RadioOptionItem::RadioOptionItem(const OptionRowSpec& spec, OptionRowOwner* o)
    : OptionItem(spec, o), value(GetSavedRadioConfigOption(spec.key)), choices(spec.choices) {
  // Without choices the saved value is kept as it is. Otherwise a saved value that matches none of
  // them gives way to the first choice, though the saved option itself changes only in Apply.
  if (choices.empty()) return;
  for (const std::u16string& c : choices)
    if (SameNoCase(c, value)) return;
  value = choices.front();
}

// With a label of 20 pixels and three choices the row is 20 + 75 + 1 = 96 high. Draw and OnClick
// subtract the same amounts, so the first choice begins right under the measured label.
int RadioOptionItem::GetHeight() { return LabelHeight(434) + kChoiceStep * static_cast<int>(choices.size()) + 1; }

void RadioOptionItem::Draw(FrameBitmap* b, int y, const ScreenRect& clip) {
  DrawLabel(b, kOptionRowX, y, 460, clip);
  const int count = static_cast<int>(choices.size());
  const int first = y + GetHeight() - kChoiceStep * count - 1;
  for (int k = 0; k < count; ++k)
    DrawChoiceLine(b, first + kChoiceStep * k, SameNoCase(choices[static_cast<std::size_t>(k)], value),
                   choices[static_cast<std::size_t>(k)].c_str(), clip);
}

int RadioOptionItem::OnClick(int, int y, int top) {
  const int count = static_cast<int>(choices.size());
  // LineOf needs at least one line, because with none its upper limit would be -1, below the lower
  // one.
  if (count == 0) return 1;
  const int line = LineOf(kChoiceStep * count + y - top - GetHeight() + 1, count);
  const std::u16string& chosen = choices[static_cast<std::size_t>(line)];
  if (!SameNoCase(chosen, value)) {
    value = chosen;
    owner->RepaintRows();
  }
  return 1;
}

void RadioOptionItem::Apply() {
  KSReport::trace("RadioOptionItem::Apply: begin.\n");
  SetSavedRadioConfigOption(key, value);
}

void RadioOptionItem::Reload() {
  const std::u16string d = GetDefaultRadioConfigOption(key);
  // A default that differs only in letter case counts as the same, so the present spelling stays
  // and nothing is redrawn.
  if (SameNoCase(d, value)) return;
  value = d;
  owner->MarkRedrawNeeded();
}

// ---- the row of a description row

std::unique_ptr<OptionItem> MakeOptionItem(const OptionRowSpec& spec, OptionRowOwner* owner) {
  // An empty key would match the first option of every table (keys may be prefixes of names).
  const bool needsKnownKey = spec.kind == OptionRowKind::Checkbox || spec.kind == OptionRowKind::Color ||
                             spec.kind == OptionRowKind::Hue;
  if (needsKnownKey && spec.key.empty()) return nullptr;
  switch (spec.kind) {
    case OptionRowKind::Checkbox:
      // A key the option table does not know gives no row, so callers must expect null. Colour and
      // hue rows are checked the same way; the kinds further down are made without a check.
      if (!IsSavedOnOffConfigOption(spec.key)) return nullptr;
      return std::make_unique<CheckboxOptionItem>(spec, owner);
    case OptionRowKind::Color:
    case OptionRowKind::Hue:
      if (!IsSavedColorConfigOption(spec.key)) return nullptr;
      // One class serves both kinds; its constructor reads from the spec whether the value is a
      // hue or a colour.
      return std::make_unique<ColorOptionItem>(spec, owner);
    case OptionRowKind::Radio: return std::make_unique<RadioOptionItem>(spec, owner);
    case OptionRowKind::Unifont: return std::make_unique<UnifontOptionItem>(spec, owner);
    case OptionRowKind::Slider: return std::make_unique<SliderOptionItem>(spec, owner);
    case OptionRowKind::Dummy: return std::make_unique<DummyOptionItem>(spec, owner);
  }
  return nullptr;
}
