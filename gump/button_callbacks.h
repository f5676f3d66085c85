#pragma once
// The release callbacks buttons share, and the shared slot bodies of many windows: drag to move
// and close on a right-button release.
class CGump;

// Deletes the owner (Close and Cancel buttons).
void CloseOwnerCallback(CGump* owner);
// Minimises the owner (the minimise button of a window).
void MinimizeOwnerCallback(CGump* owner);
// Calls the owner's HandleButtonPress with the id the button wrote into it.
void CallHandleButtonPress(CGump* owner);
// The message box's button (and Enter).
void OnWaitingGumpClosed(CGump* box);

// Raises the gump, sets its dragging flag and remembers the press point.
void StartDragMove(CGump* gump, int& draggingFlag, int x, int y);
// While dragging, moves the gump by the pointer's distance from the press point (clamped).
void DragMove(CGump* gump, int draggingFlag, int x, int y);
// Deletes the gump (the usual right-button-up handler; the destructor releases the capture).
void DeleteOnRButtonUp(CGump* gump);
