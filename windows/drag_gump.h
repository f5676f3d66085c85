#pragma once
// CDragGump: the picture of the item in the player's hand. It holds the mouse capture, follows the
// mouse, previews a wearable item on a paperdoll it passes over, passes the right button and the
// ticks to the game view (so the player walks while holding an item) and, on release, decides where
// the item goes: the ground, a mobile, a container or a stack (drop 0x08), a paperdoll (wear 0x13)
// or a container window. Over no drop target the item stays in hand.
#include <cstdint>

#include "gump/gump.h"

class CPaperdollGump;

class CDragGump : public CGump {
 public:
  // The picture of the item in hand (the world model's record of it), centred on the mouse.
  CDragGump();
  // A plain gump art in hand.
  explicit CDragGump(int art);
  ~CDragGump() override;

  // The release at screen point (x, y). The window may be deleted when it returns.
  void Drop(int x, int y);
  // Follows the mouse to screen point (x, y) and updates the paperdoll preview.
  void Step(int x, int y);
  // The paperdoll showing the item (null: none); the paperdoll forgets itself here when it closes.
  CPaperdollGump* Previewed() const { return previewed; }
  void ForgetPaperdoll(const CPaperdollGump* doll);
  // The paperdoll an item was just taken off shows it until the drag leaves it.
  void PreviewOn(CPaperdollGump* doll) { SetPreview(doll); }

  int HitTest(int, int) override { return 0; }
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonDown(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  int IsDragGump() const override { return 1; }
  int IsDisposable() const override { return 0; }

  CPaperdollGump* previewed = nullptr;
  int32_t rightHeld = 0;
  int32_t mailbag = 0;  // the greeting-card mailbag is in hand (a plain gump art, nothing picked up)

 private:
  void SetPreview(CPaperdollGump* doll);
  // The common end of both constructors: the capture, centred on the mouse, the first step.
  void TakeHand();
  // The mailbag in hand let go over a gump (or none).
  void DropMailbag(CGump* under, int x, int y);
  // The drop over the game view (step 4) and on the ground (step 5): answers whether it was sent.
  bool DropInWorld(int viewX, int viewY);
  bool DropOnGround(int viewX, int viewY);
  // The game view under a screen point, with the point in its coordinates.
  CGump* GameViewAt(int x, int y, int& gx, int& gy);
};

// The one drag window, or null.
CDragGump* TheDragGump();
// The world model's factory of the drag window (the item was just picked up).
CGump* CreateDragGump();
