/*
 * Assembles a chat window from four borders, a scroll bar, a text box and a resize grip, and
 * passes events between them. The constructor registers the window in the gump manager's slot,
 * which PartyChatLine uses to find it. Layout places the parts after construction and after each
 * resize.
 */
#include "social/party_chat_gump.h"

#include "core/config.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/chat_border.h"
#include "gump/chat_pane.h"
#include "gump/chat_scroll_bar.h"
#include "gump/chat_text_box.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "social/chat_grips.h"
#include "social/party_windows.h"

namespace {

constexpr int kAcrossArt = 2700, kDownArt = 2701, kGripArt = 2703;

void Size(int art, int32_t& w, int32_t& h) { gumpsvc::Get().gumpSize(art, w, h); }

}  // namespace

PartyChatGump::PartyChatGump(int x, int y, int w, int h) : ChatFamilyGump(x, y, nullptr, nullptr, 1, w, h) {
  debugName = "PartyChatGump";
  for (ChatBorder*& b : borders_) b = new ChatBorder(this);
  bar_ = new ChatScrollBar(this);
  box_ = new ChatTextBox(this, true, false, 128, 0, 1);
  grip_ = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &OnChatWindowGrip, kGripArt, kGripArt);
  grip_->AddGump(this);
  CGumpManager::PartyChatGump() = this;
  // Comes last because Layout uses the borders, bar, box and grip without null checks.
  Layout();
}

PartyChatGump::~PartyChatGump() {
  if (CGumpManager::PartyChatGump() == this) CGumpManager::PartyChatGump() = nullptr;
}

void PartyChatGump::Layout() {
  int32_t bw = 0, bh = 0, gw = 0, gh = 0, unused = 0;
  Size(kDownArt, bw, unused);
  Size(kAcrossArt, unused, bh);
  Size(kGripArt, gw, gh);
  LayOutFramedTextBox(borders_[0], borders_[1], borders_[2], borders_[3], bar_, box_, width, height);
  // The grip sits in the bottom right corner inside the border. If the border were 5 wide and the
  // grip 10, a 200 wide window would put it at 185.
  grip_->x = width - bw - gw;
  grip_->y = height - bh - gh;
}

void PartyChatGump::AddLine(std::u16string_view text) {
  const std::u16string line(text);
  // The colour is read from the configuration for each line as it is added.
  const int32_t colour = Config().partyMessageColor;
  box_->AddLine(line.c_str(), colour, colour, -1, -1, nullptr);
}

// The point goes through screen coordinates because each child has its own origin. Only visible
// children count, so a spot that none of them covers is not part of the window.
int PartyChatGump::HitTest(int px, int py) {
  int sx = px, sy = py;
  GumpToScreenCoords(sx, sy);
  for (CGump* c = firstChild; c; c = c->next) {
    int cx = sx, cy = sy;
    c->ScreenToGumpCoords(cx, cy);
    if (c->visible && c->HitTest(cx, cy)) return 1;
  }
  return 0;
}

void PartyChatGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  // Draws from the last child to the first, so the first child ends up on top.
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

void PartyChatGump::HandleLButtonDown(int px, int py) { StartDragMove(this, dragging_, px, py); }
void PartyChatGump::HandleMouseDrag(int px, int py) { DragMove(this, dragging_, px, py); }

void PartyChatGump::HandleLButtonUp(int, int) {
  dragging_ = 0;
  MouseManager::SetCapture(nullptr);
}

void PartyChatGump::HandleRButtonUp(int, int) { DeleteOnRButtonUp(this); }

void PartyChatGump::Resize(int w, int h, int) {
  width = w;
  height = h;
  Layout();
}

// The text box and the bar do not know each other: scrolling the text moves the thumb here, and
// the two handlers below turn the bar's actions into text scrolling.
void PartyChatGump::OnTextScrolled(int position, int range, int) { bar_->SetThumbPos(position, range); }
void PartyChatGump::OnScrollFraction(int a, int b, CGump*) { box_->ScrollToFraction(a, b); }
void PartyChatGump::OnScrollLine(int direction, CGump*) { box_->ScrollLine(direction != 0); }

void PartyChatLine(std::u16string_view line) {
  // Without an open window the line is dropped. The cast relies on the slot holding a
  // PartyChatGump, which is what the constructor stores.
  if (CGump* g = CGumpManager::PartyChatGump()) static_cast<PartyChatGump*>(g)->AddLine(line);
}
