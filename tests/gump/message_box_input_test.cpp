// Message boxes and text input controls: the modal box taking every click and the focus and giving
// the focus back; editing keys, caret, filters, number entry, masking and double clicks.
#include <gtest/gtest.h>

#include <string>

#include "gump/button_gump.h"
#include "gump/input_control_gump.h"
#include "gump/waiting_gump.h"
#include "gump_harness.h"

namespace {

using gumptest::GumpTest;
using gumptest::Harness;

// A form with fields; Tab moves the focus to the next field, Enter and Escape are counted.
struct Form : CGump {
  // The form's corner is at screen (50, 50), so a field added at (10, 10) begins at (60, 60),
  // which the click positions in the tests rely on.
  Form() : CGump(50, 50, nullptr, nullptr, 1, 400, 200) { AddGump(nullptr); }
  void HandleTab() override {
    ++tabs;
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (CGumpManager::Focus() == fields[i]) {
        CGumpManager::SetFocus(fields[(i + 1) % fields.size()]);
        // Returning is needed because the focus has just changed: the loop would find it on the
        // next field and pass it on again, and with two fields a Tab from the first would end
        // where it began.
        return;
      }
  }
  void HandleAccept() override { ++accepts; }
  void HandleCancel() override { ++cancels; }
  void HandleChildNotify(CGump*) override { ++notifies; }
  void HandleChildActivate(CGump*) override { ++activates; }
  void HandleChildSelect(CGump*) override { ++selects; }
  // The tests use kind 0 for plain text, 1 for a number and 2 for a choice field. The maximum
  // counts characters in a text but is the largest value of a number. The order of adding is the
  // Tab order.
  CInputControlGump* AddField(int x, int y, int kind, int maximum, int width = 120) {
    auto* f = new CInputControlGump(x, y, this, CInputControlGump::Size{width, 16}, kind, maximum, 1, 902, true, false,
                                    false);
    f->AddGump(this);
    fields.push_back(f);
    return f;
  }
  std::vector<CInputControlGump*> fields;
  int tabs = 0, accepts = 0, cancels = 0, notifies = 0, activates = 0, selects = 0;
};

class MessageBoxTest : public GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    Harness::SolidArt(2600, 8, 8, 0x4210);
    for (int i = 1; i < 9; ++i) Harness::SolidArt(2600 + i, 8, 8, 0x4210);
    for (int id = 1150; id <= 1155; ++id) Harness::SolidArt(id, 20, 10, 0x7FFF);
  }
};

TEST_F(MessageBoxTest, TheBoxIsModalHoldsTheFocusAndEnterClosesItLikeItsButton) {
  Form& form = *new Form;  // owned by the gump list
  CInputControlGump* field = form.AddField(10, 10, 0, 50);
  CGumpManager::SetFocus(field);
  form.visible = 0;  // the caller hides the owner
  // The two flags at the end ask for the large box and for logging out when the box closes.
  CWaitingGump* box = CGumpManager::ShowMessageBox("Hello there", &form, false, false);
  EXPECT_EQ(CGumpManager::Modal(), box);
  EXPECT_EQ(CGumpManager::Focus(), box);
  EXPECT_EQ(box->x, 320 - box->width / 2);
  EXPECT_EQ(CGumpManager::GetGumpAt(5, 5), nullptr);
  Harness::Key(13);
  EXPECT_EQ(CGumpManager::Modal(), nullptr);
  EXPECT_EQ(CGumpManager::Head(), &form);
  // Closing the box makes the owner visible again, although the caller hid it and not the box.
  EXPECT_EQ(form.visible, 1);
  EXPECT_EQ(CGumpManager::Focus(), field);  // the field gets the focus back
}

TEST_F(MessageBoxTest, TheButtonClosesTheBoxAndTheLogOutFlagLogsOut) {
  CWaitingGump* box = CGumpManager::ShowMessageBox("Bye", nullptr, false, true);
  // Asking the button for its place on the screen keeps the click right wherever the layout puts
  // it.
  const ScreenRect b = box->button->ScreenRectOf();
  h.Click(b.left + 2, b.top + 2);
  EXPECT_EQ(h.logouts, 1);
  EXPECT_EQ(CGumpManager::Head(), nullptr);
}

