// The 8-bit and the 16-bit text input controls over their one base: both forms edit, place the
// caret, notify and draw alike; only their fonts differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "gump/input_control_gump.h"
#include "gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::Harness;

struct Owner : CGump {
  Owner() : CGump(50, 50, nullptr, nullptr, 1, 400, 200) { AddGump(nullptr); }
  void HandleChildNotify(CGump*) override { ++notifies; }
  void HandleChildActivate(CGump*) override { ++activates; }
  int notifies = 0, activates = 0;
};

template <typename Control>
Control* AddControl(Owner& owner, int width, int kind, int maximum, bool centred = false) {
  auto* c = new Control(10, 10, &owner, CInputControlGump::Size{width, 16}, kind, maximum, 1, 902, true, centred,
                        false);
  c->AddGump(&owner);
  return c;
}

// The control's text as plain ASCII, whatever its character type.
template <typename Control>
std::string Ascii(const Control* c) {
  std::string s;
  for (const auto* p = c->Text(); *p; ++p) s.push_back(static_cast<char>(*p));
  return s;
}

// One line drawn by either form's font: how (a plain line, wrapped text or a line cut with dots),
// where it went, what it said, and the Unicode font current when it was drawn.
struct DrawnLine {
  char how;  // 'l' line, 'w' wrapped, 'e' cut with an ellipsis
  int x, y;
  std::string text;
  int unicodeFont;
};

template <typename Ch>
std::string Narrow(const Ch* t) {
  std::string s;
  for (; t && *t; ++t) s.push_back(static_cast<char>(*t));
  return s;
}

// Records the lines both fonts draw, instead of drawing them, while it lives; art is still drawn.
class LineRecorder {
 public:
  LineRecorder() : saved_(gumpsvc::Get()) {
    gumpsvc::Services& s = gumpsvc::Get();
    s.drawString = [this](int x, int y, int, int, const char* t, const gumpsvc::Target&, const ScreenRect&) {
      Add('l', x, y, Narrow(t));
    };
    s.unicodeDraw = [this](const char16_t* t, int x, int y, uint16_t, const gumpsvc::Target&, const ScreenRect&) {
      Add('l', x, y, Narrow(t));
    };
    s.drawStringWrap = [this](int x, int y, int, int, const char* t, int, const gumpsvc::Target&, const ScreenRect&) {
      Add('w', x, y, Narrow(t));
      return 0;
    };
    s.unicodeDrawWrap = [this](const char16_t* t, int, int x, int y, uint16_t, const gumpsvc::Target&,
                               const ScreenRect&) {
      Add('w', x, y, Narrow(t));
      return 0;
    };
    s.drawStringEllips = [this](int x, int y, int, int, const char* t, const gumpsvc::Target&, const ScreenRect&) {
      Add('e', x, y, Narrow(t));
    };
    s.drawWideStringEllips = [this](int x, int y, int, int, const char16_t* t, const gumpsvc::Target&,
                                    const ScreenRect&) { Add('e', x, y, Narrow(t)); };
  }
  ~LineRecorder() {
    gumpsvc::Services& s = gumpsvc::Get();
    s.drawString = saved_.drawString;
    s.unicodeDraw = saved_.unicodeDraw;
    s.drawStringWrap = saved_.drawStringWrap;
    s.unicodeDrawWrap = saved_.unicodeDrawWrap;
    s.drawStringEllips = saved_.drawStringEllips;
    s.drawWideStringEllips = saved_.drawWideStringEllips;
  }
  LineRecorder(const LineRecorder&) = delete;
  LineRecorder& operator=(const LineRecorder&) = delete;

  // The caret: the last "_" drawn.
  const DrawnLine* Caret() const {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
      if (it->how == 'l' && it->text == "_") return &*it;
    return nullptr;
  }

  std::vector<DrawnLine> lines;

 private:
  void Add(char how, int x, int y, std::string text) {
    lines.push_back({how, x, y, std::move(text), gumptest::UnicodeTextState().font});
  }
  // The entries replaced, as they were.
  struct Saved {
    explicit Saved(gumpsvc::Services& s)
        : drawString(s.drawString.function()),
          unicodeDraw(s.unicodeDraw.function()),
          drawStringWrap(s.drawStringWrap.function()),
          unicodeDrawWrap(s.unicodeDrawWrap.function()),
          drawStringEllips(s.drawStringEllips.function()),
          drawWideStringEllips(s.drawWideStringEllips.function()) {}
    decltype(gumpsvc::Services::drawString)::Function drawString;
    decltype(gumpsvc::Services::unicodeDraw)::Function unicodeDraw;
    decltype(gumpsvc::Services::drawStringWrap)::Function drawStringWrap;
    decltype(gumpsvc::Services::unicodeDrawWrap)::Function unicodeDrawWrap;
    decltype(gumpsvc::Services::drawStringEllips)::Function drawStringEllips;
    decltype(gumpsvc::Services::drawWideStringEllips)::Function drawWideStringEllips;
  } saved_;
};

