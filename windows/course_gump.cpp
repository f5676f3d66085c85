/*
 * Shows a map with a numbered course of pins joined by lines, and lets the player add, insert,
 * move and remove pins while the server has editing switched on. The pins live in a linked list on
 * the map object; the window keeps only pointers into it, which must be checked after every edit
 * of the list. An edit made here is sent and applied locally at once, and AfterCourseEdit then
 * repaints each window showing that map. RenderMapSection rebuilds the whole picture, while the
 * lines of a dragged pin are drawn over it and erased from a saved copy. Presses are sorted by a
 * small click state, so a pin is placed only once the double-click time has passed.
 */
#include "windows/course_gump.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/app.h"
#include "core/ks_report.h"
#include "core/shutdown_flags.h"
#include "core/system_message.h"
#include "gump/background_painters.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/window_packets.h"
#include "windows/item_actions.h"
#include "windows/screen_colour.h"
#include "windows/window_frames.h"
#include "world/dynamic_obj.h"
#include "world/obj.h"

namespace {

constexpr int kDecorationArt = 5021, kClearArt = 5018, kEditOffArt = 5016, kEditOnArt = 5017;
constexpr int kRampHue = 349;  // hue table entry 348
constexpr int kNumberFont = 3;
constexpr int kDragStart = 5;
// The comparison with this distance is strict: 9 pixels from a segment is near enough, 10 is not.
constexpr int kNearEnough = 10;
constexpr uint8_t kDenied = 8, kEditState = 7;

// Gives null for any other kind of window, so the callbacks can be handed whatever owns the
// button.
CCourseGump* Window(CGump* g) { return dynamic_cast<CCourseGump*>(g); }

uint16_t White() { return ScreenColour(0x7FFF); }

// Visits the pixels of a line from (x0, y0) to (x1, y1) inside the bitmap.
template <class Visit>
void ForEachLinePixel(const FrameBitmap* b, int x0, int y0, int x1, int y1, Visit visit) {
  // Steps with an integer error term, dy being kept negative. From (0, 0) to (3, 1) the error
  // starts at 2 and the visited pixels are (0, 0), (1, 0), (2, 1) and (3, 1). The visitor receives
  // the index into the pixel array, not the coordinates.
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // The step limit bounds the work for a pin with far-off coordinates; such a line is simply cut
  // short.
  for (int steps = 0; steps < 8192; ++steps) {
    if (x0 >= 0 && y0 >= 0 && x0 < b->width && y0 < b->height) visit(static_cast<std::size_t>(y0) * b->width + x0);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

int Digits(int n) { return static_cast<int>(std::to_string(n).size()); }

}  // namespace

// The base is built at 1 by 1, because the real size depends on the art and is only set further
// down.
CCourseGump::CCourseGump(int x_, int y_, int art, CObj* map, int x1_, int y1_, int x2_, int y2_, int w, int h)
    : CGump(x_, y_, nullptr, map, 2, 1, 1), multimap_(CApp::get_HDpath("multimap.rle").c_str()) {
  debugName = "Course gump";
  artId = art;
  x1 = x1_, y1 = y1_, x2 = x2_, y2 = y2_;
  mapWidth = std::max(w, 1);
  mapHeight = std::max(h, 1);
  if (map && map->IsCourseMap()) {
    // A newer window for the same map takes this pointer over, which is why the destructor checks
    // it before clearing it.
    static_cast<CCourseMapObj*>(map)->courseGump = this;
    ObjectWindows::Watch(map, this);
  }
  if (art == kWorldMapArt) {
    // The world map is sized from the map section plus 44 and 61 pixels for its frame; the other
    // arts bring their own size.
    width = mapWidth + 44;
    height = mapHeight + 61;
    if (const uint8_t* base = multimap_.Open(false)) {
      map_ = ReadMultimap(std::span<const uint8_t>(base, static_cast<std::size_t>(multimap_.size())));
    } else {
      // Without the file map_ stays empty and DrawWorldMap returns early, but the frame, pins and
      // lines still work.
      KSReport::warning("CCourseGump: cannot open '%s'; the map shows no land.\n", multimap_.name().c_str());
    }
    grid_.Size(mapWidth, mapHeight);
  } else {
    const ArtSize s = SizeOfArt(art);
    width = std::max(s.w, 1);
    height = std::max(s.h, 1);
  }
  stride = width;
  SetFrameBitmap(0, width, height);
  FrameBitmap* small = SetFrameBitmap(1, 40, 20);
  std::fill(small->pixels, small->pixels + 40 * 20, uint16_t{0x1414});
  minimisedWidth = 40;
  minimisedHeight = 20;
  // Must stay as large as frame 0, because both are addressed with the same pixel index.
  backup_.assign(static_cast<std::size_t>(width) * height, 0);
  RenderMapSection();
  clearButton = new CButtonGump(width / 2 - 55, height - 24, this, CButtonGump::kPush, 0, &OnCourseClear, kClearArt, kClearArt);
  clearButton->AddGump(this);
  // Hidden until the server reports that editing is on.
  clearButton->visible = 0;
  editToggle = new CButtonGump(width / 2 - 70, 5, this, CButtonGump::kToggle, 0, &OnCourseEditToggle, kEditOffArt, kEditOnArt);
  editToggle->AddGump(this);
}

CCourseGump::~CCourseGump() {
  const bool tearingDown = CGumpManager::DeletingChildren() || shutdownSequenceStarted || MainWindowDestroyed;
  // Closing during an edit tells the server that editing ends, except when the whole client or a
  // parent window is going down.
  if (editMode && !tearingDown) Send(kPlotToggleEdit, 0, 0, 0);
  if (CCourseMapObj* map = Map(); map && map->courseGump == this) map->courseGump = nullptr;
  ObjectWindows::UnwatchAll(this);
}

void CCourseGump::ForgetObject(const CObj* obj) {
  if (object != obj) return;
  // With the object cleared, Map() returns null in the destructor, so no packet is sent and the
  // departing map is not touched. The window is gone after this call.
  object = nullptr;
  selectedPin = liftedPin = nullptr;
  delete this;
}

CCourseMapObj* CCourseGump::Map() const {
  return object && IsLiveObject(object) && object->IsCourseMap() ? static_cast<CCourseMapObj*>(object) : nullptr;
}

// Both edges are included: a map 200 wide reaches from kMapLeft to kMapLeft + 199.
bool CCourseGump::InMapArea(int px, int py) const {
  return px >= kMapLeft && px <= mapWidth + kMapLeft - 1 && py >= kMapTop && py <= mapHeight + kMapTop - 1;
}

// Compares addresses without following the pointer given, so it may be asked about a pin that has
// already been removed.
bool CCourseGump::Contains(const CoursePoint* pin) const {
  const CCourseMapObj* map = Map();
  for (const CoursePoint* p = map ? map->points : nullptr; p; p = p->next)
    if (p == pin) return true;
  return false;
}

// The lifted pin is left out, so those after it move up: with the second of four pins lifted, the
// third is drawn as number 2.
std::vector<CoursePoint*> CCourseGump::Pins() const {
  std::vector<CoursePoint*> out;
  const CCourseMapObj* map = Map();
  for (CoursePoint* p = map ? map->points : nullptr; p; p = p->next)
    if (p != liftedPin) out.push_back(p);
  return out;
}

int CCourseGump::PinNumberOf(const CoursePoint* pin) const {
  const std::vector<CoursePoint*> pins = Pins();
  const auto at = std::find(pins.begin(), pins.end(), pin);
  // Numbers start at 1; 0 means that the pin is not on the course or is the one lifted.
  return at == pins.end() ? 0 : static_cast<int>(at - pins.begin()) + 1;
}

// Searches the full list, since Pins() omits the lifted pin. An end of the course leaves that side
// null, and with nothing lifted both are null.
void CCourseGump::Neighbours(CoursePoint*& previous, CoursePoint*& following) const {
  previous = following = nullptr;
  const CCourseMapObj* map = Map();
  if (!liftedPin || !map) return;
  for (CoursePoint* p = map->points; p; p = p->next) {
    if (p->next == liftedPin) previous = p;
    if (p == liftedPin) following = p->next;
  }
}

void CCourseGump::Send(uint8_t command, uint8_t index, int px, int py) {
  const CCourseMapObj* map = Map();
  if (!map) return;
  PacketBuffer p;
  BuildMapPlot(p, map->serial, command, index, px, py);
  SendWindowPacket(p);
}

// ---- painting

void CCourseGump::DrawPin(FrameBitmap* b, int px, int py, bool half) {
  const ArtSize s = SizeOfArt(kPinArt);
  int left = px - (s.w >> 1);
  // On the last column of the map the pin is shifted one pixel to the left.
  if (px == mapWidth + kMapLeft - 1) --left;
  const ScreenRect all{0, 0, b->width, b->height};
  gumpsvc::Get().drawGump(half ? SpanTranslucent : SpanCopyTransparent, kPinArt, all, left, py - (s.h >> 1),
                          FrameBitmapTarget(b));
}

void CCourseGump::DrawNumber(FrameBitmap* b, int number, int px, int py) {
  const int digits = Digits(number);
  // The number goes left of the pin when there is room, otherwise to its right. With two digits
  // the limit is 47: a pin at 40 puts the text at 45, one at 100 puts it at 68.
  const int at = px < 16 * digits + 15 ? px + 5 : px - 16 * digits;
  gumpsvc::Get().drawString(at, py - 5, kNumberFont, 0, std::to_string(number).c_str(), FrameBitmapTarget(b),
                            {0, 0, b->width, b->height});
}

void CCourseGump::DrawWorldMap(FrameBitmap* b) {
  if (!map_) return;
  const CourseSection section{x1, y1, x2, y2, mapWidth, mapHeight};
  const int peak = CountSectionLand(*map_, section, grid_);
  uint16_t ramp[256];
  // The more land a pixel counts, the lower its step on the hue ramp. With a peak of 4, counts 1
  // to 4 give steps 23, 15, 7 and 0. A peak of 0 fails the comparison, so nothing is divided by
  // it.
  for (int t = 1; t <= 255; ++t)
    ramp[t] = ScreenColour(gumpsvc::HueColour(kRampHue, t <= peak ? 31 * (peak - t) / peak : 0));
  for (int row = 0; row < mapHeight; ++row) {
    const uint8_t* counts = grid_.counts.data() + static_cast<std::size_t>(row) * mapWidth;
    uint16_t* dst = b->pixels + static_cast<std::size_t>(kMapTop + row) * b->width + kMapLeft;
    if (kMapTop + row >= b->height) break;
    for (int col = 0; col < mapWidth && kMapLeft + col < b->width; ++col)
      if (counts[col]) dst[col] = ramp[counts[col]];
  }
}

void CCourseGump::RenderMapSection() {
  // The whole picture is rebuilt, so any rubber lines on it are gone and must not be erased later.
  rubberDrawn = 0;
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  const ScreenRect all{0, 0, b->width, b->height};
  if (artId == kWorldMapArt) {
    DrawFrameBitmap(kFrameArt, b, false);
    DrawWorldMap(b);
  } else {
    DrawArtInto(artId, 0, 0, b, all);
  }
  const ArtSize deco = SizeOfArt(kDecorationArt);
  DrawArtInto(kDecorationArt, width - deco.w - 26, height - deco.h - 34, b, all);
  const std::vector<CoursePoint*> pins = Pins();
  CoursePoint *owner = nullptr, *following = nullptr;
  Neighbours(owner, following);
  const uint16_t white = White();
  for (std::size_t i = 0; i + 1 < pins.size(); ++i) {
    // The list here skips the lifted pin, so the segment starting at its predecessor is the direct
    // join across the gap. It is left out while the rubber lines show the course through the
    // pointer.
    if (segmentHidden && pins[i] == owner) continue;
    ForEachLinePixel(b, pins[i]->x, pins[i]->y, pins[i + 1]->x, pins[i + 1]->y, [&](std::size_t at) { b->pixels[at] = white; });
  }
  // Pins and numbers are drawn after all the lines so that no line crosses them.
  for (std::size_t i = 0; i < pins.size(); ++i) {
    DrawPin(b, pins[i]->x, pins[i]->y, false);
    DrawNumber(b, static_cast<int>(i) + 1, pins[i]->x, pins[i]->y);
  }
  if (markerShown) DrawPin(b, markerX, markerY, true);
  // While a pin is lifted, the rubber lines are erased from this picture.
  if (liftedPin) std::copy(b->pixels, b->pixels + backup_.size(), backup_.begin());
}

void CCourseGump::DrawRubber(int px, int py) {
  FrameBitmap* b = FrameAt(0);
  CoursePoint *previous = nullptr, *following = nullptr;
  Neighbours(previous, following);
  const uint16_t white = White();
  for (CoursePoint* anchor : {previous, following}) {
    if (!anchor) continue;
    // Each line starts at the pointer, and EraseRubber has to walk it in the same direction to
    // meet exactly the same pixels.
    ForEachLinePixel(b, px, py, anchor->x, anchor->y, [&](std::size_t at) { b->pixels[at] = Translucent(b->pixels[at], white); });
    // The blended line runs over the neighbour's pin and number, so both are drawn again on top.
    DrawPin(b, anchor->x, anchor->y, false);
    DrawNumber(b, PinNumberOf(anchor), anchor->x, anchor->y);
  }
  rubberDrawn = 1;
  lastRubberX = px;
  lastRubberY = py;
}

void CCourseGump::EraseRubber() {
  if (!rubberDrawn) return;
  FrameBitmap* b = FrameAt(0);
  CoursePoint *previous = nullptr, *following = nullptr;
  Neighbours(previous, following);
  for (CoursePoint* anchor : {previous, following}) {
    if (!anchor) continue;
    // Restores just the pixels of the line from the saved picture, which is far less work than a
    // full repaint for each mouse move.
    ForEachLinePixel(b, lastRubberX, lastRubberY, anchor->x, anchor->y, [&](std::size_t at) { b->pixels[at] = backup_[at]; });
  }
  rubberDrawn = 0;
}

void CCourseGump::Draw(const ScreenRect& dirty) { DrawFrameAndChildren(this, dirty); }
int CCourseGump::HitTest(int px, int py) { return FramePixelHit(this, px, py); }

// ---- pins under the pointer

CoursePoint* CCourseGump::PinAt(int px, int py) const {
  const ArtSize s = SizeOfArt(kPinArt);
  CoursePoint* hit = nullptr;
  for (CoursePoint* p : Pins())
    if (std::abs(p->x - px) <= s.w / 2 && std::abs(p->y - py) <= s.h / 2) hit = p;
  return hit;
}

// Returns the number of the segment, 1 being the one between the first two pins, or 0 if none is
// near, and sets the midpoint only when one is found. For pins (0, 0) and (100, 0) and the point
// (40, 6), the distances along are 40 and 60 and the one across is 6, giving segment 1 with
// midpoint (50, 0).
int CCourseGump::NearestSegment(int px, int py, bool hover, int& midX, int& midY) const {
  const std::vector<CoursePoint*> pins = Pins();
  int best = kNearEnough, found = 0;
  for (std::size_t k = 1; k < pins.size(); ++k) {
    const int ax = pins[k - 1]->x, ay = pins[k - 1]->y;
    int bx = pins[k]->x, by = pins[k]->y;
    // Two pins on the same spot have no direction, so for a click the end is moved one pixel
    // diagonally; the midpoint still uses the real positions.
    if (!hover && ax == bx && ay == by) {
      ++bx;
      ++by;
    }
    if (hover && (px < std::min(ax, bx) - 9 || px > std::max(ax, bx) + 9 || py < std::min(ay, by) - 9 ||
                  py > std::max(ay, by) + 9))
      continue;
    const int64_t dx = bx - ax, dy = by - ay;
    int64_t len = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    // Avoids a division by zero when hovering over two pins on the same spot.
    if (len == 0) len = 1;
    const int64_t along1 = (dx * (px - ax) + dy * (py - ay)) / len;
    const int64_t along2 = (dx * (bx - px) + dy * (by - py)) / len;
    const int64_t across = ((ay - py) * dx - (ax - px) * dy) / len;
    // The two distances along the line add up to about its length, so one reaching that length
    // means the point lies at or beyond the other end.
    const bool inside = hover ? along1 < len && along2 < len : std::llabs(along1) < len && std::llabs(along2) < len;
    if (inside && std::llabs(across) < best) {
      best = static_cast<int>(std::llabs(across));
      found = static_cast<int>(k);
      midX = (pins[k - 1]->x + pins[k]->x) / 2;
      midY = (pins[k - 1]->y + pins[k]->y) / 2;
    }
  }
  return found;
}

void CCourseGump::PlacePin(int px, int py) {
  CCourseMapObj* map = Map();
  if (!map || map->pointCount >= kMaxPins || !editMode || !InMapArea(px, py)) return;
  int mx = 0, my = 0;
  const int segment = NearestSegment(px, py, false, mx, my);
  if (segment > 0) {
    // A click near a segment puts the pin at the segment's midpoint, not under the pointer;
    // anywhere else the pin is appended where the click was.
    Send(kPlotInsertPin, static_cast<uint8_t>(segment), mx, my);
    map->EditPoints(kPlotInsertPin, segment, static_cast<int16_t>(mx), static_cast<int16_t>(my));
  } else {
    Send(kPlotAddPin, 0, px, py);
    map->EditPoints(kPlotAddPin, 0, static_cast<int16_t>(px), static_cast<int16_t>(py));
  }
  AfterCourseEdit(map);
}

void CCourseGump::BeginPinDrag(int px, int py) {
  if (!editMode || !selectedPin || !Contains(selectedPin)) {
    selectedPin = nullptr;
    return;
  }
  // The pin stays in the map's list while lifted; it only disappears from Pins().
  liftedPin = selectedPin;
  CoursePoint *previous = nullptr, *following = nullptr;
  Neighbours(previous, following);
  // At either end of the course there is no direct join between two neighbours to hide.
  segmentHidden = previous && following ? 1 : 0;
  markerShown = 0;
  // This render leaves the lifted pin out and saves the picture, so it must come before the first
  // rubber line.
  RenderMapSection();
  if (px >= 0 && py >= 0 && px < width && py < height) DrawRubber(px, py);
}

void CCourseGump::EndDrag() {
  // The pins are released before the repaint, otherwise the dropped pin would still be left out of
  // the picture.
  liftedPin = selectedPin = nullptr;
  segmentHidden = 0;
  pinDrag = 0;
  RenderMapSection();
}

// ---- mouse

void CCourseGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  held = 1;
  BringToFront(false);
  if (clickState == 1) {
    // State 2 marks a second press in time. The tick acts on state 1 alone, so a double click
    // places no pin.
    clickState = 2;
  } else {
    clickState = 1;
    pressTime = gumpsvc::Get().tickCount();
  }
  selectedPin = editMode ? PinAt(px, py) : nullptr;
}

void CCourseGump::HandleMouseTick() {
  if (clickState != 1 || gumpsvc::Get().tickCount() - pressTime <= gumpsvc::Get().doubleClickTime()) return;
  clickState = 0;
  // When the double-click time has run out, a button still down begins a drag and one already
  // released counts as a single click.
  if (held) {
    pinDrag = 1;
    BeginPinDrag(pressX, pressY);
  } else {
    PlacePin(pressX, pressY);
  }
}

void CCourseGump::HandleMouseDrag(int px, int py) {
  if (!selectedPin && !liftedPin) {
    ResetCursor(0);
    if (held) MoveGump(px - pressX, py - pressY);
    return;
  }
  // Erased first, while the saved picture and the neighbours still match the lines that were
  // drawn.
  EraseRubber();
  if (liftedPin) {
    CoursePoint *previous = nullptr, *following = nullptr;
    Neighbours(previous, following);
    // Inside the map the course runs through the pointer; outside it the neighbours are joined
    // directly, showing the course as it would be without the pin.
    if (InMapArea(px, py)) {
      if (previous && following && !segmentHidden) {
        segmentHidden = 1;
        RenderMapSection();
      }
      DrawRubber(px, py);
    } else if (segmentHidden) {
      segmentHidden = 0;
      RenderMapSection();
    }
  }
  // Moving 5 pixels on either axis starts the drag without waiting for the time limit. Clearing
  // the click state keeps this from running again.
  if (held && clickState != 0 && (std::abs(px - pressX) >= kDragStart || std::abs(py - pressY) >= kDragStart)) {
    pinDrag = 1;
    clickState = 0;
    BeginPinDrag(px, py);
  }
}

void CCourseGump::HandleLButtonUp(int px, int py) {
  held = 0;
  const bool ended = pinDrag != 0;
  if (pinDrag) {
    pinDrag = 0;
    clickState = 0;
  } else if (clickState == 2) {
    clickState = 0;
  }
  CCourseMapObj* map = Map();
  if (ended && liftedPin && map && Contains(liftedPin)) {
    int n = 0;
    // Counts in the full list with the lifted pin included, from zero: the third pin is sent as 2.
    for (CoursePoint* p = map->points; p && p != liftedPin; p = p->next) ++n;
    if (InMapArea(px, py)) {
      Send(kPlotMovePin, static_cast<uint8_t>(n), px, py);
      liftedPin->x = static_cast<int16_t>(px);
      liftedPin->y = static_cast<int16_t>(py);
    } else {
      Send(kPlotRemovePin, static_cast<uint8_t>(n), 0, 0);
      // Dropped before the list is edited, so the window does not keep a pointer to the removed
      // pin.
      liftedPin = nullptr;
      map->EditPoints(kPlotRemovePin, n, 0, 0);
    }
  }
  if (ended) EndDrag();
  selectedPin = nullptr;
  if (ended && map) AfterCourseEdit(map);
  MouseManager::ReleaseCaptureOf(this);
}

void CCourseGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }

