// The options window on the screen harness, opened as the program opens it (gump id 5000): its
// rows laid out from y 104 up to y 400, the clicks and drags each row class answers, the tabs'
// see-through pixels, scrolling, and what Close, Apply and Defaults store.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/saved_options.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "render/pixel_format.h"
#include "tests/screens/options_fixture.h"
#include "windows/hue_gump.h"

namespace {

using screentest::OptionsTest;
using screentest::TabHeader;

std::vector<std::u16string> Join(std::initializer_list<std::vector<std::u16string>> parts) {
  std::vector<std::u16string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Tab 0: rows of every class, the last two past y 400. Tab 1: none. Tab 2: three check boxes.
std::vector<std::u16string> TestSection() {
  return Join({{u"Some changes take effect at the next start."},
               TabHeader(0, u"General"),
               {u"Run", u"#CHECKBOX%AlwaysRun",                              // 104..116
                u"Volume", u"#SLIDER[0-255]%SoundVol",                        // 116..149
                u"Font", u"#UNIFONT%ChatFontNumber",                          // 149..237
                u"Size", u"#RADIO[640x480|800x600|1024x768]%FullScreenRes",  // 237..325
                u"Tint", u"#COLOR%ChatColorText",                             // 325..337
                u"Friend", u"#HUE%HighlightColorFriend",                      // 337..349
                u"Nothing", u"#CHECKBOX%NoSuchOption",                        // no row
                u"Bark font", u"#UNIFONT%BarkFontNumber",                     // 349..437: past 400
                u"Tips", u"#CHECKBOX%UseToolTips"},
               TabHeader(1, u"Empty"),
               TabHeader(2, u"More"),
               {u"Desolation", u"#CHECKBOX%Desolation", u"Canopies", u"#CHECKBOX%TreeCanopies", u"Dark",
                u"#CHECKBOX%DarkNights"},
               {u"#END"}});
}

template <class Row>
Row* RowOf(OptionsGump* w, const char16_t* key) {
  for (const auto& r : w->rows)
    if (r->key == key) return static_cast<Row*>(r.get());
  return nullptr;
}

TEST_F(OptionsTest, TheWindowOpensOnceCentredWithItsRowsAndASecondRequestRaisesIt) {
  UseSection(TestSection());
  OptionsGump* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(CGumpManager::Head(), w);
  EXPECT_EQ(w->width, 25 + 30 + 555);
  EXPECT_EQ(w->x, (640 - w->width) / 2);
  EXPECT_EQ(w->currentTab, 0);
  EXPECT_EQ(w->rows.size(), 11u) << "the check box of an unknown option makes no row";
  EXPECT_NE(w->scrollBar, nullptr);
  gumptest::NewWindow(0, 0, 50, 50);
  EXPECT_EQ(Open(), w);
  EXPECT_EQ(CGumpManager::Head(), w);
  int count = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) count += g->IsOptionsGump();
  EXPECT_EQ(count, 1);
  // The frame and the current tab's picture are drawn on the screen.
  h.Frame();
  EXPECT_EQ(h.Presented(w->x + 30, w->y + 70), 0x4000 + 217);
  EXPECT_EQ(h.Presented(w->x + 30, w->y + 130), 0x4000 + 220);
}

// Narrow side pieces would leave the scroll bar outside the window's rectangle, where nothing
// repaints it once the window has closed.
TEST_F(OptionsTest, TheWindowHoldsItsScrollBarWhateverTheSidePiecesWidth) {
  UseSection(TestSection());
  for (int side : {4, 30}) {
    gumptest::Harness::SolidArt(202, side, 30, 0x1111);
    gumptest::Harness::SolidArt(203, side, 30, 0x1111);
    OptionsGump* w = Open();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->scrollBar, nullptr);
    EXPECT_GE(w->width, w->scrollBar->x + w->scrollBar->width) << side;
    EXPECT_EQ(w->width, std::max(2 * side + 555, w->scrollBar->x + w->scrollBar->width));
    delete w;
  }
}

