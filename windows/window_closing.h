#pragma once
// Finding and closing the windows that belong to a world object.
#include "world/object_windows.h"

// The window that holds an item: the first top-level paperdoll of the mobile wearing it, or the
// first top-level container window of the container it lies in; null otherwise.
CGump* FindHolderGump(const CObj* item);

// Deletes a window that is still alive (the program's closeWindow).
void CloseLiveWindow(CGump* window);
// Deletes every top-level window whose object is the mobile, searching again from the front of the
// list after each one (a window may take others with it). The program's closeWindowsOf.
void CloseTopLevelWindowsOf(CMobile* mobile);

// A window that points back at the object forgets it (the program's forgetObject).
void ForgetWindowObject(CGump* window, const CObj* obj);
// The kind of an item's view window (the program's viewKind).
ObjectViewKind ObjectViewKindOf(CGump* view);
// Closes the container window of the item worn on layer 29, then every top-level container window
// whose object is out of reach (the program's closeUnreachableContainers).
void CloseUnreachableContainers();
