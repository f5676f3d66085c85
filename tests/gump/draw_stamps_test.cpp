// The draw stamps of the framework's own controls, checked against real drawing: every step a
// player (or the program) takes that changes a window's picture (a hover, a press, a drag of a
// thumb, a typed character, a scroll, a flash, a move) changes the stamp of the top-level window
// that holds the control; and a window left alone keeps its stamp over ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/button_gump.h"
#include "gump/chat_scroll_bar.h"
#include "gump/draw_stamp.h"
#include "gump/html_box.h"
#include "gump/html_yes_no_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "gump/yes_no_gump.h"
#include "tests/gump/draw_stamp_check.h"
#include "tests/gump/text_controls_fixture.h"

namespace {

using gumptest::ExpectStampFollowsPicture;
using gumptest::Harness;
using gumptest::StampStep;

// Each state of a button has its own art id, and SetUp gives each id its own colour. A change of
// state therefore always changes pixels, which the stamp can be compared with.
constexpr int kUp = 100, kDown = 101, kHover = 102, kFlash = 103;
constexpr int kThumbArt = 110, kThumbHoverArt = 111;

// A gump that cannot give a stamp is reported here as a failed expectation, but the test runs on
// and the value returned then means nothing.
uint64_t StampOf(CGump& g) {
  DrawStamp s;
  EXPECT_TRUE(g.AddDrawStamp(s));
  return s.Value();
}

class DrawStampsTest : public texttest::TextControlsTest {
 protected:
  // The base set-up runs first, so that the art and service hooks below are laid over the finished
  // fixture and not replaced by it.
  void SetUp() override {
    TextControlsTest::SetUp();
    // The four button arts share one size, 20 x 10, and differ only in colour, so swapping one for
    // another changes the picture without changing the area the pointer can hit.
    Harness::SolidArt(kUp, 20, 10, 0x001F);
    Harness::SolidArt(kDown, 20, 10, 0x03E0);
    Harness::SolidArt(kHover, 20, 10, 0x7C00);
    Harness::SolidArt(kFlash, 20, 10, 0x7FFF);
    Harness::SolidArt(kThumbArt, 15, 15, 0x1234);
    Harness::SolidArt(kThumbHoverArt, 15, 15, 0x4321);
    // The scroll bar's arrows, pressed arrows, thumb and track, each its own colour.
    const uint16_t scrollColours[] = {0x0C63, 0x18C6, 0x2529, 0x318C, 0x3DEF, 0, 0x4A52};
    // The index doubles as the art id offset: entry 0 goes to art 250 and entry 6 to art 256.
    // Entry 5 is 0 and is skipped, so art 255 is not put in here.
    for (int i = 0; i < 7; ++i)
      if (scrollColours[i]) Harness::SolidArt(250 + i, 15, 15, scrollColours[i]);
    for (int i = 0; i < 9; ++i) Harness::SolidArt(3500 + i, 4, 4, 0x0842);
    for (int i = 0; i < 19; ++i) Harness::SolidArt(CHTMLYesNoGump::kOuterFrameArt + i, 8, 8, 0x2108);
    Harness::SolidArt(CYesNoGump::kBackgroundArt, 180, 110, 0x2945);
    const uint16_t yesNoColours[] = {0x001F, 0x03E0, 0x7C00, 0x0318, 0x6300, 0x6018};
    // This relies on the six button arts having consecutive ids from kNoUp. The first gets 0x001F
    // and the sixth, kNoUp + 5, gets 0x6018. Their 40 x 20 size is what the click points in the
    // box tests count on.
    for (int i = 0; i < 6; ++i) Harness::SolidArt(CYesNoGump::kNoUp + i, 40, 20, yesNoColours[i]);
    shift = false;
    // The hook captures the fixture and reads the flag at each call, so a step can hold Shift for
    // a single key by setting the flag before it and clearing it after.
    gumpsvc::Get().keyDown = [this](int vk) { return vk == 0x10 && shift; };
    gumpsvc::Get().targetingActive = [] { return false; };
  }
  // Pointer moves and presses as the player makes them, each seen at the next update.
  void MoveTo(int x, int y) {
    // Moving only records the position. The hover changes when the managers run their update, so
    // without the tick a step would compare the picture from before the move.
    h.Move(x, y);
    h.Tick();
  }
  // The pointer settles on the target with a tick of its own before the button goes down. No tick
  // follows the press, so a step sees the state right after it, before any held-button update has
  // run.
  void PressAt(int x, int y) {
    MoveTo(x, y);
    h.Press(x, y);
  }
  void ReleaseAt(int x, int y) {
    // The tick comes after the release, so that whatever the gumps do in the next update is
    // already part of the step being compared.
    h.Release(x, y);
    h.Tick();
  }
  // A window left alone keeps its stamp over a few updates.
  void ExpectStillOverTicks(CGump& g) {
    // The starting stamp is taken after all the steps, so it covers whatever state they left
    // behind, a hidden gump included.
    const uint64_t before = StampOf(g);
    for (int i = 0; i < 3; ++i) h.Tick();
    EXPECT_EQ(StampOf(g), before) << "a window nobody touched changed its stamp";
  }
  // GumpToScreenCoords rewrites its arguments in place. Since x and y are by-value parameters, the
  // caller's numbers stay as they are and the converted copies are returned. For a gump whose
  // corner is at (110, 110), the point (5, 5) comes back as (115, 115).
  static std::pair<int, int> OnScreen(CGump* g, int x, int y) {
    g->GumpToScreenCoords(x, y);
    return {x, y};
  }

