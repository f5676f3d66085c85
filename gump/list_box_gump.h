#pragma once
// The drop-down lists under a choice field: CListBoxControlGump (rows of 14 pixels on a scroll
// background of a top piece, three middle pieces and a bottom piece, optionally scrolling) and
// CFramedListBoxGump (the same on a nine-piece frame). The owner attaches the field, links the list,
// makes it visible and gives it the mouse capture; dragging over the rows marks one, and the
// release (or, framed, the press) fills the field with that row and closes the list.
#include <cstdint>

#include "gump/gump.h"

class CInputControlGump;

class CListBoxControlGump : public CGump {
 public:
  static constexpr int kMaxItems = 100;
  static constexpr int kTextChars = 40;
  static constexpr int kRowHeight = 14;
  static constexpr int kHighlightMaskArt = 5109;
  static constexpr int kUpArrowArt = 2435, kDownArrowArt = 2437;

  // visibleRows 0: the list does not scroll and grows with every item.
  CListBoxControlGump(int x, int y, int art, int font, int hue, int visibleRows);

  // Refused (false) once 100 items are listed; texts are cut to 40 characters.
  bool AddItem(int id, const char* text);
  // Slot 95: a row (the whole list for -1).
  virtual void Redraw(int row);

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int px, int py) override;
  void HandleMouseDrag(int px, int py) override;
  void HandleMouseTick() override;
  void HandleLButtonUp(int px, int py) override;

  CInputControlGump* attachedInput = nullptr;
  int32_t scrolling = 0;
  int32_t count = 0;
  int32_t hoveredRow = -1;
  int32_t visibleRows = 0;
  int32_t topIndex = 0;
  int32_t ids[kMaxItems] = {};
  char texts[kMaxItems][kTextChars + 1] = {};
  int16_t font = 0;
  int16_t hue = 902;

 protected:
  // Fills the field with the hovered row (when asked to and allowed), then deletes the list.
  void Select(bool onlyWhenChanged);
  int32_t TextBaseline() const;
  int32_t ArtWidth() const;
  int32_t ArtHeight() const;
  int32_t BottomArtHeight() const;
};

class CFramedListBoxGump : public CListBoxControlGump {
 public:
  CFramedListBoxGump(int x, int y, int art, int width, int height, int font, int hue, int visibleRows);

  void Redraw(int row) override;
  void HandleMouseDrag(int px, int py) override;
  void HandleLButtonDown(int px, int py) override;
  void HandleLButtonUp(int px, int py) override {}
};
