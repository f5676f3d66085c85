#pragma once
// CGumpManager: owns the top-level gump list (head = front = topmost, hit-tested first; tail =
// back, drawn first), the keyboard focus, the modal box, the gump under the mouse, the guarded
// walk pointers that a dying gump advances, and the layer of saved world pixels under the gumps.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "core/screen_rect.h"
#include "gump/gump_services.h"
#include "render/draw_target.h"

class CGump;
class CObj;
class CWaitingGump;

class CGumpManager {
 public:
  static constexpr int kSaveUnderRecords = 32768;

  // The save buffer, the cleared state, and the skill groups ("skillgrp.mul").
  static void startup();
  static void shutdown();
  static void ResetForTests();

  // Every 33 ms from the game tick: barks, then every top-level gump's Update.
  static void Update();
  static void UpdateBarks();
  // After the view moved: every bark re-places itself over its owner and each stack is kept in.
  static void RepositionBarks();

  // Draws the gump layer over the back buffer (the whole screen every frame); with final set it
  // presents and then puts the saved world pixels back. A frame's present (kFramePresent) also
  // steps the mobiles' action animations; the software cursor's own present (kCursorPresent) only
  // shows the moved cursor, so the animations keep the frames' pace.
  static constexpr int kDrawOnly = 0, kFramePresent = 1, kCursorPresent = 2;
  static void DrawAllGumps(const ScreenRect& rect, int final);
  static void FlushDirtyRect(const ScreenRect& rect, bool stepAnimations = true);
  // CGump::PreDraw's save-under: records the rectangle and copies its back-buffer rows.
  static void SaveUnder(const ScreenRect& rect);
  static int SaveUnderCount();
  // How many top-level gumps the last frame left, whole or in part, as the screen showed them.
  static int KeptGumpCount();
  // Where gumps draw during DrawAllGumps (the current piece of the ring back buffer).
  static const DrawTarget& CurrentTarget();

  // Tooltips: the localized text of a tooltip id (null for none), and how the tooltip window of
  // a frame is made (it links itself at the front; null when it cannot be made).
  static const char16_t* GetTooltipText(int id);
  using TooltipFactory = std::function<CGump*(const char16_t* text)>;
  static void SetTooltipFactory(TooltipFactory factory);
  static CGump* TooltipGump();

  // The gump under a screen point, front to back (only the modal box while one stands).
  static CGump* GetGumpAt(int x, int y, CGump* excluded = nullptr, int clickableBarksOnly = 0);

  static void SetFocus(CGump* gump);
  // Releases the keyboard focus (the focus-lost action runs unless children are being deleted).
  static void ReleaseFocus();

  // The program's modal message box (a CWaitingGump), linked at the front.
  static CWaitingGump* ShowMessageBox(const char* text, CGump* owner, bool large, bool logOutOnClose,
                                      bool unicode = false);
  static CWaitingGump* ShowMessageBox(const char16_t* text, CGump* owner, bool large, bool logOutOnClose);

  // Opens a window by gump id (a window already open for the object is raised instead).
  static CGump* OpenGump(CObj* object, int gumpId, CGump* parent = nullptr, bool container = false,
                         bool wantStatusBar = false);
  static CGump* OpenGump(int gumpId);
  static CGump* FindObjectGump(CObj* object, bool wantPaperdoll, bool wantShop, CGump* list, bool wantStatusBar);
  // The window classes of other parts register how they are made for OpenGump (an empty factory
  // takes the id's registration back).
  using WindowFactory = std::function<CGump*(CObj* object, int gumpId, CGump* parent, int x, int y)>;
  static void RegisterWindowFactory(int gumpId, WindowFactory factory);
  static void RegisterContainerFactory(WindowFactory factory);

  // Closing groups of windows.
  static void CloseAllGumps();
  static void CloseDisposableGumps();
  static void CloseDisposableGumpsExcept();
  static void CloseAllButGameScreen();
  static void CloseMissileGumps();
  // Moves every effect (its screen, exact and target positions) when the view scrolls.
  static void ShiftMissileGumps(int dx, int dy);
  // The server's close command (0xBF sub-command 4): every server-described window of the type id
  // replies with the button id and closes; the others stay.
  static void CloseGenericGump(uint32_t typeId, uint32_t buttonId);
  // Deletes every top-level gump the predicate picks (the walk survives any gump's death).
  static void CloseGumpsWhere(const std::function<bool(CGump*)>& shouldClose);

  // Mode and size changes: the save buffer follows the screen, the game view stays inside it.
  static void RecreateDC();
  // The desktop file (gump/desktop_*.cpp; its state in gump/desktop_state.h). OpenDesktop, once at
  // world entry, loads the character's settings and macros and chooses and loads the file: true when
  // it was the default layout. LoadDesktop applies a file's bytes. SaveDesktop (only while logged in
  // to a game server) writes the macros, skill groups and options, then the file.
  static bool OpenDesktop();
  static void LoadDesktop(std::span<const uint8_t> bytes);
  static void SaveDesktop();
  // The container reopen queue: while it is busy the world step asks for its head every 3 s, and
  // the container handler gives each opened container or spellbook window its saved place (1 when
  // the serial was waiting; the spellbook's saved left page goes to leftPage).
  static bool IsContainerQueueBusy();
  static void ReopenNextContainer();
  static int PlaceReopenedContainer(uint32_t serial, CGump* container, CGump* spellbook, int* leftPage = nullptr);
  static void CancelContainerReopen();

  // Single instances and pointers the manager keeps.
  static CGump*& Head();
  static CGump*& Tail();
  static CGump*& Focus();
  static CGump*& Modal();
  static CGump*& MouseOnGump();
  static CGump*& HelpTextGump();
  static CGump*& PartyChatGump();
  static CGump*& LoginBox();
  static CGump*& ErrorBox();
  static CGump*& UpdateWalkNext();
  static CGump*& ListWalkNext();
  static bool& DeletingChildren();
  static int32_t& CascadeX();
  static int32_t& CascadeY();
  // Clears the manager's pointers that name a dying gump.
  static void ForgetDyingGump(CGump* gump);
};

// Whether a click may land on a bark: item property popups and barks over mobiles and corpses.
bool IsBarkClickable(CGump* bark);
// The container window art of an item graphic (9 for any graphic not listed).
int GetContainerGumpId(int graphic);
// The area of a container window art in which items lie ((0, 0, 200, 200) for any art not listed).
void GetContainerItemArea(int gumpArtId, ScreenRect& out);