  bool shift = false;
};

// A push button of a plain window at (100, 100): the button covers screen (110, 110) .. (130, 120).
TEST_F(DrawStampsTest, AButtonsHoverPressDisabledAndFlashShowInItsWindowsStamp) {
  CGump* window = gumptest::NewWindow(100, 100, 200, 100, 0x0421);
  auto* b = new CButtonGump(10, 10, window, CButtonGump::kPush, 0, nullptr, kUp, kDown);
  b->hoverArt = kHover;
  b->flashArt = kFlash;
  b->AddGump(window);
  // The steps build on each other, so their order matters: the press on the disabled button is
  // only let go in the step after it. The point (250, 180) is off the button but still inside the
  // window, which spans (100, 100) to (300, 200).
  ExpectStampFollowsPicture(
      *window, {
                   {"the pointer over the button", [&] { MoveTo(115, 115); }},
                   {"and away", [&] { MoveTo(250, 180); }},
                   {"pressed", [&] { PressAt(115, 115); }},
                   {"released", [&] { ReleaseAt(115, 115); }},
                   {"the pointer leaves", [&] { MoveTo(250, 180); }},
                   {"disabled: greyed", [&] { b->disabled = 1; }},
                   {"a disabled button ignores the hover", [&] { MoveTo(115, 115); }},
                   {"a disabled button ignores the press", [&] { PressAt(115, 115); }},
                   {"released and enabled", [&] { ReleaseAt(115, 115), MoveTo(250, 180), b->disabled = 0; }},
                   {"the flash comes in its updates",
                    [&] {
                      // Calling the button's own Update moves its flash on without advancing the
                      // clock or the mouse. The bound is inclusive, so a period of 10 would make
                      // 11 calls.
                      for (int i = 0; i <= b->flashPeriod; ++i) b->Update();
                    }},
                   {"and goes", [&] { b->Update(), b->Update(); }},
                   {"the button moved in its window", [&] { b->x += 7; }},
                   {"the window moved", [&] { window->MoveGump(13, 5); }},
                   {"hidden", [&] { b->visible = 0; }},
                   {"shown", [&] { b->visible = 1; }},
               });
  // The button still has its flash art at this point, so the stamps match only if these few
  // updates do not bring on another flash.
  ExpectStillOverTicks(*window);
}

// The toggle and the auto-repeat modes keep their down art between presses or while held.
TEST_F(DrawStampsTest, ToggleAndRepeatButtonsStampTheirFrame) {
  CGump* window = gumptest::NewWindow(100, 100, 200, 100, 0x0421);
  auto* toggle = new CButtonGump(10, 10, window, CButtonGump::kToggle, 0, nullptr, kUp, kDown);
  toggle->AddGump(window);
  // At y = 40 this button covers screen (110, 140) to (130, 150), clear of the toggle above it, so
  // (115, 115) and (115, 145) each reach just one of the two.
  auto* repeat = new CButtonGump(10, 40, window, CButtonGump::kAutoRepeat, 0, nullptr, kUp, kDown);
  repeat->AddGump(window);
  // A click is one step here, so the picture is compared only after the release, when the toggle
  // has settled. The last two steps switch it on again first, because disabling must grey the down
  // art and not the up art.
  ExpectStampFollowsPicture(*window, {
                                         {"the toggle clicked on", [&] { PressAt(115, 115), ReleaseAt(115, 115); }},
                                         {"and off", [&] { PressAt(115, 115), ReleaseAt(115, 115); }},
                                         {"the repeat button held", [&] { PressAt(115, 145); }},
                                         {"held over ticks", [&] { h.Tick(), h.Tick(); }},
                                         {"let go", [&] { ReleaseAt(115, 145); }},
                                         {"the toggle on", [&] { PressAt(115, 115), ReleaseAt(115, 115); }},
                                         {"and disabled: its down art greyed", [&] { toggle->disabled = 1; }},
                                     });
}

// A derived button draws its own way until it answers for itself.
TEST_F(DrawStampsTest, AClassDerivedFromAControlCannotTell) {
  // Only the constructors are inherited and nothing is overridden, so the type itself is the sole
  // difference from a plain button. A new class derived from a control has to supply its own
  // AddDrawStamp before windows holding it can be stamped.
  struct OwnButton : CButtonGump {
    using CButtonGump::CButtonGump;
  };
  struct OwnThumb : CThumbGump {
    using CThumbGump::CThumbGump;
  };
  CGump* window = gumptest::NewWindow(100, 100, 200, 100, 0x0421);
  (new OwnButton(10, 10, window, CButtonGump::kPush, 0, nullptr, kUp, kDown))->AddGump(window);
  // The same stamp object serves both windows. Only the returned answer is checked, so anything
  // the first call left in it does no harm.
  DrawStamp s;
  EXPECT_FALSE(window->AddDrawStamp(s)) << "a window cannot tell when one of its children cannot";
  // The thumb gets a window of its own. Beside the button, the refusal could come from the button
  // alone and would prove nothing about the thumb.
  CGump* other = gumptest::NewWindow(300, 100, 100, 100, 0x0421);
  (new OwnThumb(0, 0, true, 90, other, kThumbArt))->AddGump(other);
  EXPECT_FALSE(other->AddDrawStamp(s));
}

// A vertical thumb at (10, 21) of a window at (100, 100), on a track down to 200.
TEST_F(DrawStampsTest, AThumbsHoverAndDragShowInItsWindowsStamp) {
  CGump* window = gumptest::NewWindow(100, 100, 200, 250, 0x0421);
  // With 15 x 15 art the thumb covers screen (110, 121) to (125, 136), so the pointer at (115,
  // 125) is on it, 5 across and 4 down from its corner.
  auto* thumb = new CThumbGump(10, 21, true, 200, window, kThumbArt);
  thumb->hoverArt = kThumbHoverArt;
  thumb->AddGump(window);
  // The drag goes from y = 125 to y = 160, 35 pixels down. The point (280, 300) is then off the
  // thumb but still within the window, which ends at (300, 350).
  ExpectStampFollowsPicture(*window, {
                                         {"the pointer over the thumb", [&] { MoveTo(115, 125); }},
                                         {"pressed", [&] { PressAt(115, 125); }},
                                         {"dragged down", [&] { MoveTo(115, 160); }},
                                         {"released", [&] { ReleaseAt(115, 160); }},
                                         {"the pointer leaves", [&] { MoveTo(280, 300); }},
                                         {"placed by its owner", [&] { thumb->SetPosition(90, 100); }},
                                         {"fitted to a text", [&] { thumb->FitToText(10, 100); }},
                                         {"hidden", [&] { thumb->visible = 0; }},
                                     });
  ExpectStillOverTicks(*window);
}

// The box's "yes" button at (100, 75) and "no" at (37, 75), both 40 x 20.
TEST_F(DrawStampsTest, AYesNoBoxsButtonsAndItsDragShowInItsStamp) {
  CYesNoGump* box = ShowYesNoBox("Leave the world?", nullptr, nullptr, nullptr);
  // The conversion is made anew at each call, so it follows the box wherever it is. The offsets
  // (110, 80) and (47, 80) both lie 10 across and 5 down inside their buttons.
  auto at = [box](int x, int y) { return OnScreen(box, x, y); };
  // Releasing on "no" must leave the box alive, since the later steps still drag and hide it.
  ExpectStampFollowsPicture(*box, {
                                      {"the pointer over yes", [&] { MoveTo(at(110, 80).first, at(110, 80).second); }},
                                      {"over no", [&] { MoveTo(at(47, 80).first, at(47, 80).second); }},
                                      {"no pressed", [&] { PressAt(at(47, 80).first, at(47, 80).second); }},
                                      {"no released", [&] { ReleaseAt(at(47, 80).first, at(47, 80).second); }},
                                      {"the pointer on the question", [&] { MoveTo(at(60, 40).first, at(60, 40).second); }},
                                      {"the box dragged by its question",
                                       [&] {
                                         // The grab point is fixed once, before the press. Asking
                                         // for it again in mid-drag would give a point that had
                                         // moved along with the box.
                                         const auto [px, py] = at(60, 40);
                                         PressAt(px, py);
                                         MoveTo(px + 30, py + 12);
                                         ReleaseAt(px + 30, py + 12);
                                       }},
                                      {"hidden", [&] { box->visible = 0; }},
                                  });
  ExpectStillOverTicks(*box);
  delete box;
}

// The text has to be longer than the boxes can show. With one that fits there would be nothing to
// scroll, and the scroll steps would not change the picture.
constexpr char16_t kLongText[] =
    u"one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
    u"seventeen eighteen nineteen twenty twenty-one twenty-two twenty-three twenty-four twenty-five "
    u"twenty-six twenty-seven twenty-eight twenty-nine thirty thirty-one thirty-two thirty-three "
    u"thirty-four thirty-five thirty-six thirty-seven thirty-eight thirty-nine forty";

// The HTML question: its box scrolls under the down arrow of its scroll bar.
TEST_F(DrawStampsTest, AnHtmlYesNoBoxsButtonsAndScrollShowInItsStamp) {
  CHTMLYesNoGump* q = ShowHTMLYesNoBox(kLongText, nullptr, nullptr, nullptr);
  ChatScrollBar* bar = q->box->ScrollBar();
  // A fatal check, because the lines below read the bar's arrow through this pointer.
  ASSERT_NE(bar, nullptr);
  // These points are computed once, ahead of the steps, and stay right because the question moves
  // only in the last step.
  const std::pair<int, int> yesAt = OnScreen(q->yesButton, 5, 5);
  // The pair is unpacked into plain ints because the lambdas below capture them, and before C++20
  // a lambda cannot capture a structured binding.
  const int yesX = yesAt.first, yesY = yesAt.second;
  const std::pair<int, int> downAt = OnScreen(bar->down, 5, 5);
  const int downX = downAt.first, downY = downAt.second;
  // The arrow step comes before the scroll by the owner, so that there is a scrolled position to
  // leave. Highlighting sets a plain field, so the step calls Redraw itself.
  ExpectStampFollowsPicture(*q, {
                                    {"the pointer over yes", [&] { MoveTo(yesX, yesY); }},
                                    {"yes pressed", [&] { PressAt(yesX, yesY); }},
                                    {"yes released", [&] { ReleaseAt(yesX, yesY); }},
                                    {"the down arrow held", [&] { PressAt(downX, downY); }},
                                    {"and let go", [&] { ReleaseAt(downX, downY); }},
                                    {"the question scrolled by its owner", [&] { q->box->ScrollToFraction(0, 1); }},
                                    {"the question highlighted", [&] { q->box->highlighted = 1, q->box->Redraw(); }},
                                    {"the box moved", [&] { q->MoveGump(-20, 10); }},
                                });
  ExpectStillOverTicks(*q);
  delete q;
}

// An editable framed box with its scroll bar, top-level at (40, 30), 200 x 120.
TEST_F(DrawStampsTest, AnHtmlBoxsTextCaretSelectionAndScrollShowInItsStamp) {
  // With no parent the box is its own top-level window, so the stamp is asked of the box directly.
  auto* box = new HTMLBox(nullptr, 1, 0, false, true);
  box->SetText(u"type here", 0x7FFF);
  box->SetRect(40, 30, 200, 120);
  ChatScrollBar* bar = box->ScrollBar();
  ASSERT_NE(bar, nullptr);
  // With the box at (40, 30), this point is (60, 45) on the screen. Only the first step uses it,
  // before the box is resized or moved.
  const std::pair<int, int> textAt = OnScreen(box, 20, 15);
  const int textX = textAt.first, textY = textAt.second;
  // The click must come first: typed keys go to the focused gump and are dropped when there is
  // none. Near the end, putting the bar on page 2 hides it while the box shows another page, and
  // turning the box to page 2 brings it back.
  ExpectStampFollowsPicture(
      *box, {
                {"a click in the text: the placeholder goes, the caret comes",
                 [&] { PressAt(textX, textY), ReleaseAt(textX, textY); }},
                {"typed text", [&] { Harness::Type("hello world"); }},
                {"the caret moved", [&] { Harness::Key(0xE025); }},
                {"a selection", [&] { shift = true, Harness::Key(0xE024), shift = false; }},
                {"the selection typed over", [&] { Harness::Type("X"); }},
                {"a text that does not fit", [&] { box->SetText(kLongText, 0x7FFF); }},
                {"scrolled a line by the down arrow",
                 [&] {
                   // The arrow is looked up inside the step, where the bar already reflects the
                   // long text set just before.
                   const auto [dx, dy] = OnScreen(bar->down, 5, 5);
                   PressAt(dx, dy), ReleaseAt(dx, dy);
                 }},
                {"scrolled by the thumb",
                 [&] {
                   // The thumb's place depends on the scrolling done so far, so it is read here
                   // and not at the start, and only once, since the thumb moves during the drag.
                   const auto [tx, ty] = OnScreen(bar->thumb, 5, 5);
                   PressAt(tx, ty), MoveTo(tx, ty + 40), ReleaseAt(tx, ty + 40);
                 }},
                {"the text colour", [&] { box->SetText(kLongText, 0x03E0); }},
                {"highlighted", [&] { box->highlighted = 1, box->Redraw(); }},
                {"resized", [&] { box->SetRect(40, 30, 240, 140); }},
                {"moved", [&] { box->MoveGump(10, 0); }},
                {"the scroll bar on another page", [&] { bar->page = 2; }},
                {"that page shown", [&] { box->page = 2; }},
            });
  ExpectStillOverTicks(*box);
}

// A top-level scroll bar at (300, 50), 150 high: the arrows show their pressed art while held, a
// press on the track works the arrow on the thumb's side, the thumb follows its owner.
TEST_F(DrawStampsTest, AScrollBarsArrowsTrackAndThumbShowInItsStamp) {
  auto* bar = new ChatScrollBar(nullptr);
  bar->SetRect(300, 50, 150);
  // The points are taken after SetRect, which places the bar; earlier they would not match where
  // the arrows end up.
  const std::pair<int, int> upAt = OnScreen(bar->up, 5, 5);
  const int upX = upAt.first, upY = upAt.second;
  const std::pair<int, int> downAt = OnScreen(bar->down, 5, 5);
  const int downX = downAt.first, downY = downAt.second;
  // With the bar at (300, 50) this is screen (305, 170), on the track below the thumb.
  const std::pair<int, int> trackAt = OnScreen(bar, 5, 120);
  const int trackX = trackAt.first, trackY = trackAt.second;
  // Holding is split into two steps, so the picture is compared both right after the press and
  // after two more updates. The thumb is placed down the track before the drag, because at the top
  // it would have no room to go up.
  ExpectStampFollowsPicture(*bar, {
                                      {"the up arrow held", [&] { PressAt(upX, upY); }},
                                      {"held over ticks", [&] { h.Tick(), h.Tick(); }},
                                      {"let go", [&] { ReleaseAt(upX, upY); }},
                                      {"the down arrow held", [&] { PressAt(downX, downY); }},
                                      {"let go", [&] { ReleaseAt(downX, downY); }},
                                      {"the track held below the thumb", [&] { PressAt(trackX, trackY); }},
                                      {"let go", [&] { ReleaseAt(trackX, trackY); }},
                                      {"the thumb placed", [&] { bar->SetThumbPos(60, 100); }},
                                      {"the thumb dragged",
                                       [&] {
                                         // The thumb is pulled 30 pixels up from where SetThumbPos
                                         // left it, the opposite way to the drags in the other
                                         // tests.
                                         const auto [tx, ty] = OnScreen(bar->thumb, 5, 5);
                                         PressAt(tx, ty), MoveTo(tx, ty - 30), ReleaseAt(tx, ty - 30);
                                       }},
                                      {"made longer", [&] { bar->SetRect(300, 50, 200); }},
                                      {"moved", [&] { bar->SetRect(320, 40, 200); }},
                                  });
  ExpectStillOverTicks(*bar);
}

}  // namespace