TEST_F(OptionsTest, EachRowClassAnswersAClickAtItsPlace) {
  UseSection(TestSection());
  OptionsGump* w = Open();
  auto* run = RowOf<CheckboxOptionItem>(w, u"AlwaysRun");
  auto* volume = RowOf<SliderOptionItem>(w, u"SoundVol");
  auto* font = RowOf<UnifontOptionItem>(w, u"ChatFontNumber");
  auto* size = RowOf<RadioOptionItem>(w, u"FullScreenRes");
  auto* barkFont = RowOf<UnifontOptionItem>(w, u"BarkFontNumber");
  ASSERT_TRUE(run && volume && font && size && barkFont);
  struct Case {
    int x, y;
    int run, volume, font;
    const char16_t* size;
  };
  const Case cases[] = {
      {75, 108, 1, 255, 2, u"640x480"},    // on the box
      {95, 108, 1, 255, 2, u"640x480"},    // beside the box: nothing
      {60, 130, 1, 0, 2, u"640x480"},      // left of the track: the minimum
      {145, 130, 1, 127, 2, u"640x480"},   // half way: 255 * 75 / 150
      {230, 130, 1, 255, 2, u"640x480"},   // right of the track: the maximum
      {80, 150, 1, 255, 0, u"640x480"},    // above the first font line: font 0
      {80, 190, 1, 255, 1, u"640x480"},
      {80, 236, 1, 255, 2, u"640x480"},    // below the last font line: font 2
      {80, 280, 1, 255, 2, u"800x600"},
      {80, 324, 1, 255, 2, u"1024x768"},   // past the last choice: the last
      {80, 240, 1, 255, 2, u"640x480"},    // above the first choice: the first
      {80, 380, 1, 255, 2, u"640x480"},    // the row past y 400 is not there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    ClickAt(w, c.x, c.y);
    EXPECT_EQ(run->value, c.run);
    EXPECT_EQ(volume->value, c.volume);
    EXPECT_EQ(font->value, c.font);
    EXPECT_EQ(size->value, c.size);
  }
  EXPECT_EQ(barkFont->value, 0);
  EXPECT_EQ(w->LayOutRows().size(), 6u);
  EXPECT_FALSE(Config().alwaysRun) << "nothing is stored before Apply";
}

TEST_F(OptionsTest, ASliderFollowsThePointerWhileTheButtonIsHeldAndItsThumbMeetsTheTrackEnds) {
  UseSection(TestSection());
  OptionsGump* w = Open();
  auto* volume = RowOf<SliderOptionItem>(w, u"SoundVol");
  h.Move(w->x + 100, w->y + 130);
  h.Tick();
  h.Press(w->x + 100, w->y + 130);
  for (int x : {130, 245, 40}) {
    h.Move(w->x + x, w->y + 130);
    h.Tick();
  }
  h.Release(w->x + 40, w->y + 130);
  EXPECT_EQ(volume->value, 0);
  // The drag repainted only the slider's line: the picture is the one a whole repaint gives.
  const FrameBitmap* b = w->CurrentBitmap();
  const std::vector<uint16_t> dragged(b->pixels, b->pixels + b->width * b->height);
  w->Redraw();
  EXPECT_TRUE(std::equal(dragged.begin(), dragged.end(), b->pixels));
  EXPECT_EQ(volume->ThumbX(), 70);
  volume->value = 255;
  EXPECT_EQ(volume->ThumbX(), 70 + 5 * kTrackPiece - kThumbW) << "the right end less the thumb";
  const int x0 = w->x;
  h.Move(w->x + 110, w->y + 130);
  h.Tick();
  EXPECT_EQ(w->x, x0) << "dragging a row never moves the window";
}

