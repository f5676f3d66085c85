#pragma once
// CYesNoGump: a small modal window that asks one question and offers two picture buttons. It does
// nothing by itself: each button runs the callback its caller gave (usually the "no" callback is
// CloseOwnerCallback, which deletes the box); the callbacks receive the box and delete it when
// they are done. While the box stands the mouse reaches only it; the close-all commands leave it.
#include "gump/button_gump.h"
#include "gump/gump.h"

class CYesNoGump : public CGump {
 public:
  static constexpr int kBackgroundArt = 2070;
  static constexpr int kNoUp = 2071, kNoDown = 2072, kNoHover = 2073;
  static constexpr int kYesUp = 2074, kYesDown = 2075, kYesHover = 2076;
  // The question's rectangle in the box and its wrap width.
  static constexpr ScreenRect kTextRect{33, 30, 148, 63};

  // Makes the box (centred on the game area) and makes it the modal gump; the caller adds it to
  // the top-level list.
  CYesNoGump(const char* question, ButtonCallback yes, ButtonCallback no, CGump* owner);
  ~CYesNoGump() override;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleAccept() override {}
  void HandleCancel() override {}
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return 0; }
  bool AddDrawStamp(DrawStamp& stamp) override;

 protected:
  // The box's behaviour without its picture and buttons, which the subclass makes: width x height,
  // centred on the game area, one cleared frame bitmap; not modal.
  CYesNoGump(CGump* owner, int width, int height);

 public:
  CGump* owner = nullptr;
  CButtonGump* yesButton = nullptr;
  CButtonGump* noButton = nullptr;
  int32_t dragging = 0;
};

// One of the box's two picture buttons, with the yes/no arts, calling back on release.
CButtonGump* AddYesNoButton(CGump* box, int x, int y, bool yes, ButtonCallback callback);

// Makes a yes/no box and links it at the front of the top-level list.
CYesNoGump* ShowYesNoBox(const char* question, ButtonCallback yes, ButtonCallback no, CGump* owner);