void CCourseGump::HandleMouseMove(int px, int py) {
  const CCourseMapObj* map = Map();
  ResetCursor(0);
  // No insertion marker is offered when the course is full, during a press or while a pin is
  // lifted.
  if (!editMode || !map || map->pointCount >= kMaxPins || held || liftedPin) return;
  if (PinAt(px, py)) {
    if (markerShown) {
      markerShown = 0;
      RenderMapSection();
    }
    return;
  }
  int mx = 0, my = 0;
  if (NearestSegment(px, py, true, mx, my) > 0) {
    // The marker sits at the segment's midpoint, so moving along the same segment needs no
    // repaint.
    if (markerShown && markerX == mx && markerY == my) return;
    markerShown = 1;
    markerX = mx;
    markerY = my;
    RenderMapSection();
  } else if (markerShown) {
    markerShown = 0;
    RenderMapSection();
  }
}

// ---- the server's edits and the buttons

void CCourseGump::Refresh() {
  // An edit may have removed a pin this window still points at, so the pointers are checked before
  // anything is painted.
  CheckHeldPins();
  RenderMapSection();
}

void CCourseGump::CheckHeldPins() {
  if (selectedPin && !Contains(selectedPin)) selectedPin = nullptr;
  if (liftedPin && !Contains(liftedPin)) {
    // The lifted pin is gone from the course: the drag is over and nothing will be sent for it.
    liftedPin = nullptr;
    segmentHidden = 0;
    pinDrag = 0;
    rubberDrawn = 0;
  }
}

