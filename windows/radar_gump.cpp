/*
 * Connects the radar window to the program's map, lights and objects. RebuildImage collects the
 * centre, the two light levels and the facet, and when one differs from the cache has the picture
 * built from a RadarWorld; ComposeRotated then turns it into frame 0 through the frame art's mask
 * pixels. Update drives the rebuild check and the blinking dot, which is written straight into
 * that frame, and Draw just copies the frame. Constructing a radar registers it in TheRadar,
 * through which outside callers reach it.
 */
#include "windows/radar_gump.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/app.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "render/pixel_format.h"
#include "scene/light_levels.h"
#include "windows/window_frames.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/multi_manager.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

constexpr uint32_t kCheckInterval = 500;
constexpr int kBlinkTicks = 4;
constexpr int kKeepOnScreen = 160;
constexpr int kDragSlop = 4;

// The program's world: the map and statics blocks, the art aliases and the house pieces.
class ProgramRadarWorld : public RadarWorld {
 public:
  const uint8_t* MapBlock(int32_t block) override { return MapManager::GetMapBlock(block); }
  const uint8_t* StaticsBlock(int32_t block, int32_t* length) override {
    int32_t extra = 0;
    return MapManager::GetStaticsBlock(block, length, &extra);
  }
  uint16_t LandAlias(uint16_t id) override {
    ArtDefHit hit;
    return LookupArtDef(id, &hit) ? hit.alias : id;
  }
  // Statics share the alias table with land, 0x4000 higher: art 0x10 is looked up as 0x4010, and
  // an alias of 0x4020 comes back as 0x20. An alias below 0x4000 would be land, so the art is
  // kept. The sum must fit 16 bits, hence art below 0xC000.
  uint16_t StaticAlias(uint16_t art) override {
    ArtDefHit hit;
    if (!LookupArtDef(static_cast<uint16_t>(art + 0x4000), &hit) || hit.alias < 0x4000) return art;
    return static_cast<uint16_t>(hit.alias - 0x4000);
  }
  void MultiPieces(std::vector<RadarPiece>& out) override {
    // The caller passes the same vector at every build, so old pieces have to go first.
    out.clear();
    for (CObj* o = Lists().multiComponents.Head(); o; o = MultiCompList::Next(o))
      out.push_back({o->locX, o->locY, o->z, static_cast<uint16_t>(o->ArtId() & 0xFFFF), o->hue});
  }
  uint16_t HueColour(int hue, int level) override { return gumpsvc::HueColour(hue, level); }
};

RadarWorld*& TestWorld() {
  static RadarWorld* world = nullptr;
  return world;
}

// The test world is looked up at each call, so setting or clearing it takes effect at the next
// build.
RadarWorld& World() {
  static ProgramRadarWorld program;
  return TestWorld() ? *TestWorld() : program;
}

void LoadColours(RadarColours& out) {
  // A missing file leaves the table all zero and the radar still opens.
  out.fill(0);
  FILE* f = FileManager::open("radarcol.mul", "rb");
  if (!f) {
    KSReport::warning("CRadarGump::CRadarGump: cannot open file ''.\n");
    return;
  }
  std::vector<uint8_t> bytes(out.size() * 2);
  const std::size_t n = FileManager::read(bytes.data(), 2, out.size(), f);
  FileManager::close(f);
  // Cuts the buffer to the entries really read, so a short file gives a partly filled table.
  bytes.resize(n * 2);
  ReadRadarColours(bytes, out);
}

}  // namespace

CRadarGump*& TheRadar() {
  static CRadarGump* radar = nullptr;
  return radar;
}

void CRadarGump::SetWorldForTests(RadarWorld* world) { TestWorld() = world; }

CRadarGump::CRadarGump(int x_, int y_, int art) : CGump(x_, y_, nullptr, nullptr, 2, 1, 1) {
  debugName = "radar gump";
  TheRadar() = this;
  artId = art;
  const ArtSize s = SizeOfArt(art);
  width = stride = std::max(s.w, 2);
  height = std::max(s.h, 2);
  halfWidth = width / 2;
  halfHeight = height / 2;
  picture.Resize(halfWidth, halfHeight);
  FrameBitmap* small = SetFrameBitmap(1, 40, 20);
  std::fill(small->pixels, small->pixels + 40 * 20, uint16_t{0x1414});
  minimisedWidth = 40;
  minimisedHeight = 20;
  FrameFromArt(this, 0, art);
  // The table must exist and be loaded before RebuildImage, which dereferences it.
  colours_ = std::make_unique<RadarColours>();
  LoadColours(*colours_);
  RebuildImage();
}

CRadarGump::~CRadarGump() {
  // A newer radar may already have registered itself, and its entry must survive the end of this
  // one.
  if (TheRadar() == this) TheRadar() = nullptr;
}