TEST_F(MessageBoxTest, FocusIsNotGivenBackToAGumpThatDiedMeanwhile) {
  auto* form = new Form;
  CInputControlGump* field = form->AddField(10, 10, 0, 50);
  CGumpManager::SetFocus(field);
  CWaitingGump* box = CGumpManager::ShowMessageBox("x", nullptr, false, false);
  // The order of the two deletes is the point: the form and its field must be gone while the box
  // still has a focus to give back. A stale pointer kept there would become the focus.
  delete form;
  delete box;
  EXPECT_EQ(CGumpManager::Focus(), nullptr);
}

TEST_F(MessageBoxTest, LongTextIsCutToTheBuffer) {
  const std::string longText(2000, 'a');
  CWaitingGump* box = CGumpManager::ShowMessageBox(longText.c_str(), nullptr, true, false);
  // With its ending zero the cut text takes 512 bytes in either form: 512 characters of one byte
  // here, 256 units of two bytes below.
  EXPECT_EQ(std::string(box->Text()).size(), 511u);
  const std::u16string wide(900, u'b');
  CWaitingGump* wideBox = CGumpManager::ShowMessageBox(wide.c_str(), nullptr, false, false);
  EXPECT_EQ(std::u16string(wideBox->Text16()).size(), 255u);
}

TEST_F(MessageBoxTest, ASmallBoxIsDraggedALargeOneTakesEveryClickAndStays) {
  CWaitingGump* small = CGumpManager::ShowMessageBox("s", nullptr, false, false);
  const int x0 = small->x;
  h.Move(small->x + 2, small->y + 2);
  h.Press(small->x + 2, small->y + 2);
  // The box is gripped 2 pixels inside its corner, so a pointer 32 pixels right of the old corner
  // carries it 30 pixels.
  h.Move(small->x + 32, small->y + 2);
  h.Tick();
  EXPECT_EQ(small->x, x0 + 30);
  h.Release(0, 0);
  delete small;
  CWaitingGump* large = CGumpManager::ShowMessageBox("l", nullptr, true, false);
  EXPECT_EQ(CGumpManager::GetGumpAt(1, 1), large);
  const int lx = large->x;
  h.Press(1, 1);
  h.Move(100, 100);
  h.Tick();
  EXPECT_EQ(large->x, lx);
}

// A UTF-16 message is laid out in Unicode font 0 with spaces 6 wide and no soft edge, and the
// settings the box found are put back afterwards.
TEST_F(MessageBoxTest, AUnicodeMessageIsLaidOutInFontZeroAndTheSettingsArePutBack) {
  // Neither starting set equals the box's own {0, 6, false}, so settings the box left behind could
  // not pass for restored ones.
  const gumpsvc::UnicodeTextSettings before[] = {{1, 8, true}, {2, 12, false}};
  for (const gumpsvc::UnicodeTextSettings& b : before) {
    SCOPED_TRACE(b.font);
    std::vector<gumpsvc::UnicodeTextSettings> drawnWith;
    // The replacement captures drawnWith by reference, so the saved function must go back before
    // this round of the loop ends.
    const auto drawWrap = gumpsvc::Get().unicodeDrawWrap.function();
    gumpsvc::Get().unicodeDrawWrap = [&](const char16_t*, int, int, int, uint16_t, const DrawTarget&,
                                         const ScreenRect&) {
      drawnWith.push_back(gumptest::UnicodeTextState());
      return 0;
    };
    gumptest::UnicodeTextState() = b;
    CWaitingGump* box = CGumpManager::ShowMessageBox(u"Hello there", nullptr, false, false);
    const gumpsvc::UnicodeTextSettings wanted{0, 6, false};
    EXPECT_EQ(drawnWith, std::vector<gumpsvc::UnicodeTextSettings>{wanted});
    EXPECT_EQ(gumptest::UnicodeTextState(), b);
    gumpsvc::Get().unicodeDrawWrap = drawWrap;
    delete box;
  }
}

