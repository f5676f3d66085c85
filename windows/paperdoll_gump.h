#pragma once
// CPaperdollGump: a mobile dressed in its equipment, layer by layer, with its title. The player's
// own paperdoll carries the buttons to the main windows. Worn items are looked at and used here,
// the player takes his own off by dragging, and an item dragged over a paperdoll with its layer
// free shows on it (the drag window sets the preview layer). The paperdoll watches its mobile and
// repaints lazily when the world marks it dirty.
#include <cstdint>
#include <span>
#include <string>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "world/object_windows.h"

class CButtonGump;
class CMobile;

// The order layers are painted in (25 layer numbers); the alternate one puts layer 19 after 15 and
// is used when the layer-13 item's animation is 538 or the layer-19 item's is 528. Hit tests always
// walk the alternate order from its end.
std::span<const int> PaperdollLayerOrder(bool alternate);
bool UsesAlternateLayerOrder(const CMobile& mobile);

class CPaperdollGump : public CGump, private ObjectWatcher {
 public:
  CPaperdollGump(int x, int y, CMobile* mobile, const std::string& title, int flags);
  ~CPaperdollGump() override;

  // Repaint at the next draw.
  void SetDirty() { redraw = 1; }
  // Paints the doll now when it is marked dirty.
  void PaintIfDirty();
  // The mobile shown, or null once it went.
  CMobile* Mobile() const;
  bool IsOwn() const { return own != 0; }
  // The layer whose worn item has a visible pixel at (x, y), or -1; the backpack (21) only when
  // asked, hair never.
  int LayerAt(int x, int y, bool withBackpack);

  void PreDraw(const ScreenRect& dirty) override;
  void Draw(const ScreenRect& dirty) override;
  bool AddDrawStamp(DrawStamp& stamp) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  void HandleMouseMove(int x, int y) override;
  CObj* GetObjectAt(int x, int y) override;
  int IsPaperdollGump() const override { return 1; }
  int IsDropTarget() const override { return 1; }

  static constexpr int32_t kMailbagLayer = 0xffff;  // the preview layer of a press on the mailbag

  int32_t previewLayer = -1;  // the pressed layer, or the layer the item in hand previews on
  int32_t mailbagPressed = 0;
  int32_t mailbagArt = 0;  // the mailbag painted (4000 with unread mail, 4001), 0 for none
  int32_t own = 0;
  std::string title;
  int32_t redraw = 1;
  int32_t held = 0;
  ClickMachine clicks;
  CButtonGump* warButton = nullptr;

 private:
  void ForgetObject(const CObj* obj) override;
  void Paint();
  void PaintBody(CMobile& mobile, FrameBitmap* b);
  void PaintEquipment(CMobile& mobile, FrameBitmap* b);
  void PaintPreview(int layer, const CMobile& mobile, FrameBitmap* b);
  void UpdateWarButton();
  void StartDrag();
  // The greeting-card mailbag on the own paperdoll while the messenger is enabled: its art (0 for
  // none) and whether a point lies inside it.
  int MailbagArtNow() const;
  bool InsideMailbag(int x, int y) const;
  void SingleClick(int x, int y);
  void DoubleClick(int x, int y);
};

// The paperdoll window showing the mobile (top level), or null.
CPaperdollGump* PaperdollOf(const CMobile* mobile);

// The buttons' callbacks.
void OnPaperdollStatus(CGump* owner);
void OnPaperdollWarMode(CGump* owner);
void OnPaperdollJournal(CGump* owner);
void OnPaperdollSkills(CGump* owner);
void OnPaperdollChat(CGump* owner);
void OnPaperdollOptions(CGump* owner);
void OnPaperdollHelp(CGump* owner);
void OnPaperdollQuit(CGump* owner);
