#pragma once
// Small button callbacks that windows of several floors hand out: the two answers of the start-up
// question about context menus, and the resize handle of the windows that only grow or shrink in
// height (the journal, the tips, the profile and the escalation box).
class CGump;

// "Yes" turns "ShiftForContext" off (context menus open on a plain click), "No" turns it on; the
// saved option and its run-time flag change together, then the question's box is deleted.
void SetShiftForContextOff(CGump* box);
void SetShiftForContextOn(CGump* box);

// Opens a resize outline over the window that keeps its width and lets its height go from 220
// pixels to 20 pixels above the bottom of the screen (never less than 220).
void OnVerticalResizeButton(CGump* window);

// The height limits OnVerticalResizeButton gives a window whose top is at y on a screen of that
// height.
struct VerticalResizeLimits {
  int minimum;
  int maximum;
};
VerticalResizeLimits VerticalResizeLimitsFor(int windowY, int screenHeight);
