#pragma once
// OptionsGump: the settings window (gump id 5000). Ten tabs, five down each side: eight pages of
// option rows built from the language section "options", the macro editor (tab 4) and the speech
// filters (tab 9). Close, Apply, Defaults and OK along the bottom. Every edit lives in the window's
// rows and controls until Apply stores them; closing the window stores nothing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gump/gump.h"
#include "gump/thumb_gump.h"
#include "screens/option_items.h"

class CButtonGump;
class CDumbGump;
class CInputControlGump;
class CToggleControlGump;
class ColorOptionItem;
struct MacroPage;
struct FilterPage;

class OptionsGump : public CGump, public OptScrollOwner, public OptionRowOwner {
 public:
  static constexpr int kGumpId = 5000;
  static constexpr int kTabs = 10;
  static constexpr int kMacroTab = 4;
  static constexpr int kFilterTab = 9;
  static constexpr int kRowsTop = 104;
  static constexpr int kRowsBottom = 400;

  OptionsGump();
  ~OptionsGump() override;

  void SelectTab(int tab);
  void Redraw();
  void OnScrollPos(int position, int length, CGump* bar) override;
  void OnScrollStep(int direction, CGump* bar) override;
  void HandleButtonPress(int buttonId) override;
  void Apply();
  void RestoreDefaults();
  void AddItem(std::unique_ptr<OptionItem> row);
  void LoadDescription();
  void AddBottomButtons();
  void BuildFilterPage();
  void BuildMacroPage();
  // The options window's hue picker closed with a hue (-1: cancelled).
  void OnHuePicked(int hue);
  // Whether a gump is this window's macro-key field (the window procedure gives it the next key).
  bool IsMacroKeyField(const CGump* gump) const;

  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleChildNotify(CGump* child) override;
  int IsOptionsGump() const override { return 1; }

  void RepaintRows() override { Redraw(); }
  void MarkRedrawNeeded() override { redrawNeeded = 1; }
  void ColourRowClicked(ColorOptionItem* row, bool onSwatch) override;
  FrameBitmap* RowBitmap() override { return CurrentBitmap(); }
  void RestoreRowBand(int y, int height) override;

  // The rows of the current tab that are laid out (from y 104, after the scrolled ones, until one
  // would pass y 400), with their tops.
  struct LaidOutRow {
    OptionItem* row;
    int top;
    int bottom;
  };
  std::vector<LaidOutRow> LayOutRows();
  int RowCount(int tab) const;

  std::vector<std::unique_ptr<OptionItem>> rows;
  std::array<std::u16string, kTabs> tabNames, tabDescriptions;
  std::u16string notice;
  int32_t currentTab = -1;
  int32_t scroll = 0;
  int32_t scrollRange = 0;
  int32_t pressed = 0;
  int32_t pressX = 0, pressY = 0;
  OptionItem* draggedRow = nullptr;
  int32_t draggedRowTop = 0;
  OptScrollBar* scrollBar = nullptr;
  std::unique_ptr<FilterPage> filters;
  std::unique_ptr<MacroPage> macros;
  uint8_t redrawNeeded = 0;
  // The colour row waiting for the window's hue picker, and the picker.
  ColorOptionItem* pendingColourRow = nullptr;
  CGump* huePicker = nullptr;
  // The window's picture as Redraw leaves it before the rows are drawn.
  std::vector<uint16_t> rowBackground;

 private:
  void DrawTabs(FrameBitmap* b) const;
  int TabAt(int x, int y) const;
};

// The factory CGumpManager::OpenGump(5000) calls.
CGump* NewOptionsGump();
// Registers it with the window manager (the program's wiring calls this once).
void RegisterOptionsWindow();

// The position of tab i's picture in a window of that width.
struct TabPlace {
  int currentArt, otherArt, x, y;
};
TabPlace OptionsTabPlace(int tab, int windowWidth);
