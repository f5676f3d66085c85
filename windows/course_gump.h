#pragma once
// CCourseGump: a map item's window. It shows a section of the world (a fixed gump art, or for art
// 5021 the land of "multimap.rle" scaled into the map area) with the map's course over it: numbered
// pins joined by lines. In edit mode, which only the server grants, the player adds a pin with a
// click (on a line: at its middle, as a new pin between its ends), drags a pin to move it or out of
// the map to remove it, or clears the course; each edit goes to the server (0x56) and is applied
// here, and the server's own edits reach the window the same way.
//
// The course is the map object's list of points. A dragged pin stays in that list, only hidden,
// until the release moves or removes it; a server edit during a drag that moves pins about, clears
// them or ends edit mode drops the drag, so the release tells the server only of a pin it lifted.
#include <cstdint>
#include <vector>

#include "core/mmf.h"
#include "gump/gump.h"
#include "world/multimap.h"
#include "world/object_windows.h"

class CButtonGump;
class CCourseMapObj;
struct CoursePoint;

class CCourseGump : public CGump, private ObjectWatcher {
 public:
  static constexpr int kWorldMapArt = 5021, kFrameArt = 5170, kPinArt = 5020;
  static constexpr int kMapLeft = 24, kMapTop = 31;
  static constexpr int kMaxPins = 50;

  CCourseGump(int x, int y, int art, CObj* map, int x1, int y1, int x2, int y2, int mapWidth, int mapHeight);
  ~CCourseGump() override;

  void RenderMapSection();
  // The click: a pin added (or inserted on the nearest line) when the map allows it.
  void PlacePin(int x, int y);
  void BeginPinDrag(int x, int y);
  // The server's 0x56: pin edits (1 to 5), edit mode (7), a refusal (8).
  void ServerPlot(uint8_t command, uint8_t index, int x, int y);
  void ToggleEditRequest();
  void Clear();
  // After the course changed: pins the window held that are gone are let go, and it repaints.
  void Refresh();

  CCourseMapObj* Map() const;
  bool InMapArea(int x, int y) const;
  // The pins in order, the lifted one left out.
  std::vector<CoursePoint*> Pins() const;
  int PinNumberOf(const CoursePoint* pin) const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleMouseTick() override;
  int IsCourseGump() const override { return 1; }

  int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t mapWidth = 0, mapHeight = 0;
  int32_t editMode = 0;
  CoursePoint* selectedPin = nullptr;
  CoursePoint* liftedPin = nullptr;  // the pin being dragged (still in the list, not drawn)
  int32_t segmentHidden = 0;
  int32_t rubberDrawn = 0;
  int32_t lastRubberX = 0, lastRubberY = 0;
  int32_t markerShown = 0;
  int32_t markerX = 0, markerY = 0;
  int32_t held = 0;
  int32_t clickState = 0;
  uint32_t pressTime = 0;
  int32_t pinDrag = 0;
  CButtonGump* clearButton = nullptr;
  CButtonGump* editToggle = nullptr;

 private:
  void ForgetObject(const CObj* obj) override;
  bool Contains(const CoursePoint* pin) const;
  void CheckHeldPins();
  void EndDrag();
  // The pins before and after the lifted one.
  void Neighbours(CoursePoint*& previous, CoursePoint*& following) const;
  void DrawRubber(int x, int y);
  void EraseRubber();
  void DrawPin(FrameBitmap* b, int x, int y, bool half);
  void DrawNumber(FrameBitmap* b, int number, int x, int y);
  void DrawWorldMap(FrameBitmap* b);
  // The segment nearest a point (its first pin's index + 1; 0 none) for a click or the hover.
  int NearestSegment(int x, int y, bool hover, int& midX, int& midY) const;
  CoursePoint* PinAt(int x, int y) const;
  void Send(uint8_t command, uint8_t index, int x, int y);

  CMMF multimap_;
  std::optional<MultimapView> map_;
  LandGrid grid_;
  std::vector<uint16_t> backup_;
};

// The map-details packet: a new window for the map at 0, 0.
void OpenCourseMap(CObj* map, int art, int x1, int y1, int x2, int y2, int width, int height);
// The map-plot packet for a map with an open window.
void CourseMapPlot(CObj* map, uint8_t command, uint8_t index, int x, int y);
// Every window of the map repaints after an edit of its course (the server's or a window's).
void AfterCourseEdit(CObj* map);
void OnCourseEditToggle(CGump* window);
void OnCourseClear(CGump* window);