class InputTest : public GumpTest {};

TEST_F(InputTest, EditingKeysTable) {
  // Each accepted edit notifies once; refused keys and caret moves do not. "abc", two Lefts and a
  // Delete give 4. For the number, 1 and 0 make 10, the next 1 would make 101 and is refused, and
  // the last 0 makes 100: three notifications from four keys. After nine nines a tenth would pass
  // 2147483647, so it is refused too.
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
      {"typing and backspace", 0, 50, "abc", {8}, "ab", 0, 2, 4},
      {"delete at the caret after Left", 0, 50, "abc", {0xE025, 0xE025, 0xE02E}, "ac", 0, 1, 4},
      {"delete at the end acts as backspace", 0, 50, "abc", {0xE02E}, "ab", 0, 2, 4},
      {"delete at the end of a one-character text", 0, 50, "a", {0xE02E, 0xE02E}, "", 0, 0, 2},
      {"home then insert", 0, 50, "bc", {0xE024, 'a'}, "abc", 0, 1, 3},
      {"the seventeenth character is refused silently", 0, 16, "abcdefghijklmnopq", {}, "abcdefghijklmnop", 0, 16, 16},
      {"up, down and other keys above 255 are ignored", 0, 50, "ab", {0xE026, 0xE028, 0x1234}, "ab", 0, 2, 2},
      {"number 10 refuses 1 (101) and takes 0 (100)", 1, 100, "1010", {}, "", 100, 3, 3},
      {"backspace on a number divides by ten", 1, 100, "100", {8}, "", 10, 2, 4},
      {"a number never passes 32 bits", 1, 0x7FFFFFFF, "99999999999", {}, "", 999999999, 9, 9},
      {"home and arrows do nothing on a choice field", 2, 50, "ab", {0xE024, 0xE025}, "ab", 0, 2, 2},
      {"end on a choice field", 2, 50, "ab", {0xE024, 0xE023}, "ab", 0, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form& form = *new Form;  // owned by the gump list
    CInputControlGump* f = form.AddField(10, 10, c.kind, c.maximum);
    CGumpManager::SetFocus(f);
    Harness::Type(c.typed);
    for (int k : c.keys) Harness::Key(k);
    // A number field is judged by its value, so wantText stays empty in those cases and is not
    // compared.
    if (c.kind != 1) {
      EXPECT_EQ(std::string(f->Text()), c.wantText);
    }
    EXPECT_EQ(f->editor.number, c.wantNumber);
    EXPECT_EQ(f->editor.caret, c.wantCaret);
    EXPECT_EQ(form.notifies, c.wantNotifies);
    // The next case needs an empty gump list and no focus; form and f must not be used after this.
    CGumpManager::ResetForTests();
  }
}

TEST_F(InputTest, CharacterFilters) {
  Form& form = *new Form;  // owned by the gump list
  CInputControlGump* name = form.AddField(10, 10, 0, 50);
  name->editor.nameCharactersOnly = true;
  CGumpManager::SetFocus(name);
  // A refused character does not stop the typing: '@' and ',' are dropped and the 9 after them is
  // still taken. The alphanumeric filter below drops the space and '-' as well.
  Harness::Type("Al-b.o 'x@,9");
  EXPECT_EQ(std::string(name->Text()), "Al-b.o 'x9");
  CInputControlGump* alnum = form.AddField(10, 40, 0, 50);
  alnum->editor.alphanumericOnly = true;
  CGumpManager::SetFocus(alnum);
  Harness::Type("a b-1");
  EXPECT_EQ(std::string(alnum->Text()), "ab1");
}

TEST_F(InputTest, ServerMaximumIsClampedToTheBuffer) {
  Form& form = *new Form;  // owned by the gump list
  // The width of 4000 leaves room to spare, as 300 characters of 6 pixels take 1800, so the
  // maximum alone stops the typing.
  CInputControlGump* f = form.AddField(10, 10, 0, 1 << 30, 4000);
  EXPECT_EQ(f->editor.maximum, 183);
  CGumpManager::SetFocus(f);
  Harness::Type(std::string(300, 'z'));
  EXPECT_EQ(std::string(f->Text()).size(), 183u);
}

