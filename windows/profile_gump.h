#pragma once
// CProfileGump: a character's profile on a parchment scroll, as the server sent it (0xB8): a title
// line, the body and a footer, scrolled with the thumb. The player's own body is edited in place
// (a release on the window starts the editing; Escape or another window taking the focus ends it),
// and when the window closes a changed body goes back to the server.
#include <cstdint>
#include <string>

#include "gump/gump.h"
#include "windows/reading_window_calls.h"

class CThumbGump;

class CProfileGump : public CGump {
 public:
  static constexpr std::size_t kMaxChars = 511;

  CProfileGump(const std::u16string& title, const std::u16string& footer, const std::u16string& body, bool editable,
               uint32_t serial);
  ~CProfileGump() override;

  void Layout();
  void EndEdit();
  std::u16string& EditTarget() { return editable ? body : footer; }

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleScroll(int position, int range, CGump* thumb) override;
  void Resize(int width, int height, int flag) override;
  void HandleKey(int key) override;
  void OnFocusLost() override { EndEdit(); }
  int IsProfileGump() const override { return 1; }

  int32_t editable = 0;
  uint32_t serial = 0;
  CThumbGump* thumb = nullptr;
  int32_t held = 0;
  int32_t clickState = 0;
  uint32_t pressTime = 0;
  int32_t scroll = 0;
  int32_t scrollRange = 0;
  int32_t editing = 0;
  std::u16string title, footer, receivedFooter, body, receivedBody;
  int32_t caret = 0;
};

// The profile packet: a window of that serial open is only kept on the screen; otherwise a new one.
void ProfileArrived(const ProfileText& profile);
