#pragma once
// CObjPickerGump: the server's item menu as a sliding row of item pictures with a question above
// and the name of the hovered item below. A double click on an item chooses it; the arrows slide
// the row by one item. The picker answers the server (0x7D) from its destructor, so every way of
// closing it (a choice, a right click, the close-all commands) answers exactly once.
#include <cstdint>
#include <string>
#include <vector>

#include "core/screen_rect.h"
#include "gump/click_machine.h"
#include "gump/gump.h"

class CButtonGump;
class CInputControlGump;

class CObjPickerGump : public CGump {
 public:
  static constexpr int kBackgroundArt = 2320;
  static constexpr std::size_t kQuestionBytes = 79;
  static constexpr std::size_t kNameBytes = 183;
  static constexpr int kMissingArtWidth = 44;
  // The item row, bounds included.
  static constexpr ScreenRect kRow{40, 47, 257, 91};

  struct Entry {
    uint16_t graphic = 0;
    uint16_t hue = 0;
    std::string name;
  };

  CObjPickerGump(int x, int y, const std::string& question, uint32_t serial, uint16_t menuId, std::vector<Entry> entries);
  ~CObjPickerGump() override;

  // The arrows: the row slides one entry left or right (nothing while it slides or at its end).
  void ScrollLeft();
  void ScrollRight();
  // The entry (0-based) under a point of the row, or -1; none while the row slides.
  int EntryAt(int x, int y) const;
  void DrawItems();

  void Update() override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override { clicks.ClickTimerTick(); }
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return 1; }

  // The width of an entry's own item art (static art 0x4000 when missing; 44 when both are).
  int EntryWidth(int entry) const;

  uint32_t menuSerial = 0;
  uint16_t menuId = 0;
  int32_t firstVisible = 0;
  int32_t scrollOffset = 0;
  int32_t scrollStep = 0;
  int32_t hovered = -1;
  int32_t chosen = 0;  // 1-based; 0 none
  int32_t scrolling = 0;  // 0 still, -1 sliding left, 1 sliding right
  std::string question;
  std::vector<Entry> entries;
  CInputControlGump* nameLine = nullptr;
  CButtonGump* leftArrow = nullptr;
  CButtonGump* rightArrow = nullptr;
  ClickMachine clicks;
};