// What a key script leaves in a field and its owner.
struct Outcome {
  std::string text;
  int number, caret, firstVisible, notifies;
  bool operator==(const Outcome&) const = default;
};
void PrintTo(const Outcome& o, std::ostream* os) {
  *os << '"' << o.text << "\" number " << o.number << " caret " << o.caret << " first visible " << o.firstVisible
      << " notifies " << o.notifies;
}

struct Script {
  const char* name;
  int kind;
  int maximum;
  int width;
  bool noScroll;
  std::vector<int> keys;
};

template <typename Control>
Outcome RunScript(const Script& script) {
  Owner& owner = *new Owner;  // owned by the gump list
  auto* f = AddControl<Control>(owner, script.width, script.kind, script.maximum);
  f->editor.noScroll = script.noScroll;
  CGumpManager::SetFocus(f);
  for (int k : script.keys) Harness::Key(k);
  Outcome o{Ascii(f), f->editor.number, f->editor.caret, f->editor.firstVisible, owner.notifies};
  CGumpManager::ResetForTests();
  return o;
}

std::vector<int> Keys(const std::string& typed, std::vector<int> then = {}) {
  std::vector<int> keys(typed.begin(), typed.end());
  keys.insert(keys.end(), then.begin(), then.end());
  return keys;
}

class BothFormsTest : public GumpTest {};

// The same keys leave the same text, number, caret, scroll and notifications in both forms (the
// built-in fonts measure both alike).
TEST_F(BothFormsTest, KeysEditScrollAndNotifyAlike) {
  const Script scripts[] = {
      {"editing in the middle", 0, 50, 120, false, Keys("abc", {0xE025, 0xE025, 0xE02E, 'x', 0xE027, 8})},
      {"the maximum refuses silently", 0, 4, 120, false, Keys("abcdef")},
      {"typing past the right edge scrolls, Home and End", 0, 50, 60, false,
       Keys("abcdefghijklmnop", {0xE024, 'z', 0xE023})},
      {"a no-scroll field refuses what would not fit", 0, 50, 60, true, Keys("abcdefghijk")},
      {"number entry and backspace", 1, 100, 120, false, Keys("1010", {8, 0xE023})},
      {"arrows do nothing on a choice field", 2, 50, 120, false, Keys("ab", {0xE024, 0xE025, 0xE023})},
      {"Up and Down are ignored", 0, 50, 120, false, Keys("ab", {0xE026, 0xE028})},
  };
  for (const Script& s : scripts) {
    SCOPED_TRACE(s.name);
    const Outcome narrow = RunScript<CInputControlGump>(s);
    const Outcome wide = RunScript<CUnicodeInputControlGump>(s);
    EXPECT_EQ(wide, narrow);
  }
}

template <typename Control>
class InputFormsTest : public GumpTest {};
using Forms = ::testing::Types<CInputControlGump, CUnicodeInputControlGump>;
TYPED_TEST_SUITE(InputFormsTest, Forms);

TYPED_TEST(InputFormsTest, ClicksPlaceTheCaretInTheStarsAndADoubleClickActivates) {
  Owner& owner = *new Owner;  // owned by the gump list
  auto* f = AddControl<TypeParam>(owner, 120, 0, 50);
  f->masked = 1;
  CGumpManager::SetFocus(f);
  Harness::Type("secret");
  CGumpManager::ReleaseFocus();
  // 13 pixels into the field, less the pointer's pixel: two 6-pixel stars.
  this->h.Click(50 + 10 + 13, 65);
  EXPECT_EQ(CGumpManager::Focus(), f);
  EXPECT_EQ(f->editor.caret, 2);
  this->h.now += 100;
  this->h.Click(50 + 10 + 13, 65);
  EXPECT_EQ(owner.activates, 1);
  // A focused control that dies takes the focus with it.
  delete f;
  EXPECT_EQ(CGumpManager::Focus(), nullptr);
}

