/*
 * Keeps up to four border gumps around the world area and lets the player drag that area about
 * inside the client window. Edge holds one slot per side; CreateGameAreaEdges fills the empty
 * slots and each destructor clears its own. A drag on any edge changes the shared GameViewOffset,
 * while Layout depends only on the area's size and must be run again when that changes.
 */
#include "windows/game_area_edges.h"

#include <algorithm>

#include "core/view_state.h"
#include "gump/draw_stamp.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

namespace {

GameAreaEdgeGump*& Edge(int side) {
  static GameAreaEdgeGump* edges[4] = {};
  return edges[side & 3];
}

// Fills the bitmap with copies of a piece from the origin, every step pixels along one axis.
void Tile(FrameBitmap* b, int art, bool horizontal) {
  int32_t pw = 0, ph = 0;
  gumpsvc::Get().gumpSize(art, pw, ph);
  const int step = horizontal ? pw : ph;
  // Missing art has no size, and a step of 0 would keep the loop below from ending.
  if (step <= 0) return;
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect whole{0, 0, b->width, b->height};
  const int extent = horizontal ? b->width : b->height;
  for (int at = 0; at < extent; at += step)
    gumpsvc::Get().drawGump(SpanCopy, art, whole, horizontal ? at : 0, horizontal ? 0 : at, t);
}

}  // namespace

GameAreaEdgeGump::GameAreaEdgeGump(int side_) : CGump(0, 0, nullptr, nullptr, 1, 0, 0), side(side_ & 3) {
  debugName = "GameAreaEdgeGump";
  Layout();
  AddGump(nullptr);
}

GameAreaEdgeGump::~GameAreaEdgeGump() {
  if (Edge(side) == this) Edge(side) = nullptr;
}

void GameAreaEdgeGump::Layout() {
  const ClientSize area = LogicalScreenSize();
  const int W = area.width, H = area.height;
  int32_t hw = 0, hh = 0, vw = 0, vh = 0;
  gumpsvc::Get().gumpSize(kHorizontalArt, hw, hh);
  gumpsvc::Get().gumpSize(kVerticalArt, vw, vh);
  // The top and bottom pieces also cover the corners. With an 800-pixel-wide area and a vertical
  // piece 10 wide, they start at x = -10 and are 820 wide, while the side pieces are just as high
  // as the area.
  switch (side) {
    case kTop: x = -vw, y = -hh, width = W + 2 * vw, height = hh; break;
    case kBottom: x = -vw, y = H, width = W + 2 * vw, height = hh; break;
    case kLeft: x = -vw, y = 0, width = vw, height = H; break;
    default: x = W, y = 0, width = vw, height = H; break;
  }
  stride = width;
  FrameBitmap* b = SetFrameBitmap(0, std::max(width, 1), std::max(height, 1));
  const bool horizontal = side == kTop || side == kBottom;
  if (b) Tile(b, horizontal ? kHorizontalArt : kVerticalArt, horizontal);
}

// Drawn as a plain gump: its tiled frame at its place, opaque.
bool GameAreaEdgeGump::AddDrawStamp(DrawStamp& stamp) {
  return IsExactly<GameAreaEdgeGump>(*this) && AddBaseDrawStamp(stamp);
}

void GameAreaEdgeGump::RelayoutAll() {
  for (int s = kTop; s <= kRight; ++s)
    if (Edge(s)) Edge(s)->Layout();
}

void GameAreaEdgeGump::HandleLButtonDown(int px, int py) {
  const platform::WindowPoint view = GameViewOffset();
  grabX = px - view.x;
  grabY = py - view.y;
  moving = 1;
}

// Clearing moving means a drag with the right button leaves the area where it is.
void GameAreaEdgeGump::HandleRButtonDown(int px, int py) {
  const platform::WindowPoint view = GameViewOffset();
  grabX = px - view.x;
  grabY = py - view.y;
  moving = 0;
}

void GameAreaEdgeGump::HandleLButtonUp(int, int) {
  moving = 0;
  MouseManager::SetCapture(nullptr);
}

void GameAreaEdgeGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }

void GameAreaEdgeGump::HandleMouseDrag(int px, int py) {
  if (!moving) return;
  platform::WindowPoint& view = GameViewOffset();
  const ClientSize area = LogicalScreenSize(), client = MainClientSize();
  int dx = px - view.x - grabX, dy = py - view.y - grabY;
  // Each step is shortened to end at the client border. With an area 800 wide in a client of 1000
  // and view.x at 150, a dx of 80 would reach 1030, so it becomes 50.
  if (view.x + dx < 0) dx = -view.x;
  if (view.y + dy < 0) dy = -view.y;
  if (area.width + view.x + dx > client.width) dx = client.width - view.x - area.width;
  if (area.height + view.y + dy > client.height) dy = client.height - view.y - area.height;
  if (dx == 0 && dy == 0) return;
  // Keeps view.x + grabX equal to the x of the press, so dx remains px minus that x after earlier
  // moves. A press at 5 with view.x 100 stores -95; a drag to 12 gives 7, then view.x is 107 and
  // grabX -102.
  grabX -= dx;
  grabY -= dy;
  view.x += dx;
  view.y += dy;
  gumpsvc::Get().invalidateScreen();
}

void CreateGameAreaEdges() {
  for (int s = GameAreaEdgeGump::kTop; s <= GameAreaEdgeGump::kRight; ++s)
    if (!Edge(s)) Edge(s) = new GameAreaEdgeGump(s);
}

void ShowGameAreaEdges(bool shown) {
  for (int s = GameAreaEdgeGump::kTop; s <= GameAreaEdgeGump::kRight; ++s)
    if (Edge(s)) Edge(s)->visible = shown ? 1 : 0;
}

GameAreaEdgeGump* GameAreaEdge(int side) { return Edge(side); }