TEST_F(InputTest, NoScrollRefusesWhatWouldNotFitAndScrollingKeepsTheCaretInView) {
  Form& form = *new Form;  // owned by the gump list
  // 60 pixels: the text and "_" must stay under 54, so seven 6-pixel characters fit.
  CInputControlGump* fixed = form.AddField(10, 10, 0, 50, 60);
  fixed->editor.noScroll = true;
  CGumpManager::SetFocus(fixed);
  Harness::Type("abcdefghijk");
  // Seven characters and the "_" take 8 * 6 = 48 pixels; an eighth would make 54, which is no
  // longer under the limit.
  EXPECT_EQ(std::string(fixed->Text()), "abcdefg");
  CInputControlGump* scrolling = form.AddField(10, 40, 0, 50, 60);
  CGumpManager::SetFocus(scrolling);
  Harness::Type("abcdefghijklmnop");
  EXPECT_GT(scrolling->editor.firstVisible, 0);
  // The caret is at 16 and may stand at most 48 pixels, or eight characters, past the first
  // visible one, so the field has scrolled by at least 8.
  EXPECT_LE((scrolling->editor.caret - scrolling->editor.firstVisible) * gumptest::kBuiltinGlyphWidth, 60 - 12);
  Harness::Key(0xE024);
  EXPECT_EQ(scrolling->editor.firstVisible, 0);
}

TEST_F(InputTest, MaskedTextShowsStarsOnly) {
  Form& form = *new Form;  // owned by the gump list
  CInputControlGump* pw = form.AddField(0, 0, 0, 50);
  pw->masked = 1;
  CGumpManager::SetFocus(pw);
  Harness::Type("secret");
  // The built-in font draws '*' like any glyph; the text stays, the picture is of six boxes.
  EXPECT_EQ(std::string(pw->Text()), "secret");
  // The pixels are counted before the backspace, since that key changes the picture, and the
  // bitmap is asked for again afterwards. Five stars light fewer pixels than six.
  const FrameBitmap* b = pw->CurrentBitmap();
  int lit = 0;
  for (int i = 0; i < b->width * b->height; ++i) lit += b->pixels[i] != 0;
  Harness::Key(8);
  const FrameBitmap* b2 = pw->CurrentBitmap();
  int lit2 = 0;
  for (int i = 0; i < b2->width * b2->height; ++i) lit2 += b2->pixels[i] != 0;
  EXPECT_LT(lit2, lit);
}

TEST_F(InputTest, ClicksPlaceTheCaretAndTwoQuickClicksActivate) {
  Form& form = *new Form;  // owned by the gump list
  CInputControlGump* f = form.AddField(10, 10, 0, 50);
  CGumpManager::SetFocus(f);
  Harness::Type("hello");
  // The focus is dropped first so that the click itself has to bring it back.
  CGumpManager::ReleaseFocus();
  // Screen (50 + 10 + 13, 65): 12 pixels into the field after the pointer offset: two characters.
  h.Click(50 + 10 + 13, 65);
  EXPECT_EQ(CGumpManager::Focus(), f);
  EXPECT_EQ(f->editor.caret, 2);
  EXPECT_EQ(form.selects, 1);
  h.now += 100;
  h.Click(50 + 10 + 13, 65);
  EXPECT_EQ(form.activates, 1);
  // A press held past the double-click time gives nothing on its release.
  h.now += 1000;
  // The clock has moved on by 1000, so the last click is too old to pair with the next press. The
  // 600 of the later tick then passes with the button held down.
  h.Tick();
  h.Press(50 + 10 + 13, 65);
  h.Tick(600);
  h.Release(50 + 10 + 13, 65);
  EXPECT_EQ(form.activates, 1);
  EXPECT_EQ(MouseManager::Capture(), nullptr);
}

