#pragma once
// CWaitingGump: the program's message box, shown modally by CGumpManager::ShowMessageBox: a
// framed text with one button, draggable (the small box), closed by the button or Enter,
// optionally hiding an owner window meanwhile or logging out when closed. It holds the keyboard
// focus while it stands and gives it back to the gump that had it, when that one still lives.
#include <cstdint>

#include "gump/gump.h"

class CButtonGump;

class CWaitingGump : public CGump {
 public:
  static constexpr int kTextBytes = 512;

  CWaitingGump(int x, int y, const char* text, CGump* owner, bool busy, bool large, bool logOutOnClose);
  CWaitingGump(int x, int y, const char16_t* text, CGump* owner, bool busy, bool large, bool logOutOnClose);
  ~CWaitingGump() override;

  void LayoutText();
  // What the button and Enter do: the owner shown again, then log out or delete the box.
  void Close();

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleKey(int key) override;
  int IsGameViewRelative() const override { return 1; }
  int IsDisposable() const override { return 0; }
  int IsWaitingGump() const override { return 1; }
  void GumpDied(CGump* dying) override;

  const char* Text() const { return text8_; }
  const char16_t* Text16() const { return text16_; }

  int32_t dragging = 0;
  int32_t large = 0;
  int32_t logOutOnClose = 0;
  CGump* owner = nullptr;
  CGump* savedFocus = nullptr;
  int32_t busy = 0;
  uint8_t unicode = 0;
  CButtonGump* button = nullptr;

 private:
  void Build(CGump* owner, bool busy, bool large, bool logOut);
  char text8_[kTextBytes] = {};
  char16_t text16_[kTextBytes / 2] = {};
  int32_t areaW_ = 0, areaH_ = 0;
};
