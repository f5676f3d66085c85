/*
 * Keeps a single arrow gump on the screen point of a map cell and reports clicks on it to the
 * server. SetPointerGump creates the gump on its first call and afterwards changes only its target
 * or visibility. Each Update then moves it, picks the art for the direction from the player and
 * repaints frame 0, which HitTest reads. A function-local static holds the arrow until its
 * destructor clears it.
 */
#include "windows/pointer_gump.h"

#include <cmath>
#include <numbers>

#include <algorithm>

#include "core/view_state.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/window_packets.h"
#include "render/graphic_manager.h"
#include "windows/item_actions.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "world/view_scroll.h"

namespace {

constexpr uint16_t kQuestArrowReply = 7;
constexpr int kBlinkPeriod = 10;

CPointerGump*& Arrow() {
  static CPointerGump* g = nullptr;
  return g;
}

}  // namespace

int FaceTowardPoint(int x1, int y1, int x2, int y2) {
  // For a target at dx -1, dy -1, atan2 gives -96 steps, plus 64 is -32, and the double modulo
  // wraps it to 224, since % keeps the sign in C++.
  const double radians = std::atan2(static_cast<double>(y2 - y1), static_cast<double>(x2 - x1));
  const int angle = static_cast<int>(radians * 256.0 / (2.0 * std::numbers::pi)) + 64;
  return ((angle % 256) + 256) % 256;
}

int PointerArtForDirection(int direction) {
  // Direction 64 is sector 2 and gives 4503; direction 224 is sector 7 and gives 4500.
  const int sector = (direction & 255) / 32;
  return sector == 7 ? CPointerGump::kBaseArt : CPointerGump::kBaseArt + sector + 1;
}

CPointerGump::CPointerGump(int tx, int ty) : CGump(0, 0, nullptr, nullptr, 1, 1, 1), targetX(tx), targetY(ty) {
  debugName = "pointer gump";
  // The frame takes its size from the base art once; Update paints the other directions into the
  // same frame.
  gumpsvc::Get().gumpSize(kBaseArt, width, height);
  width = stride = std::max(width, 1);
  height = std::max(height, 1);
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  gumpsvc::Get().drawGump(&SpanCopy, kBaseArt, ScreenRect{0, 0, width, height}, 0, 0, FrameBitmapTarget(b));
}

CPointerGump::~CPointerGump() {
  if (Arrow() == this) Arrow() = nullptr;
}

void CPointerGump::Update() {
  bool blink = false;
  if (++blinkCounter > kBlinkPeriod) {
    blinkCounter = 0;
    blink = true;
  }
  const ViewScroll& scroll = TheViewScroll();
  // One cell in +x moves the point 22 pixels right and 22 down, one in +y 22 left and 22 down.
  int32_t sx = (MapManager::Geometry().mapWidth + targetX - targetY) * 22 - scroll.x;
  int32_t sy = (targetX + targetY) * 22 - scroll.y + 20;
  if (g_GameViewGump) {
    const platform::WindowPoint view = GameViewOffset();
    sx += view.x;
    sy += view.y;
    // The upper bounds come last, so they win if the area is smaller than the arrow.
    sx = std::max(sx, view.x);
    sy = std::max(sy, view.y);
    sx = std::min(sx, view.x + GetScreenWidth() - width);
    sy = std::min(sy, view.y + GetScreenHeight() - height);
  }
  MoveGump(sx - x, sy - y, true, nullptr, true);
  const CPlayerMobile* p = ThePlayer();
  const int px = p ? p->locX : MapManager::CenterX(), py = p ? p->locY : MapManager::CenterY();
  shownArt = PointerArtForDirection(FaceTowardPoint(px, py, targetX, targetY));
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  const ScreenRect all{0, 0, width, height};
  gumpsvc::Get().drawGump(&SpanCopy, shownArt, all, 0, 0, FrameBitmapTarget(b));
  // The blink hues the arrow itself: its see-through pixels stay 0 (a plain hue span would turn
  // them into the hue's first colour, a dark square around the arrow).
  if (blink) {
    // The hue index counts from 0, so hue 34 is index 33; it is set before the draw that uses it.
    CurrentHueIndex = kBlinkHue - 1;
    gumpsvc::Get().drawGump(&SpanHueTransparent, shownArt, all, 0, 0, FrameBitmapTarget(b));
  }
}

void CPointerGump::Draw(const ScreenRect& dirty) {
  if (!visible || !InGame()) return;
  CGump::Draw(dirty);
}

// Update paints the arrow's direction and its blink into the frame every tick, and moves it; Draw
// itself changes nothing, so the frame and the place cover the picture.
bool CPointerGump::AddDrawStamp(DrawStamp& stamp) {
  // A derived class could draw more than this stamp covers.
  if (!IsExactly<CPointerGump>(*this)) return false;
  const bool shown = visible && InGame();
  stamp.Add(static_cast<uint64_t>(shown));
  if (!shown) return true;
  return AddBaseDrawStamp(stamp);
}

int CPointerGump::HitTest(int px, int py) { return FramePixel(CurrentBitmap(), px, py) != 0; }

void CPointerGump::HandleLButtonUp(int, int) {
  MouseManager::SetCapture(nullptr);
  SendQuestArrowClick(0);
}

void CPointerGump::HandleRButtonUp(int, int) {
  MouseManager::SetCapture(nullptr);
  SendQuestArrowClick(1);
}

CPointerGump* ThePointerGump() {
  CPointerGump* g = Arrow();
  // A pointer to an arrow that is no longer live reads as null, so SetPointerGump makes a new one.
  return g && IsLiveObject(g) ? g : nullptr;
}

CPointerGump* SetPointerGump(int tx, int ty, int show) {
  CPointerGump* g = ThePointerGump();
  if (!g) {
    g = Arrow() = new CPointerGump(tx, ty);
    g->visible = show ? 1 : 0;
    g->AddGump(nullptr);
    return g;
  }
  if (show) {
    g->targetX = tx;
    g->targetY = ty;
    g->visible = 1;
  } else {
    // Hiding keeps the old target; the next showing call replaces it.
    g->visible = 0;
  }
  return g;
}

void SendQuestArrowClick(int button) {
  if (!GameConnectionExists()) return;
  PacketBuffer p;
  BuildExtendedCommand(p, kQuestArrowReply);
  PacketPut8(p, static_cast<uint8_t>(button));
  SendWindowPacket(p);
}