TEST_F(InputTest, TabMovesTheFocusAndEnterAndEscapeReachTheOwner) {
  Form& form = *new Form;  // owned by the gump list
  CInputControlGump* a = form.AddField(10, 10, 0, 50);
  CInputControlGump* b = form.AddField(10, 40, 0, 50);
  CGumpManager::SetFocus(a);
  // Keys 9, 13 and 27 are Tab, Enter and Escape. They go to the focused field and end in the
  // owner's handlers, so Tab from a runs HandleTab, and Enter and Escape are sent from b.
  Harness::Key(9);
  EXPECT_EQ(CGumpManager::Focus(), b);
  Harness::Key(13);
  Harness::Key(27);
  EXPECT_EQ(form.accepts, 1);
  EXPECT_EQ(form.cancels, 1);
}

TEST_F(InputTest, AReadOnlyFieldIgnoresKeysButTellsOfClicks) {
  Form& form = *new Form;  // owned by the gump list
  CInputControlGump* f = form.AddField(10, 10, 0, 50);
  f->editor.readOnly = true;
  // The read-only flag blocks keys but not SetText, so the text can still be set after it.
  f->SetText("slot");
  CGumpManager::SetFocus(f);
  Harness::Type("x");
  Harness::Key(8);
  EXPECT_EQ(std::string(f->Text()), "slot");
  h.Click(70, 65);
  h.Click(70, 65);
  EXPECT_EQ(form.selects, 2);
  // Both clicks select; the second completes a double click and also activates.
  EXPECT_EQ(form.activates, 1);
}

TEST_F(InputTest, PickAPlayerFieldAsksForATargetAndTakesOnlyMobiles) {
  Form& form = *new Form;  // owned by the gump list
  CInputControlGump* f = form.AddField(10, 10, 0, 50);
  f->pickAPlayer = 1;
  int begun = 0;
  gumpsvc::Get().beginPickPlayer = [&begun] { ++begun; };
  h.Click(70, 65);
  h.Click(70, 65);
  EXPECT_EQ(begun, 1);
  EXPECT_EQ(h.systemMessages.back(), "Select a player.");
  // A target that is not a mobile leaves the text empty, and the single packet counted at the end
  // shows that nothing was sent for it.
  OnPickPlayerTarget(0x1234, false);
  EXPECT_EQ(h.systemMessages.back(), "Not a mobile.");
  EXPECT_EQ(std::string(f->Text()), "");
  h.Click(70, 65);
  h.now += 50;
  h.Click(70, 65);
  OnPickPlayerTarget(0x00ABCDEF, true);
  EXPECT_EQ(std::string(f->Text()), "(mobile)");
  EXPECT_EQ(f->editor.number, 0x00ABCDEF);
  ASSERT_EQ(h.packets.size(), 1u);
  // One byte of packet id, two for the whole length and four for the mobile's number make the 7
  // that the length holds; the number goes highest byte first.
  EXPECT_EQ(h.packets[0], (std::vector<uint8_t>{0x98, 0, 7, 0x00, 0xAB, 0xCD, 0xEF}));
}

TEST_F(InputTest, UnicodeFieldTypesWideCharacters) {
  Form& form = *new Form;  // owned by the gump list
  auto* u = new CUnicodeInputControlGump(10, 10, &form, CInputControlGump::Size{120, 16}, 0, 500, 1, 902, true, false,
                                         false);
  u->AddGump(&form);
  // The 16-bit field has its own limit, 181 characters, where the 8-bit one stops at 183.
  EXPECT_EQ(u->editor.maximum, 181);
  CGumpManager::SetFocus(u);
  // A key above 255 is a character here, while the 8-bit field ignores such a key.
  Harness::Key(0x4E2D);
  Harness::Key('a');
  Harness::Key(8);
  EXPECT_EQ(std::u16string(u->Text()), u"\u4E2D");
  // Two typed characters and the backspace that removes the 'a' make three notifications.
  EXPECT_EQ(form.notifies, 3);
}

}  // namespace
