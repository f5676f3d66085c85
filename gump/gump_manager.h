#pragma once
// CGumpManager: owns the top-level gump list (head = front = topmost, hit-tested first; tail =
// back, drawn first), the keyboard focus, the modal box, the gump under the mouse and the guarded
// walk pointers that a dying gump advances.
class CGump;
class CObj;
#include "render/screen_rect.h"

class CGumpManager {
 public:
  static void startup();
  static void shutdown();
  static void Update();
  static void ReopenNextContainer();
  static bool IsReopenListActive();
  static void ResetForTests();
  // Opens a top-level window by gump id (5000 options, 5010 radar).
  static void OpenGump(int gumpId);
  // Saves the desktop file of the character.
  static void SaveDesktop();
  // Remakes the drawing surfaces after a size change.
  static void RecreateDC();
  static void CloseAllButGameScreen();
  // Opens the character's desktop; true when it was the newbie desktop ("desktop.nwb").
  static bool OpenDesktop();

  // Draws every top-level gump that meets the rectangle, back to front, and presents it.
  static void DrawAllGumps(const ScreenRect& rect, int flag);
  // The gump under a client-area point, front to back (only the modal box while one stands).
  static CGump* GetGumpAt(int x, int y, int modalOnly = 0, int unused = 0);
  // Releases the keyboard focus (the focus-lost action runs unless children are being deleted).
  static void ReleaseFocus();
  static void SetFocus(CGump* gump);
  // Deletes every top-level gump.
  static void CloseAllGumps();

  // The top-level list and the pointers every dying gump clears.
  static CGump*& Head();
  static CGump*& Tail();
  static CGump*& Focus();
  static CGump*& Modal();
  static CGump*& MouseOnGump();
  static CGump*& UpdateWalkNext();
  static CGump*& ListWalkNext();
  static bool& DeletingChildren();
};
