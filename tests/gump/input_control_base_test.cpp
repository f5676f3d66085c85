// The 8-bit and the 16-bit text input controls over their one base: both forms edit, place the
// caret, notify and draw alike; only their fonts differ.
#include <gtest/gtest.h>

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
  LineRecorder() : savedLine_(gumpsvc::Get().drawString), savedUnicode_(gumpsvc::Get().unicodeDraw) {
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
  decltype(gumpsvc::Services::drawString) savedLine_;
  decltype(gumpsvc::Services::unicodeDraw) savedUnicode_;
};

template <typename Control>
class InputFormsTest : public GumpTest {};
using Forms = ::testing::Types<CInputControlGump, CUnicodeInputControlGump>;
TYPED_TEST_SUITE(InputFormsTest, Forms);

TYPED_TEST(InputFormsTest, KeysEditAndNotifyAlike) {
  struct Case {
    const char* name;
    int kind;
    int maximum;
    std::string typed;
    std::vector<int> keys;
    std::string wantText;
    int wantNumber;
    int wantCaret;
    int wantNotifies;
  } cases[] = {
      {"delete at the caret after Left", 0, 50, "abc", {0xE025, 0xE025, 0xE02E}, "ac", 0, 1, 4},
      {"home then insert", 0, 50, "bc", {0xE024, 'a'}, "abc", 0, 1, 3},
      {"the maximum refuses silently", 0, 4, "abcdef", {}, "abcd", 0, 4, 4},
      {"number 10 refuses 1 (101) and takes 0 (100)", 1, 100, "1010", {}, "", 100, 3, 3},
      {"arrows do nothing on a choice field", 2, 50, "ab", {0xE024, 0xE025}, "ab", 0, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Owner& owner = *new Owner;  // owned by the gump list
    auto* f = AddControl<TypeParam>(owner, 120, c.kind, c.maximum);
    CGumpManager::SetFocus(f);
    Harness::Type(c.typed);
    for (int k : c.keys) Harness::Key(k);
    EXPECT_EQ(Ascii(f), c.wantText);
    EXPECT_EQ(f->editor.number, c.wantNumber);
    EXPECT_EQ(f->editor.caret, c.wantCaret);
    EXPECT_EQ(owner.notifies, c.wantNotifies);
    CGumpManager::ResetForTests();
  }
}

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