TEST_F(OptionsTest, TheSwatchFillsTheArtsEmptyPixelsWithTheRowsColourIn555Or565) {
  UseSection(TestSection());
  OptionsGump* w = Open();
  const FrameBitmap* b = w->CurrentBitmap();
  auto pixel = [&](int x, int y) { return b->pixels[static_cast<std::size_t>(y) * b->width + x]; };
  const uint16_t hue = gumpsvc::HueColour(63, 16);
  EXPECT_EQ(pixel(75, 330), 0x7FE0 | 1) << "colour mode: the value itself";
  EXPECT_EQ(pixel(75, 342), hue | 1) << "hue mode: colour 16 of the hue";
  EXPECT_EQ(pixel(70, 325), 0x7C00) << "the art's own pixels stay";
  SetUse565(true);
  w->Redraw();
  EXPECT_EQ(pixel(75, 330), Convert555To565(0x7FE0) | 1);
  SetUse565(false);
}

TEST_F(OptionsTest, TabsAreChosenOnTheirPicturesPixelsAndEachTabScrollsWithinItsRows) {
  UseSection(TestSection());
  OptionsGump* w = Open();
  ClickAt(w, 12, 111 + 2);  // the see-through corner of tab 1
  EXPECT_EQ(w->currentTab, 0);
  ClickAt(w, 30, 111 + 30);
  EXPECT_EQ(w->currentTab, 1);
  EXPECT_EQ(w->scrollRange, 0) << "a tab without rows";
  w->OnScrollStep(1, nullptr);
  EXPECT_EQ(w->scroll, 0);
  ClickAt(w, 30, 177 + 30);
  EXPECT_EQ(w->currentTab, 2);
  EXPECT_EQ(w->scrollRange, 2);
  for (int i = 0; i < 3; ++i) w->OnScrollStep(1, nullptr);
  EXPECT_EQ(w->scroll, 2);
  w->OnScrollStep(0, nullptr);
  ClickAt(w, 30, 177 + 30);
  EXPECT_EQ(w->scroll, 1) << "choosing the current tab keeps its scroll";
  ASSERT_EQ(w->LayOutRows().size(), 2u);
  EXPECT_EQ(w->LayOutRows().front().row->key, u"TreeCanopies");
  w->OnScrollPos(180, 360, nullptr);
  EXPECT_EQ(w->scroll, 1);
  // The macro and filter tabs show their own page; the bottom buttons stay on every page.
  ClickAt(w, 30, 309 + 30);
  EXPECT_EQ(w->currentTab, 4);
  EXPECT_EQ(w->page, 4);
  CGump* close = CGumpManager::GetGumpAt(w->x + 170, w->y + 410);
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->IsButtonGump());
  ClickAt(w, 30, 45 + 30);
  EXPECT_EQ(w->page, 0);
  // The scroll bar is on every page; on the macro and filter tabs it moves nothing.
  for (int tab : {OptionsGump::kMacroTab, OptionsGump::kFilterTab}) {
    w->SelectTab(tab);
    ASSERT_NE(w->scrollBar, nullptr);
    EXPECT_EQ(w->scrollBar->page, 0);
    EXPECT_EQ(w->scrollRange, 0);
    w->OnScrollStep(1, nullptr);
    w->OnScrollPos(360, 360, nullptr);
    EXPECT_EQ(w->scroll, 0);
  }
}

TEST_F(OptionsTest, CloseAndTheRightButtonStoreNothingWhileApplyStoresEveryTab) {
  UseSection(TestSection());
  for (bool rightButton : {false, true}) {
    SCOPED_TRACE(rightButton ? "right button" : "Close");
    OptionsGump* w = Open();
    ClickAt(w, 75, 108);
    ASSERT_EQ(RowOf<CheckboxOptionItem>(w, u"AlwaysRun")->value, 1);
    if (rightButton) {
      h.RPress(w->x + 300, w->y + 200);
      h.RRelease(w->x + 300, w->y + 200);
    } else {
      ClickAt(w, 170, 410);
    }
    EXPECT_EQ(CGumpManager::Head(), nullptr);
    EXPECT_FALSE(Config().alwaysRun);
  }
  OptionsGump* w = Open();
  EXPECT_EQ(RowOf<CheckboxOptionItem>(w, u"AlwaysRun")->value, 0) << "a new window shows the stored values";
  ClickAt(w, 75, 108);
  ClickAt(w, 30, 177 + 30);
  ClickAt(w, 75, 108);  // Desolation, on tab 2
  ClickAt(w, 264, 410);  // Apply
  EXPECT_TRUE(Config().alwaysRun);
  EXPECT_FALSE(Config().desolation);
  EXPECT_EQ(CGumpManager::Head(), w) << "Apply leaves the window open";
  ClickAt(w, 460, 410);  // OK
  EXPECT_EQ(CGumpManager::Head(), nullptr);
}

