// The status bar's mouse: pressing (which answers a target cursor with the bar's mobile), dragging
// with its group, snapping a small bar beside another and docking it on release, leaving a group,
// the double click, closing the group with a right release, and the hover highlight.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "windows/criminal_confirm.h"
#include "windows/map_gump.h"
#include "windows/status_gump.h"
#include "world/draw_grid.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

// The members of a bar's group, first to last (the bar alone when it has none).
std::vector<CStatusGump*> Members(CStatusGump* bar) {
  std::vector<CStatusGump*> out;
  if (!bar->groupFirst) {
    out.push_back(bar);
    return out;
  }
  for (CStatusGump* m = bar->groupFirst; m && out.size() < CStatusGump::kSlots * 4; m = m->groupNext)
    out.push_back(m);
  return out;
}

void UpdateExtremes(CStatusGump* first) {
  if (!first) return;
  first->leftmost = first->rightmost = first->topmost = first->bottommost = first;
  for (CStatusGump* m = first->groupNext; m; m = m->groupNext) {
    if (m->x < first->leftmost->x) first->leftmost = m;
    if (m->x > first->rightmost->x) first->rightmost = m;
    if (m->y < first->topmost->y) first->topmost = m;
    if (m->y > first->bottommost->y) first->bottommost = m;
  }
}

}  // namespace

uint8_t SnapTest(const CStatusGump& bar, const CStatusGump& partner) {
  const int dx = bar.x - partner.x, dy = bar.y - partner.y;
  if (std::abs(dx) >= bar.minimisedWidth || std::abs(dy) >= bar.minimisedHeight) return 0;
  if (std::abs(dy) < std::abs(dx)) {
    if (dx < 0) return partner.left ? 0 : kSnapLeft;
    return partner.right ? 0 : kSnapRight;
  }
  if (dy < 0) return partner.top ? 0 : kSnapAbove;
  return partner.bottom ? 0 : kSnapBelow;
}

void CStatusGump::BeginDragOut() {
  pressX = minimisedWidth / 2;
  pressY = minimisedHeight / 2;
  clicks.Reset();
  clicks.Press(pressX, pressY);
  MouseManager::SetCapture(this);
  DraggedOutStatusBar() = this;
}

void CStatusGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  if (mobile_ && TargetCursorUp()) PickTargetObject(mobile_);
  // The whole group comes to the front, its first member frontmost.
  std::vector<CStatusGump*> members = Members(this);
  for (auto it = members.rbegin(); it != members.rend(); ++it) (*it)->BringToFront(false);
  clicks.Press(px, py);
}

// While the button is held the bar follows the mouse; a move of 5 pixels makes the press a drag.
void CStatusGump::HandleMouseDrag(int px, int py) {
  if (!clicks.Pressed()) return;
  clicks.Move(px, py);
  MoveWithMouse(px, py);
}

void CStatusGump::MoveWithMouse(int px, int py) {
  const int dx = px - pressX, dy = py - pressY;
  if (dx == 0 && dy == 0) return;
  if (groupFirst) {
    // The members keep their places around the bar: they move as far as the bar could.
    const int oldX = x, oldY = y;
    MoveGump(dx, dy, true, nullptr, true);
    const int mx = x - oldX, my = y - oldY;
    for (CStatusGump* m : Members(this))
      if (m != this) m->MoveGump(mx, my, true, nullptr, false);
    UpdateExtremes(groupFirst);
    return;
  }
  MoveGump(dx, dy, true, nullptr, true);
  if (!minimised) return;
  snapPartner = nullptr;
  snapSide = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    if (g == this || !g->IsStatusGump() || !g->minimised) continue;
    auto* partner = static_cast<CStatusGump*>(g);
    const uint8_t side = SnapTest(*this, *partner);
    if (side) {
      snapPartner = partner;
      snapSide = side;
      switch (side) {
        case kSnapRight: x = partner->x + partner->minimisedWidth, y = partner->y; break;
        case kSnapLeft: x = partner->x - minimisedWidth, y = partner->y; break;
        case kSnapBelow: x = partner->x, y = partner->y + partner->minimisedHeight; break;
        default: x = partner->x, y = partner->y - minimisedHeight; break;
      }
    }
    break;
  }
}

