/*
 * Carries events from a control up to the gump that holds it: input lines go to a parent of the
 * family, mouse events to any parent. By default a line climbs one parent at a time, until an
 * override of OnInputSubmit keeps it or a parent outside the family ends the climb.
 */
#include "gump/chat_family.h"

#include "gump/draw_stamp.h"

void ChatFamilyGump::OnInputSubmit(const char16_t* text, CGump*) { ChatFamilyForwardLine(this, text); }

// The family adds no drawing of its own: a plain member draws as a gump.
bool ChatFamilyGump::AddDrawStamp(DrawStamp& stamp) {
  return IsExactly<ChatFamilyGump>(*this) && AddBaseDrawStamp(stamp);
}

ChatFamilyGump* AsChatFamily(CGump* gump) { return dynamic_cast<ChatFamilyGump*>(gump); }

void ChatFamilyForwardLine(CGump* self, const char16_t* text) {
  if (ChatFamilyGump* parent = self ? AsChatFamily(self->parent) : nullptr) parent->OnInputSubmit(text, self);
}

void ForwardMouseToParent(CGump* self, ForwardedMouse event, int x, int y) {
  CGump* parent = self ? self->parent : nullptr;
  if (!parent) return;
  // The point goes from self's coordinates to the screen's and then to the parent's. The handler
  // may delete the parent, as ChatPane does on a right release, so neither gump is touched after
  // the switch.
  self->GumpToScreenCoords(x, y);
  parent->ScreenToGumpCoords(x, y);
  switch (event) {
    case ForwardedMouse::LButtonDown: parent->HandleLButtonDown(x, y); break;
    case ForwardedMouse::LButtonUp: parent->HandleLButtonUp(x, y); break;
    case ForwardedMouse::RButtonUp: parent->HandleRButtonUp(x, y); break;
    case ForwardedMouse::Drag: parent->HandleMouseDrag(x, y); break;
    case ForwardedMouse::Tick: parent->HandleMouseTick(); break;
  }
}