TEST_F(OptionsTest, DefaultsResetOnlyTheCurrentTabAndRepaintOnlyWhenAValueChanged) {
  UseSection(TestSection());
  Config().alwaysRun = true;
  Config().desolation = false;
  OptionsGump* w = Open();
  ClickAt(w, 30, 177 + 30);
  w->RestoreDefaults();
  EXPECT_EQ(w->redrawNeeded, 1);
  EXPECT_EQ(RowOf<CheckboxOptionItem>(w, u"Desolation")->value, 1);
  EXPECT_EQ(RowOf<CheckboxOptionItem>(w, u"AlwaysRun")->value, 1) << "another tab keeps its value";
  w->RestoreDefaults();
  EXPECT_EQ(w->redrawNeeded, 0) << "rows that hold their defaults ask for no repaint";
  EXPECT_FALSE(Config().desolation) << "nothing is stored before Apply";
}

TEST_F(OptionsTest, WithoutASectionTheWindowOpensWithNoRowsAndWithoutScrollArtNoScrollBar) {
  UseSection({});
  gumptest::ClearArtStore();
  OptionsGump* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->rows.empty());
  EXPECT_EQ(w->scrollBar, nullptr);
  EXPECT_EQ(w->width, 555);
}

}  // namespace

namespace {

// A colour row's swatch opens the window's one hue picker; its answer becomes the row's value (a
// colour row takes the hue's colour 16, a hue row the number), a cancel changes nothing.
TEST_F(OptionsTest, AColourRowTakesTheHuePickersAnswerAndACancelKeepsItsValue) {
  UseSection(TestSection());
  gumptest::Harness::SolidArt(2310, 240, 170, 0x1234);
  OptionsGump* w = Open();
  auto* tint = RowOf<ColorOptionItem>(w, u"ChatColorText");
  auto* friendRow = RowOf<ColorOptionItem>(w, u"HighlightColorFriend");
  ClickAt(w, 75, 330);
  ASSERT_NE(w->huePicker, nullptr);
  auto* picker = static_cast<CHueGump*>(w->huePicker);
  EXPECT_EQ(CGumpManager::Head(), picker);
  EXPECT_EQ(picker->x, 100);
  ClickAt(w, 75, 342);
  EXPECT_EQ(w->huePicker, picker) << "a second row keeps the one picker";
  EXPECT_EQ(w->pendingColourRow, tint);
  picker->hue = 500;
  delete picker;  // its OK button
  EXPECT_EQ(tint->value, gumpsvc::HueColour(500, 16));
  EXPECT_EQ(w->huePicker, nullptr);
  ClickAt(w, 75, 342);
  picker = static_cast<CHueGump*>(w->huePicker);
  ASSERT_NE(picker, nullptr);
  const int32_t before = friendRow->value;
  h.RPress(picker->x + 5, picker->y + 5);
  h.RRelease(picker->x + 5, picker->y + 5);
  EXPECT_EQ(w->huePicker, nullptr);
  EXPECT_EQ(friendRow->value, before) << "a cancelled picker changes nothing";
  ClickAt(w, 75, 342);
  delete w;
  EXPECT_EQ(CGumpManager::Head(), nullptr) << "the window closes its picker";
}

}  // namespace