void CStatusGump::Dock() {
  CStatusGump* p = snapPartner;
  snapPartner = nullptr;
  const uint8_t side = snapSide;
  snapSide = 0;
  if (!p || !PointerRegistry::Instance().Contains(p)) return;
  switch (side) {
    case kSnapRight: p->right = this, left = p; break;
    case kSnapLeft: p->left = this, right = p; break;
    case kSnapBelow: p->bottom = this, top = p; break;
    case kSnapAbove: p->top = this, bottom = p; break;
    default: return;
  }
  if (side == kSnapRight || side == kSnapLeft) {
    // Docked beside the partner: the bar under the partner's neighbour on that side comes under it.
    CStatusGump* under = p->bottom ? (side == kSnapRight ? p->bottom->right : p->bottom->left) : nullptr;
    if (under && under != this && !under->top) {
      bottom = under;
      under->top = this;
    }
  }
  if (!p->groupFirst) {
    p->groupFirst = p;
    p->groupNext = nullptr;
  }
  CStatusGump* last = p->groupFirst;
  while (last->groupNext) last = last->groupNext;
  last->groupNext = this;
  groupFirst = p->groupFirst;
  groupNext = nullptr;
  UpdateExtremes(groupFirst);
}

void CStatusGump::HandleLButtonUp(int, int) {
  if (gumpsvc::Get().keyDown(0x12)) LeaveGroup();
  if (snapPartner) Dock();
  if (DraggedOutStatusBar() == this) DraggedOutStatusBar() = nullptr;
  MouseManager::SetCapture(nullptr);
  if (clicks.Release() == ClickMachine::Event::DoubleClick) DoubleClick();
}

void CStatusGump::DoubleClick() {
  if (!minimised) {
    LeaveGroup();
    return;
  }
  if (mobile_ && mobile_->IsPlayer()) {
    Minimise(false);
    LeaveGroup();
  } else if (mobile_ && GameView()) {
    GameView()->OnDoubleClick(mobile_);
  }
}

// A single click does nothing; a press held past the double-click time is a drag.
void CStatusGump::HandleMouseTick() { clicks.Tick(); }

void CStatusGump::HandleRButtonUp(int, int) {
  MouseManager::SetCapture(nullptr);
  std::vector<CStatusGump*> members = Members(this);
  for (CStatusGump* m : members)
    if (PointerRegistry::Instance().Contains(m)) delete m;
}

void CStatusGump::HandleMouseMove(int, int) {
  if (TargetCursorUp())
    MouseManager::SetCursor(19);
  else
    ResetCursor(0);
  CPlayerMobile* player = ThePlayer();
  if (!player || !mobile_ || player->hoverGump == this) return;
  player->hoverGump = this;
  player->hoverSerial = serial_;
  DirtyDrawItem(mobile_);
}

void CStatusGump::LeaveGroup() {
  if (groupFirst) {
    CStatusGump* first = groupFirst;
    if (first == this) {
      CStatusGump* newFirst = groupNext;
      for (CStatusGump* m = newFirst; m; m = m->groupNext) m->groupFirst = newFirst;
      first = newFirst;
    } else {
      for (CStatusGump* m = first; m; m = m->groupNext)
        if (m->groupNext == this) {
          m->groupNext = groupNext;
          break;
        }
    }
    int left_ = 0;
    for (CStatusGump* m = first; m; m = m->groupNext) ++left_;
    if (left_ >= 2) {
      UpdateExtremes(first);
    } else if (first) {
      first->groupFirst = first->groupNext = nullptr;
      first->left = first->right = first->top = first->bottom = nullptr;
      first->leftmost = first->rightmost = first->topmost = first->bottommost = nullptr;
    }
  }
  if (left && left->right == this) left->right = nullptr;
  if (right && right->left == this) right->left = nullptr;
  if (top && top->bottom == this) top->bottom = nullptr;
  if (bottom && bottom->top == this) bottom->top = nullptr;
  groupFirst = groupNext = nullptr;
  left = right = top = bottom = nullptr;
  leftmost = rightmost = topmost = bottommost = nullptr;
}
