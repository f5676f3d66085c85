/*
 * Gives buttons and windows plain functions to use as handlers. StartDragMove has to run before
 * DragMove, which measures from the press point it stored. After a deleting handler the caller
 * must not touch the gump again.
 */
#include "gump/button_callbacks.h"

#include "gump/gump.h"
#include "gump/waiting_gump.h"

void CloseOwnerCallback(CGump* owner) { delete owner; }

void MinimizeOwnerCallback(CGump* owner) {
  if (owner) owner->Minimize();
}

void CallHandleButtonPress(CGump* owner) {
  if (owner) owner->HandleButtonPress(owner->pressedButtonId);
}

void OnWaitingGumpClosed(CGump* box) {
  // The kind is checked first because static_cast does no check of its own.
  if (box && box->IsWaitingGump()) static_cast<CWaitingGump*>(box)->Close();
}

void StartDragMove(CGump* gump, int& dragging, int x, int y) {
  gump->BringToFront(false);
  dragging = 1;
  gump->pressX = x;
  gump->pressY = y;
}

void DragMove(CGump* gump, int dragging, int x, int y) {
  if (dragging) gump->MoveGump(x - gump->pressX, y - gump->pressY, true, nullptr, true);
}

void DeleteOnRButtonUp(CGump* gump) { delete gump; }
