/*
 * Keeps at most one registered page box, with the rectangle the next one will open at, in a single
 * static state. The menus form a loop: OpenPageMenu shows the main one, and RunPageMenuChoice is
 * the callback of that menu and of the two it opens in turn. A choice ends as a spoken command, an
 * escalation window, a page outcome sent to the server, or a closed box.
 */
#include "social/gm_page_box.h"

#include <string>
#include <vector>

#include "gump/html_box.h"
#include "gump/html_document.h"
#include "gump/popup_menu.h"
#include "net/gm_page_record.h"
#include "net/speech_queue.h"
#include "social/escalate_gump.h"
#include "social/gm_page_menu.h"
#include "windows/item_actions.h"
#include "windows/targeting_state.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

constexpr uint32_t kPageBoxFlags = 0x2002;  // read-only, the small frame
constexpr int32_t kPageColour = 0x7FFF;

// The page box: an HTML box with the page tools' three switches, forgetting itself when it goes.
class PageBox : public HTMLBox {
 public:
  PageBox();
  ~PageBox() override;
  uint32_t number = 0;
};

// The state outlives the boxes, so place and count carry over from one to the next.
struct PageBoxState {
  PageBox* box = nullptr;
  uint32_t made = 0;
  ScreenRect saved{10, 10, 310, 180};  // left, top, right, bottom: 10, 10, 300 by 170 at start
};
PageBoxState& P() {
  static PageBoxState s;
  return s;
}

// Counting up before use makes the first number 1 and leaves 0 to mean no box.
PageBox::PageBox() : HTMLBox(nullptr, 0, kPageBoxFlags, false, true) {
  debugName = "GM page box";
  moveDragSwitch = shiftResizeSwitch = pageMenuSwitch = 1;
  number = ++P().made;
  P().box = this;
}

PageBox::~PageBox() {
  if (P().box == this) P().box = nullptr;
}

uint32_t PlayerSerial() {
  const CPlayerMobile* p = ThePlayer();
  return p ? p->serial : 0;
}

// Empty lines are dropped here, so a menu id without a command ends in silence and callers need no
// check.
void Speak(const std::string& line) {
  if (!line.empty()) SendAsciiAsUnicodeSpeech(line.c_str(), static_cast<int32_t>(line.size()), 0);
}

// The popup gets neither separators nor ampersands: "Macroer - &Busted" becomes "Macroer -
// Busted".
std::vector<PopupMenuItem> MenuItems(const std::vector<PageMenuItem>& items) {
  std::vector<PopupMenuItem> out;
  for (const PageMenuItem& i : items) {
    if (i.id == 0) continue;  // a separator
    std::string label;
    for (char c : i.label)
      if (c != '&') label.push_back(c);
    out.push_back(PopupMenuItem{label, i.id, i.greyed});
  }
  return out;
}

}  // namespace

void ShowGMPage(const std::u16string& html) {
  PageBox* box = P().box;
  if (box) {
    box->SetText(html, kPageColour);
    box->Redraw();
    return;
  }
  // The constructor stores the box in the state, so the pointer is not assigned here.
  box = new PageBox;
  box->SetText(html, kPageColour);
  const ScreenRect& r = P().saved;
  box->SetRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

CGump* GMPageBox() { return P().box; }
uint32_t GMPageBoxNumber() { return P().box ? P().box->number : 0; }
// Deleting null does nothing, and the destructor clears the stored pointer, so a second call is
// harmless.
void CloseGMPageBox() { delete P().box; }

// Keeps the size: 10, 10, 310, 180 moved to 50, 60 becomes 50, 60, 350, 230.
void GMPageBoxMoved(int x, int y) {
  ScreenRect& r = P().saved;
  const int w = r.right - r.left, h = r.bottom - r.top;
  r = ScreenRect{x, y, x + w, y + h};
}

void GMPageBoxResized(int width, int height) {
  ScreenRect& r = P().saved;
  r.right = r.left + width;
  r.bottom = r.top + height;
}

void TargetPageCustomer() {
  if (CDynamicObj* customer = GetObjectBySerial(CurrentGMPage().customerSerial)) PickTarget(customer);
}

void RunPageMenuChoice(int id) {
  const GMPageRecord& page = CurrentGMPage();
  if (id == kPageMenuClose) {
    CloseGMPageBox();
    return;
  }
  if (id == kPageMenuPlayer) {
    CPopupMenuGump::OpenAtPointer(MenuItems(PagePlayerMenu(page)), &RunPageMenuChoice);
    return;
  }
  if (id == kPageMenuDone) {
    CPopupMenuGump::OpenAtPointer(MenuItems(PageDoneMenu()), &RunPageMenuChoice);
    return;
  }
  // A negative result means the id is no outcome, so it is tried as a player command.
  const int outcome = PageOutcome(id);
  if (outcome < 0) {
    Speak(PagePlayerCommand(id, page, PlayerSerial()));
    return;
  }
  // Spoken for each outcome, escalation included, before the paths part.
  Speak(StopFollowLine(PlayerSerial()));
  if (outcome == kEscalateOutcome) {
    // The page box stays open here; its number lets the new window find out later whether it is
    // still the same one.
    new CEscalateGump(kEscalateOutcome, GMPageBoxNumber());
    return;
  }
  // One buffer serves both commands, so the first is sent before the second is built.
  PacketBuffer p;
  BuildVisListCommand(p);
  SendWindowPacket(p);
  PageCustomerSerial() = kNoPageCustomer;
  BuildPageOutcome(p, outcome);
  SendWindowPacket(p);
  CloseGMPageBox();
}

void OpenPageMenu(HTMLBox*, int, int) {
  CPopupMenuGump::OpenAtPointer(MenuItems(PageMainMenu()), &RunPageMenuChoice);
}