// A centred field that is not read-only shows the drop-down arrow of its list; a read-only one
// does not. The 16-bit form used to leave the arrow out.
TYPED_TEST(InputFormsTest, ACentredFieldShowsItsDropDownArrowUnlessReadOnly) {
  constexpr uint16_t kArrow = 0x7C00;
  Harness::SolidArt(5009, 6, 6, kArrow);
  for (bool readOnly : {false, true}) {
    SCOPED_TRACE(readOnly ? "read-only" : "editable");
    Owner& owner = *new Owner;  // owned by the gump list
    auto* f = AddControl<TypeParam>(owner, 120, 2, 50, true);
    CGumpManager::SetFocus(f);
    Harness::Type("ab");
    f->editor.readOnly = readOnly;
    CGumpManager::ReleaseFocus();
    // Art 5009 at (width - left margin - 9, 1).
    const FrameBitmap* b = f->CurrentBitmap();
    const uint16_t at = b->pixels[3 * b->width + 120 - 3 - 9 + 2];
    EXPECT_EQ(at == kArrow, !readOnly);
    CGumpManager::ResetForTests();
  }
}

// Unfocused and centred, a number is centred while it fits between the margins and starts at
// the left margin when it does not. The 8-bit form used to centre a wide number too, pushing its
// first digits out past the left edge.
TYPED_TEST(InputFormsTest, ACentredNumberTooWideForTheFieldStartsAtTheLeftMargin) {
  struct Case {
    int width;
    std::string digits;
    int wantX;
  } cases[] = {
      {120, "12", (120 - 12) / 2},
      {30, "123456789", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    Owner& owner = *new Owner;  // owned by the gump list
    auto* f = AddControl<TypeParam>(owner, c.width, 1, 0x7FFFFFFF, true);
    CGumpManager::SetFocus(f);
    Harness::Type(c.digits);
    {
      LineRecorder drawn;
      CGumpManager::ReleaseFocus();
      ASSERT_EQ(drawn.lines.size(), 1u);
      EXPECT_EQ(drawn.lines[0].text, c.digits);
      EXPECT_EQ(drawn.lines[0].x, c.wantX);
    }
    CGumpManager::ResetForTests();
  }
}

// Where each form draws its caret's row: 2 pixels below the text's row (the 8-bit font's baseline
// row, the top of a Unicode line).
template <typename Control>
int CaretTop();
template <>
int CaretTop<CInputControlGump>() {
  return 2 + 7 + 2;
}
template <>
int CaretTop<CUnicodeInputControlGump>() {
  return 2 + 2;
}

// A wrapped field 66 pixels wide (60 for the text: ten 6-pixel characters a line) holding three
// lines: "abcd efgh" / "ijkl mnop" / "qrst", the spaces at 9 and 19 ending the first two.
template <typename Control>
Control* ThreeLineField(Owner& owner) {
  auto* f = new Control(10, 10, &owner, CInputControlGump::Size{66, 40}, 0, 50, 1, 902, true, false, false);
  f->AddGump(&owner);
  f->editor.wrapped = true;
  using Char = std::remove_cv_t<std::remove_pointer_t<decltype(f->Text())>>;
  const std::string text = "abcd efgh ijkl mnop qrst";
  f->SetText(std::basic_string<Char>(text.begin(), text.end()).c_str());
  return f;
}

// The caret of a wrapped field stands where the character after it begins, on its own line; a
// space that ends a line puts it at that line's end.
TYPED_TEST(InputFormsTest, TheCaretOfAWrappedFieldStandsOnItsLine) {
  struct Case {
    int caret, x, line;
  } cases[] = {{10, 3, 1}, {14, 3 + 24, 1}, {19, 3 + 54, 1}, {20, 3, 2}, {24, 3 + 24, 2}};
  Owner& owner = *new Owner;  // owned by the gump list
  auto* f = ThreeLineField<TypeParam>(owner);
  CGumpManager::SetFocus(f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caret);
    f->editor.caret = c.caret;
    LineRecorder drawn;
    f->Redraw();
    const DrawnLine* caret = drawn.Caret();
    ASSERT_NE(caret, nullptr);
    EXPECT_EQ(caret->x, c.x);
    EXPECT_EQ(caret->y, CaretTop<TypeParam>() + c.line * gumptest::kBuiltinLineHeight);
  }
}

