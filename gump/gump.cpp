#include "gump/gump.h"

#include "core/memory_manager.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"

CGump::CGump() = default;

CGump::CGump(int x_, int y_, CGump*, CObj* object_, int frameCount_, int width_, int height_)
    : frameCount(frameCount_), stride((width_ + 7) & ~7), width(width_), height(height_), x(x_), y(y_),
      object(object_), restoreX(x_), restoreY(y_), minimisedX(x_), minimisedY(y_) {
  if (frameCount > 0) frames = new GumpFrame[static_cast<std::size_t>(frameCount)]();
}

CGump::~CGump() {
  // A walk that would visit this gump next goes on with its next sibling.
  if (CGumpManager::UpdateWalkNext() == this) CGumpManager::UpdateWalkNext() = next;
  if (CGumpManager::ListWalkNext() == this) CGumpManager::ListWalkNext() = next;
  MouseManager::ReleaseCaptureOf(this);
  if (CGumpManager::MouseOnGump() == this) CGumpManager::MouseOnGump() = nullptr;
  if (CGumpManager::Focus() == this) CGumpManager::ReleaseFocus();
  if (CGumpManager::Modal() == this) CGumpManager::Modal() = nullptr;

  bool wasDeleting = CGumpManager::DeletingChildren();
  CGumpManager::DeletingChildren() = true;
  while (firstChild) delete firstChild;
  CGumpManager::DeletingChildren() = wasDeleting;

  if (parent) {
    if (parent->firstChild == this) parent->firstChild = next;
    if (parent->lastChild == this) parent->lastChild = prev;
  } else {
    if (CGumpManager::Head() == this) CGumpManager::Head() = next;
    if (CGumpManager::Tail() == this) CGumpManager::Tail() = prev;
  }
  if (prev) prev->next = next;
  if (next) next->prev = prev;

  for (int i = 0; frames && i < frameCount; ++i) MemoryManager::FreeMem(frames[i].bitmap);
  delete[] frames;
}

void CGump::AddGump(CGump* parent_, int) {
  parent = parent_;
  prev = nullptr;
  if (parent_) {
    next = parent_->firstChild;
    if (next) next->prev = this;
    parent_->firstChild = this;
    if (!parent_->lastChild) parent_->lastChild = this;
  } else {
    next = CGumpManager::Head();
    if (next) next->prev = this;
    CGumpManager::Head() = this;
    if (!CGumpManager::Tail()) CGumpManager::Tail() = this;
  }
}

CGump* CGump::GetGumpAt(int px, int py, CGump* excluded) {
  if (!HitTest(px, py)) return nullptr;
  for (CGump* c = firstChild; c; c = c->next) {
    if (!VALIDATE_PTR(c)) return nullptr;
    if (!c->visible || c == excluded) continue;
    if (c->page != 0 && c->page != page) continue;
    if (c->HitTest(px - c->x, py - c->y)) return c->GetGumpAt(px - c->x, py - c->y, nullptr);
  }
  return this;
}

void CGump::PreDraw(const ScreenRect&) {}
void CGump::Draw(const ScreenRect&) {}

int CGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

void CGump::HandleMouseMove(int, int) {}
void CGump::HandleMouseMoveAway() {}
