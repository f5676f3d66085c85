// The 8-bit and the 16-bit text input controls over their one base: both forms edit, place the
// caret, notify and draw alike; only their fonts differ.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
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

// One line drawn by either form's font: where it went and what it said.
struct DrawnLine {
  int x;
  std::string text;
};

// Records the lines both fonts draw, instead of drawing them, while it lives; art is still drawn.
class LineRecorder {
 public:
  LineRecorder()
      : savedLine_(gumpsvc::Get().drawString.function()), savedUnicode_(gumpsvc::Get().unicodeDraw.function()) {
    gumpsvc::Get().drawString = [this](int x, int, int, int, const char* t, const gumpsvc::Target&,
                                       const ScreenRect&) { lines.push_back({x, t}); };
    gumpsvc::Get().unicodeDraw = [this](const char16_t* t, int x, int, uint16_t, const gumpsvc::Target&,
                                        const ScreenRect&) {
      std::string s;
      for (; *t; ++t) s.push_back(static_cast<char>(*t));
      lines.push_back({x, s});
    };
  }
  ~LineRecorder() {
    gumpsvc::Get().drawString = savedLine_;
    gumpsvc::Get().unicodeDraw = savedUnicode_;
  }
  LineRecorder(const LineRecorder&) = delete;
  LineRecorder& operator=(const LineRecorder&) = delete;

  std::vector<DrawnLine> lines;

 private:
  decltype(gumpsvc::Services::drawString)::Function savedLine_;
  decltype(gumpsvc::Services::unicodeDraw)::Function savedUnicode_;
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