void CRadarGump::RebuildImage() {
  const CPlayerMobile* player = ThePlayer();
  const int32_t now[5] = {MapManager::CenterX(), MapManager::CenterY(), GlobalLightLevel(), PersonalLightLevel(),
                          CApp::Instance().currentFacet};
  // lastBuild moves only with a real build, so Update leaves at least 500 ms between its builds;
  // RebuildRadarIfOpen is not held to that gap.
  if (std::equal(now, now + 5, cache)) return;
  std::copy(now, now + 5, cache);
  const MapGeometry& g = MapManager::Geometry();
  RadarView v;
  v.centreX = now[0];
  v.centreY = now[1];
  v.wrapWidth = g.wrapWidth;
  v.wrapHeight = g.wrapHeight;
  v.mapWidth = g.mapWidth;
  v.mapHeight = g.mapHeight;
  v.blocksHigh = g.blocksHigh;
  // Personal light lifts the global darkness: 20 against 5 gives shade 15. A negative result
  // counts as 0, and 31 is the last level of the shade tables.
  int shade = now[2] - now[3];
  if (shade < 0 || (player && player->IsAltHumanBody())) shade = 0;
  v.shade = std::min(shade, 31);
  v.use565 = Use565();
  picture.Build(World(), v, *colours_);
  lastBuild = gumpsvc::Get().tickCount();
  ComposeRotated();
}

void CRadarGump::ComposeRotated() {
  // The saved pixel belongs to the old picture; restoring it after the repaint would leave a wrong
  // colour in the centre.
  blinkCounter = 0;
  savedPixel = 0;
  dotShown = false;
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  // The art has to be drawn again first, since the turned picture only fills mask pixels and the
  // last one has covered them.
  DrawArtInto(artId, 0, 0, b, {0, 0, b->width, b->height});
  TurnRadarPicture(picture, b->pixels, b->width, b->height, RadarMaskColour(Use565()));
  // Past the threshold, so the call below shows the dot at once.
  blinkCounter = 100;
  BlinkPlayerDot();
}

void CRadarGump::BlinkPlayerDot() {
  // Four calls pass and the fifth toggles the dot.
  if (++blinkCounter <= kBlinkTicks) return;
  blinkCounter = 0;
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  uint16_t& dot = b->pixels[static_cast<std::size_t>(b->height / 2) * b->width + b->width / 2];
  if (!dotShown) {
    savedPixel = dot;
    dot = Use565() ? 0xFFFF : 0x7FFF;
    dotShown = true;
  } else {
    dot = savedPixel;
    savedPixel = 0;
    dotShown = false;
  }
}

void CRadarGump::Update() {
  if (gumpsvc::Get().tickCount() - lastBuild >= kCheckInterval) RebuildImage();
  BlinkPlayerDot();
}

void CRadarGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  const FrameBitmap* b = FrameAt(minimised ? 1 : 0);
  if (!b) return;
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  BlitFrameBitmap(b, sx, sy, b->width, b->height, dirty, SpanCopyTransparent);
}

int CRadarGump::HitTest(int px, int py) { return FramePixelHit(this, px, py); }

void CRadarGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  held = 1;
  BringToFront(false);
  if (clickState == 1) {
    clickState = 2;
  } else {
    clickState = 1;
    pressTime = gumpsvc::Get().tickCount();
  }
}

void CRadarGump::HandleMouseTick() {
  // An expired first click is forgotten, so a later press counts as a first one again.
  if (clickState == 1 && gumpsvc::Get().tickCount() - pressTime > gumpsvc::Get().doubleClickTime()) clickState = 0;
}

void CRadarGump::HandleMouseDrag(int px, int py) {
  ResetCursor(0);
  // Moving more than 4 pixels on either axis makes the press a drag and cancels the double click;
  // smaller moves still shift the window while the button is held.
  if (held && clickState != 0 && (std::abs(px - pressX) > kDragSlop || std::abs(py - pressY) > kDragSlop)) {
    dragging = 1;
    clickState = 0;
  }
  if (!held) return;
  // The radar keeps 160 pixels of its extent towards the screen's inside.
  const ClientSize screen = GumpScreenSize();
  int nx = x + (px - pressX), ny = y + (py - pressY);
  // For a radar 200 wide on a screen 800 wide, x stays between -40 and 640. The upper limit is
  // applied last and wins if the two conflict.
  nx = std::max(nx, kKeepOnScreen - width);
  ny = std::max(ny, kKeepOnScreen - height);
  nx = std::min(nx, screen.width - kKeepOnScreen);
  ny = std::min(ny, screen.height - kKeepOnScreen);
  MoveGump(nx - x, ny - y);
}

void CRadarGump::HandleLButtonUp(int, int) {
  held = 0;
  // Decided before the states are reset, but acted on only at the end, once the capture is
  // released.
  const bool doubleClick = !dragging && clickState == 2;
  if (dragging) {
    dragging = 0;
    clickState = 0;
  } else if (clickState == 2) {
    clickState = 0;
  }
  MouseManager::ReleaseCaptureOf(this);
  // The other size replaces this radar: nothing of it may be touched after.
  if (doubleClick) CGumpManager::OpenGump(nullptr, kLargeArt);
}

void CRadarGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }

void RebuildRadarIfOpen() {
  if (CRadarGump* r = TheRadar()) r->RebuildImage();
}

void RegisterRadarFactories() {
  for (int id : {CRadarGump::kSmallArt, CRadarGump::kLargeArt})
    CGumpManager::RegisterWindowFactory(id, [](CObj*, int gumpId, CGump*, int, int) -> CGump* {
      // The gump id doubles as the art number, which is how the same factory makes both sizes.
      return new CRadarGump(0, 0, gumpId);
    });
}
