#pragma once
// CBillGump: the bill (receipt) of a shop window: the chosen rows with their amounts and prices,
// more and less buttons per row, the total (and, when buying, the player's gold), the clear button
// and the signature line. Signing writes the character's name in a few ticks and then hands the
// bill to the shop window, which sends it.
#include <cstdint>
#include <vector>

#include "gump/click_machine.h"
#include "gump/gump.h"

class CButtonGump;
class CShopGump;
class CThumbGump;

class CBillGump : public CGump {
 public:
  static constexpr ScreenRect kListArea{32, 66, 228, 156};  // inclusive bounds
  static constexpr int kSignatureX = 72, kSignatureY = 194;
  static constexpr int kSignatureWidthLimit = 124;
  static constexpr int kSignatureStep = 6;

  CBillGump(int x, int y, CShopGump* shop, bool sell);
  ~CBillGump() override;

  // Sum of amount x price over the rows (64-bit: the bill may exceed 32 bits).
  uint64_t ComputeTotal();
  void RedrawList();
  void PlaceRowButtons();
  void Sign();
  // Copies the part of the signature written so far into the frame.
  void DrawSignature();
  void ScrollDown();
  void ScrollUp();
  // The row buttons' work: more (+1) or less (-1) on the row with the pressed serial.
  void StepRow(int direction);
  // The shop window forgets its bill (it is being deleted).
  void ForgetShop() { shop = nullptr; }

  void Update() override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override {}
  void HandleScroll(int position, int range, CGump* thumb) override;
  int IsBillGump() const override { return 1; }
  int IsDropTarget() const override { return 1; }
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return 1; }

  int32_t sell = 0;
  CShopGump* shop = nullptr;
  uint64_t total = 0;
  int32_t signing = 0;
  int32_t signatureWidth = 0;
  CThumbGump* thumb = nullptr;
  std::vector<CButtonGump*> rowButtons;  // more, less for each shown row
  int32_t held = 0;
  ClickMachine clicks;
};

void OnBillScrollUp(CGump* owner);
void OnBillScrollDown(CGump* owner);
void OnBillSign(CGump* owner);
void OnBillClear(CGump* owner);
void OnBillMore(CGump* owner);
void OnBillLess(CGump* owner);
