#pragma once
// CRadarGump: the mini map, a picture of the ground, statics and houses around the player, one pixel
// colour per tile from "radarcol.mul", shaded by the light and turned to the game view's
// orientation, inside a frame art (5010 small, 5011 large) through its see-through pixels. It
// rebuilds itself when the centre, the light or the facet changes (checking every 500 ms), and
// blinks the player's place as a white dot. At most one radar exists; a second open switches sizes.
#include <cstdint>
#include <memory>

#include "gump/gump.h"
#include "windows/radar_picture.h"

class CRadarGump : public CGump {
 public:
  static constexpr int kSmallArt = 5010, kLargeArt = 5011;

  CRadarGump(int x, int y, int art);
  ~CRadarGump() override;

  // Rebuilds the picture when anything it shows changed since the last build.
  void RebuildImage();
  void ComposeRotated();
  void BlinkPlayerDot();
  // The game tick's check: a rebuild when 500 ms passed since the last one, then the blink.
  void Update() override;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  int IsRadarGump() const override { return 1; }

  int32_t halfWidth = 0, halfHeight = 0;
  RadarPicture picture;
  int32_t cache[5] = {-1, -1, -1, -1, -1};
  uint32_t lastBuild = 0;
  uint16_t blinkCounter = 0;
  uint16_t savedPixel = 0;
  bool dotShown = false;
  int32_t held = 0, clickState = 0, dragging = 0;
  uint32_t pressTime = 0;

  // Tests: the world the radar reads (null: the program's map and objects).
  static void SetWorldForTests(RadarWorld* world);

 private:
  std::unique_ptr<RadarColours> colours_;
};

// The one radar, or null.
CRadarGump*& TheRadar();
// The world model's rebuildRadar: the open radar rebuilds.
void RebuildRadarIfOpen();
// How the gump manager makes the radar (gump ids 5010 and 5011).
void RegisterRadarFactories();