// A click in a wrapped field places the caret on the line it lands on.
TYPED_TEST(InputFormsTest, AClickInAWrappedFieldChoosesItsLine) {
  struct Case {
    int x, y;  // in the field, the pointer's pixel included
    int caret;
  } cases[] = {
      {17, 17, 12},  // second line, two characters and a bit in
      {8, 29, 21},   // third line, one character in
      {60, 17, 19},  // past the end of the second line: after "mnop"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caret);
    Owner& owner = *new Owner;  // owned by the gump list
    auto* f = ThreeLineField<TypeParam>(owner);
    this->h.Click(50 + 10 + c.x, 50 + 10 + c.y);
    EXPECT_EQ(CGumpManager::Focus(), f);
    EXPECT_EQ(f->editor.caret, c.caret);
    CGumpManager::ResetForTests();
  }
}

// A centred field whose text does not fit between its margins is cut with three dots from the
// left margin, by the bitmap font at its baseline row, whether it is read-only or not.
TYPED_TEST(InputFormsTest, ACentredFieldTooLongForItsBoxIsCutWithAnEllipsis) {
  struct Case {
    std::string text;
    bool readOnly;
  } cases[] = {{"abcdefghi", false}, {"abcdefghi", true}, {"abcdefghijklmnopqrstuvwxyz", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + (c.readOnly ? " read-only" : ""));
    Owner& owner = *new Owner;  // owned by the gump list
    auto* f = AddControl<TypeParam>(owner, 60, 2, 50, true);  // 54 pixels between the margins
    CGumpManager::SetFocus(f);
    Harness::Type(c.text);
    f->editor.readOnly = c.readOnly;
    {
      LineRecorder drawn;
      CGumpManager::ReleaseFocus();
      ASSERT_EQ(drawn.lines.size(), 1u);
      EXPECT_EQ(drawn.lines[0].how, 'e');
      EXPECT_EQ(drawn.lines[0].text, c.text);
      EXPECT_EQ(drawn.lines[0].x, 3);
      EXPECT_EQ(drawn.lines[0].y, 2 + 7);
    }
    CGumpManager::ResetForTests();
  }
}

class UnicodeInputTest : public GumpTest {};

// The Unicode control measures and draws in Unicode font 1 whatever font is current, and leaves
// the text settings as it found them.
TEST_F(UnicodeInputTest, TheControlDrawsInUnicodeFontOneAndPutsTheSettingsBack) {
  const gumpsvc::UnicodeTextSettings before[] = {{0, 8, false}, {2, 12, true}};
  for (const gumpsvc::UnicodeTextSettings& b : before) {
    SCOPED_TRACE(b.font);
    Owner& owner = *new Owner;  // owned by the gump list
    auto* f = AddControl<CUnicodeInputControlGump>(owner, 120, 0, 50);
    CGumpManager::SetFocus(f);
    std::vector<int> measuredIn;
    const auto widthN = gumpsvc::Get().unicodeWidthN.function();
    gumpsvc::Get().unicodeWidthN = [&](int n, const char16_t* t) {
      measuredIn.push_back(gumptest::UnicodeTextState().font);
      return std::clamp(n, 0, static_cast<int>(std::char_traits<char16_t>::length(t))) * gumptest::kBuiltinGlyphWidth;
    };
    gumptest::UnicodeTextState() = b;
    LineRecorder drawn;
    Harness::Type("ab");
    ASSERT_FALSE(drawn.lines.empty());
    for (const DrawnLine& l : drawn.lines) EXPECT_EQ(l.unicodeFont, 1) << l.text;
    ASSERT_FALSE(measuredIn.empty());
    for (int font : measuredIn) EXPECT_EQ(font, 1);
    EXPECT_EQ(gumptest::UnicodeTextState(), b);
    gumpsvc::Get().unicodeWidthN = widthN;
    CGumpManager::ResetForTests();
  }
}

class FramedInputTest : public GumpTest {};

TEST_F(FramedInputTest, HoverRedrawsInTheHoverHue) {
  Owner& owner = *new Owner;  // owned by the gump list
  auto* f = AddControl<CFramedInputControlGump>(owner, 120, 0, 50);
  f->hoverHue = 33;
  f->SetText("ab");
  f->HandleMouseMove(5, 5);
  const FrameBitmap* b = f->CurrentBitmap();
  // The first built-in glyph sits at the left margin, its box one row below its top.
  EXPECT_EQ(b->pixels[(2 + 1) * b->width + 3], gumpsvc::HueColour(33, 16));
  f->HandleMouseMoveAway();
  EXPECT_EQ(f->CurrentBitmap()->pixels[(2 + 1) * b->width + 3], gumpsvc::HueColour(902, 16));
}

}  // namespace
