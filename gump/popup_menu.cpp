/*
 * Builds a menu sized to its texts, paints it into one frame bitmap and makes it the modal gump,
 * so input comes here until it ends. Pointer moves change the highlighted row and repaint; a
 * release, the right button or Escape leads to Finish. Finish and the destructor share finished_,
 * which keeps the answer to a single call whichever way the menu closes.
 */
#include "gump/popup_menu.h"

#include <algorithm>

#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

namespace {

constexpr int kFont = 1;
constexpr int kTextHue = 902;
constexpr int kGreyHue = 960;
constexpr int kEscape = 27;
constexpr int kMinimumWidth = 60;

// Packs 5 bits per channel with red highest: Rgb(6, 5, 4) is 6144 + 160 + 4 = 6308.
uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }

}  // namespace

CPopupMenuGump::CPopupMenuGump(std::vector<PopupMenuItem> items, Answer answer)
    : items_(std::move(items)), answer_(std::move(answer)) {
  debugName = "popup menu gump";
  int widest = kMinimumWidth;
  for (const PopupMenuItem& item : items_) {
    int32_t w = 0, h = 0, base = 0;
    gumpsvc::Get().calcInfo(kFont, item.text.c_str(), &w, &h, &base);
    widest = std::max(widest, static_cast<int>(w));
  }
  width = widest + 2 * kMargin;
  // An empty menu still gets one row. Three items give 3 * 18 + 12 = 66 pixels.
  height = std::max<int>(1, static_cast<int>(items_.size())) * kRowHeight + 2 * kMargin;
  stride = width;
  frameCount = 1;
  frames = new GumpFrame[1]();
  SetFrameBitmap(0, width, height);
  Paint();
}

CPopupMenuGump::~CPopupMenuGump() {
  // Modal is cleared only if it is still this menu, so another modal gump keeps its place.
  if (CGumpManager::Modal() == this) CGumpManager::Modal() = nullptr;
  // A menu closed from outside (all windows closed) still answers once: dismissed.
  if (!finished_) {
    finished_ = true;
    Answer answer = std::move(answer_);
    if (answer) answer(0);
  }
}

CPopupMenuGump* CPopupMenuGump::Open(std::vector<PopupMenuItem> items, int x, int y, Answer answer) {
  auto* menu = new CPopupMenuGump(std::move(items), std::move(answer));
  const ClientSize screen = LogicalScreenSize();
  // On a screen 800 wide, a menu 72 wide asked for at 790 opens at 728. The outer max wins for a
  // menu wider than the screen, which starts at 0.
  menu->x = std::max(0, std::min(x, screen.width - menu->width));
  menu->y = std::max(0, std::min(y, screen.height - menu->height));
  menu->AddGump(nullptr);
  CGumpManager::Modal() = menu;
  return menu;
}

CPopupMenuGump* CPopupMenuGump::OpenAtPointer(std::vector<PopupMenuItem> items, Answer answer) {
  int x = 0, y = 0;
  MouseManager::GetMousePos(x, y);
  return Open(std::move(items), x, y, std::move(answer));
}

void CPopupMenuGump::Paint() {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  const uint16_t face = Rgb(6, 5, 4), edge = Rgb(20, 18, 12), lit = Rgb(12, 10, 6);
  const std::size_t w = b->width, h = b->height;
  std::fill(b->pixels, b->pixels + w * h, edge);
  for (std::size_t row = 2; row + 2 < h; ++row) std::fill(b->pixels + row * w + 2, b->pixels + row * w + w - 2, face);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect clip{0, 0, b->width, b->height};
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int top = kMargin + static_cast<int>(i) * kRowHeight;
    if (static_cast<int>(i) == highlighted_ && !items_[i].greyed)
      for (int row = top; row < top + kRowHeight && row < b->height - 2; ++row)
        for (int col = 2; col < b->width - 2; ++col) b->pixels[static_cast<std::size_t>(row) * b->width + col] = lit;
    gumpsvc::Get().drawString(kMargin, top + kRowHeight - 5, kFont, items_[i].greyed ? kGreyHue : kTextHue,
                              items_[i].text.c_str(), t, clip);
  }
}

// The whole screen: a click outside the items dismisses the menu.
int CPopupMenuGump::HitTest(int, int) { return visible ? 1 : 0; }

int CPopupMenuGump::ItemAt(int px, int py) const {
  // The py test is needed because division truncates toward zero: py = 0 would give -6 / 18 = 0,
  // the first row. Rows start at 6, 24, 42 and so on.
  if (px < 0 || px >= width || py < kMargin) return -1;
  const int row = (py - kMargin) / kRowHeight;
  return row < static_cast<int>(items_.size()) ? row : -1;
}

void CPopupMenuGump::HandleMouseMove(int px, int py) {
  const int row = ItemAt(px, py);
  // Moves within one row skip the repaint.
  if (row == highlighted_) return;
  highlighted_ = row;
  Paint();
}

void CPopupMenuGump::HandleLButtonUp(int px, int py) {
  // Released first, because Finish deletes the menu. After a greyed item the menu stays open
  // without the capture.
  MouseManager::ReleaseCaptureOf(this);
  const int row = ItemAt(px, py);
  if (row >= 0 && items_[static_cast<std::size_t>(row)].greyed) return;  // a greyed item does nothing
  Finish(row >= 0 ? items_[static_cast<std::size_t>(row)].id : 0);
}

void CPopupMenuGump::HandleRButtonUp(int, int) {
  MouseManager::ReleaseCaptureOf(this);
  Finish(0);
}

void CPopupMenuGump::HandleKey(int key) {
  if (key == kEscape) Finish(0);
}

void CPopupMenuGump::Finish(int id) {
  if (finished_) return;
  finished_ = true;
  // The function is moved to a local because the delete destroys the members. It is called last,
  // when the modal slot is already free, so it may open another menu; no member may be touched
  // after the delete.
  Answer answer = std::move(answer_);
  delete this;
  if (answer) answer(id);
}
