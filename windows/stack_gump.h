#pragma once
// CStackGump: asks how many of a stack to pick up. The amount is typed or set with the slider; OK
// (or Enter) picks that many up. The item keeps a pointer to its stack window, which the window
// clears when it closes.
#include <cstdint>
#include <string>

#include "gump/gump.h"

class CThumbGump;

class CStackGump : public CGump {
 public:
  CStackGump(int x, int y, CObj* item);
  ~CStackGump() override;

  // Paints the art, the amount and, while focused, the caret.
  void RedrawAmount();
  // OK: closes the window and picks the amount up.
  void Accept();

  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  void HandleKey(int key) override;
  void OnFocusLost() override { RedrawAmount(); }
  int IsStackGump() const override { return 1; }

  uint32_t amount = 0;
  uint32_t fullAmount = 0;
  std::string text;
  int32_t typed = 0;  // a key has been typed (the first one replaces the text)
  CThumbGump* slider = nullptr;
  int32_t pressed = 0;
};

// The OK button's callback.
void OnStackAmountOk(CGump* owner);
