#pragma once
// Graphical effects: short-lived animated pictures in the world. A missile flies from a place or a
// mobile to another (turned toward its flight unless its direction is fixed, exploding on arrival
// when asked), a burst plays in place at a location or on a mobile, a lightning bolt strikes.
//
// Every effect is a CMissileGump: a top-level gump that never takes the mouse, draws nothing in the
// gump pass, survives the close-all commands and is ticked by CGumpManager::Update every 33 ms. It
// is drawn in the world through the CMissileDrawItem it owns, filed in the draw grid like any other
// world object. An effect attached to a mobile has no draw item: it is a link of the mobile's
// `effects` chain (through attachedNext) and the mobile's drawing draws it with DrawEffectArt.
//
// Screen positions have the view scroll subtracted; the gump's x and y are the effect's anchor, the
// bottom centre of its frame. Frames are art ids graphic + 0x4000 (gump art for lightning); graphics
// are 32-bit, so a server's graphic plus offset never wraps.
#include <cstdint>

#include "core/screen_rect.h"
#include "gump/gump.h"
#include "render/art.h"
#include "world/draw_item.h"

class CMissileDrawItem;
class CMobile;
class CSequence;

// A tile of the map and a height (in steps of 4 pixels).
struct TilePoint {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
};

// One end of a flight: a mobile, or (without one) a place.
struct EffectEnd {
  CMobile* mobile = nullptr;
  TilePoint place;
};

// What a flight, a burst or a bolt is drawn with.
struct EffectLook {
  uint32_t graphic = 0;
  uint32_t hue = 0;         // hue table index, used unchanged; 0 none
  uint32_t blendLevel = 0;  // low four bits choose the blend; 0 opaque
};

// How a burst plays: its speed sets the frame delay (11 - speed), duration its life in ticks
// (0 lives 256), reverse steps frames downwards, ping-pong bounces at the ends of the range.
struct BurstTiming {
  uint8_t speed = 0;
  uint8_t duration = 0;
  bool reverse = false;
  bool pingPong = false;
};

class CMissileGump : public CGump {
 public:
  // A flight (the four moving forms: a place or a mobile at each end).
  CMissileGump(const EffectEnd& source, const EffectEnd& target, const EffectLook& look, uint8_t speed,
               bool fixedDirection, bool explode);
  // A burst at a place.
  CMissileGump(const TilePoint& place, const EffectLook& look, const BurstTiming& timing);
  // A burst on a mobile (attached: appended to the mobile's effects chain).
  CMissileGump(CMobile* mobile, const EffectLook& look, const BurstTiming& timing);
  // Lightning on a mobile, or at a place.
  static CMissileGump* Lightning(CMobile* mobile);
  static CMissileGump* LightningAt(const TilePoint& place);
  ~CMissileGump() override;

  // One 33 ms tick; may delete the effect.
  void Update() override;
  void PreDraw(const ScreenRect&) override {}
  void Draw(const ScreenRect&) override {}
  int HitTest(int, int) override { return 0; }
  int IsDisposable() const override { return 0; }
  int IsMissileGump() const override { return 1; }

  // Whether the effect is attached to a mobile (drawn by the mobile's own drawing).
  bool IsAttached() const { return attached; }
  // The art id of the frame shown now (drawnGraphic + 0x4000).
  uint32_t DrawnArtId() const { return drawnGraphic + 0x4000u; }

  // Moves the screen, exact and target positions when the view scrolls.
  void Shift(int dx, int dy);
  // Forgets the mobile the effect is attached to or flies to (the mobile is going); the effect is
  // deleted by the caller.
  void ForgetTarget() { targetObject = nullptr; }

  TilePoint target;                // tile of the target, or of the target object when last seen
  CMobile* targetObject = nullptr;  // flown to, or attached to
  CMissileDrawItem* drawPart = nullptr;
  int32_t targetScreenX = 0, targetScreenY = 0;
  double stepX = 0, stepY = 0;    // screen pixels a tick
  double exactX = 0, exactY = 0;  // the screen position with fractions (x and y are these truncated)
  uint8_t angle = 0;              // 256 steps a turn; 0 unrotated
  int32_t ticksLeft = 0;
  uint8_t frameDelay = 1;
  uint8_t frameCounter = 0;
  int32_t speedFactor = 0;  // (speed + 3) * 2: pixels a tick toward an object
  uint32_t firstGraphic = 0;
  uint32_t lastGraphic = 0;
  uint32_t frameIndex = 0;  // with data-driven frames
  uint32_t drawnGraphic = 0;
  bool explode = false;
  bool autoAngle = false;
  bool stationary = false;
  bool backwards = false;
  bool pingPong = false;
  bool dataDrivenFrames = false;
  bool randomFrames = false;
  bool attached = false;  // a link of targetObject's effects chain
  CMissileGump* attachedNext = nullptr;
  CSequence* sequence = nullptr;
  uint32_t hue = 0;
  uint32_t blendLevel = 0;

 private:
  CMissileGump();
  // The frame range of graphic g (animation data, or the item tile's quality byte of frames).
  void SetFrameRange(uint32_t g, bool movingWithFixedDirection);
  // The fields both burst forms share.
  void SetUpBurst(const EffectLook& look, const BurstTiming& timing);
  void StepFrame();
  // Flight steps; false when the effect deleted itself.
  bool FlyToPlace();
  bool FlyToObject();
  void MoveDrawPart();
  // The draw part filed in the grid at a tile.
  void PlaceDrawPart(const TilePoint& at);
  // Re-files the draw part, or the mobile an attached effect is drawn with, to show a new frame.
  void Refresh();
  // The hued burst a flight leaves when it explodes.
  void Explode(const TilePoint& at, uint32_t graphic, uint8_t duration);
};

class CMissileDrawItem : public CDrawItem {
 public:
  explicit CMissileDrawItem(CMissileGump* owner);
  ~CMissileDrawItem() override;

  void Draw(const ScreenRect& clip) override;
  void CalcScreenRect() override;
  // An effect never hides a light.
  uint32_t GetTileFlags() const override { return 4; }
  int IsEffect() const override { return 1; }

  CMissileGump* owner = nullptr;
  double exactX = 0, exactY = 0, exactZ = 0;  // the tile position with fractions
  double stepX = 0, stepY = 0, stepZ = 0;     // tile units a tick
};

// An attached effect's frame (art id graphic + 0x4000; nothing when missing), drawn unrotated with
// the hue and blend of the effect, its top-left at rectangle's top-left less the view scroll, into
// the current draw target, clipped to clip. The mobile drawing calls it for every effect of its
// effects chain with a rectangle of the frame's size centred on the figure's box.
void DrawEffectArt(uint32_t graphic, uint8_t angle, const ScreenRect& rectangle, const ScreenRect& clip,
                   uint32_t hue, uint32_t blendLevel);
// The art image of an effect graphic (art id graphic + 0x4000, looked up bounded); invalid when
// missing. The bytes stay valid only until the next art lookup.
ArtImage EffectArtImage(uint32_t graphic);

// truncate(radians * 128 * 0.31831724770174946).
int32_t RadiansToAngle256(float radians);

// Ends every effect of a mobile that is going: its attached effects and every flight to it.
void EndEffectsOf(CMobile* mobile);
