#pragma once
// What the messenger's two list views share: a nine-piece frame (gump art 3500 to 3508) with a
// scroll bar, rows 18 pixels high drawn for the visible part only, whole-row scrolling kept within
// the range, and a click that names a row. A view rebuilds its rows (BuildRows) and paints each
// visible one (PaintRow).
#include <cstdint>
#include <string>

#include "gump/chat_family.h"

class ChatScrollBar;
struct FrameBitmap;

class ListViewBase : public ChatFamilyGump {
 public:
  static constexpr int kRowHeight = 18;
  static constexpr int kFrameArt = 3500;

  explicit ListViewBase(CGump* owner);

  // Rebuilds the rows and repaints.
  void Rebuild();
  void Repaint();
  int RowCount() const { return rows_; }
  int FirstShownRow() const { return scrollRow_; }
  // The row under a point of the view, or -1.
  int RowAt(int x, int y) const;
  void ScrollToRow(int row);

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void Resize(int width, int height, int flag) override;
  void HandleLButtonDown(int, int) override {}
  void HandleLButtonUp(int x, int y) override;
  void OnScrollFraction(int position, int range, CGump* sender) override;
  void OnScrollLine(int direction, CGump* sender) override;
  int IsChatControl() const override { return 1; }
  int IsTransparent() const override { return 0; }

 protected:
  // How many rows there are now (the view's model is rebuilt here).
  virtual int BuildRows() = 0;
  // Paints row n into the bitmap at y (within the content's left and right).
  virtual void PaintRow(FrameBitmap* bitmap, int row, int left, int y, int right) = 0;
  // Paints what shows instead of rows (a state line), when true.
  virtual bool PaintInstead(FrameBitmap* bitmap, int left, int top) { return false; }
  virtual void RowClicked(int row) = 0;
  // The rows start this far below the content's top (column headings).
  virtual int HeadingHeight() const { return 0; }
  int VisibleRows() const;
  int ContentLeft() const;
  int ContentTop() const;
  int ContentRight() const;

 private:
  void PlaceBar();

  ChatScrollBar* bar_ = nullptr;
  int rows_ = 0;
  int scrollRow_ = 0;
};

// Draws a text in the current Unicode font into a bitmap, clipped to [left, right).
void DrawRowText(FrameBitmap* bitmap, std::u16string_view text, int x, int y, int right, uint16_t colour);
// Inverts a rectangle of a bitmap (a highlighted row): 0 becomes 1, others their complement.
void InvertRow(FrameBitmap* bitmap, int left, int top, int right, int bottom);