void CCourseGump::ServerPlot(uint8_t command, uint8_t index, int px, int py) {
  CCourseMapObj* map = Map();
  if (!map) return;
  if (command >= kPlotAddPin && command <= kPlotClearPins) {
    // Coordinates are limited to what a pin can store: 40000 becomes 32767 instead of wrapping to
    // a negative number.
    map->EditPoints(command, index, static_cast<int16_t>(std::clamp(px, -32768, 32767)),
                    static_cast<int16_t>(std::clamp(py, -32768, 32767)));
    AfterCourseEdit(map);
    return;
  }
  if (command == kEditState) {
    // Only an index of 1 switches editing on; any other value switches it off and ends a drag in
    // progress.
    editMode = index == 1 ? 1 : 0;
    if (!editMode && liftedPin) EndDrag();
    if (editToggle) {
      editToggle->currentFrame = editMode;
      // The two pictures may differ in width, so the button is centred again for the one now
      // shown.
      editToggle->x = width / 2 - SizeOfArt(editMode ? kEditOnArt : kEditOffArt).w / 2;
    }
    if (clearButton) clearButton->visible = editMode;
    return;
  }
  if (command == kDenied) ShowSystemMessage(0, 3, "Request to edit denied.");
}

void CCourseGump::ToggleEditRequest() {
  // The toggle shows the server's answer only.
  if (editToggle) editToggle->currentFrame = editToggle->currentFrame ? 0 : 1;
  Send(kPlotToggleEdit, 0, 0, 0);
}

void CCourseGump::Clear() {
  CCourseMapObj* map = Map();
  if (!map) return;
  Send(kPlotClearPins, 0, 0, 0);
  // The pointers are dropped before the pins they refer to are cleared.
  liftedPin = selectedPin = nullptr;
  map->EditPoints(kPlotClearPins, 0, 0, 0);
  AfterCourseEdit(map);
}

void OnCourseEditToggle(CGump* window) {
  if (CCourseGump* w = Window(window)) w->ToggleEditRequest();
}
void OnCourseClear(CGump* window) {
  if (CCourseGump* w = Window(window)) w->Clear();
}

void OpenCourseMap(CObj* map, int art, int x1, int y1, int x2, int y2, int width, int height) {
  auto* window = new CCourseGump(0, 0, art, map, x1, y1, x2, y2, width, height);
  window->AddGump(nullptr);
}

void CourseMapPlot(CObj* map, uint8_t command, uint8_t index, int x, int y) {
  if (!map || !map->IsCourseMap()) return;
  CGump* linked = static_cast<CCourseMapObj*>(map)->courseGump;
  // The linked window must be known to be live before the cast inspects its type.
  if (!linked || !IsLiveObject(linked)) return;
  if (CCourseGump* window = Window(linked)) window->ServerPlot(command, index, x, y);
}

// Goes through the window list rather than the map's single pointer, so that several windows open
// on one map all stay current.
void AfterCourseEdit(CObj* map) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsCourseGump() && g->object == map) static_cast<CCourseGump*>(g)->Refresh();
}
