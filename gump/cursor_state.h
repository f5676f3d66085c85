#pragma once
// The cursor state shared between the main thread and the cursor timer thread (private to the
// mouse manager's sources). Locks, in the order they are taken: drawing, position, index, size.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/screen_rect.h"

struct CursorInfo {
  int32_t firstArt = -1;
  int32_t lastArt = -1;
  uint8_t hotX = 0;
  uint8_t hotY = 0;
  uint8_t spare = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool loaded = false;
};

struct CursorImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint16_t> first;   // war mode or the first facet
  std::vector<uint16_t> second;  // peace on other facets (recoloured once)
};

struct DrawRecord {
  int32_t x = 0, y = 0;
  int32_t tableIndex = -1;
  int32_t artId = -1;
  int32_t width = 0, height = 0;
};

struct CursorShared {
  std::mutex drawingLock;
  std::mutex positionLock;
  std::mutex indexLock;
  std::mutex sizeLock;

  std::atomic<int> cursorKind{17};
  std::atomic<bool> changed{true};
  std::atomic<bool> softwareCursor{false};
  std::atomic<bool> presentRequested{false};

  // index lock
  int32_t tableIndex = -1;
  int32_t frameStep = 0;
  int32_t imageArtId = -1;
  CursorInfo table[46];
  // size lock
  int32_t imageWidth = 0, imageHeight = 0;
  // position lock
  int32_t imageX = 0, imageY = 0;
  // drawing lock
  DrawRecord drawRecord;

  // Published by the main thread.
  std::atomic<int32_t> pointerX{0}, pointerY{0};
  std::atomic<bool> playerExists{false}, warMode{false}, inWorld{false}, teardown{false};
  std::atomic<int32_t> facet{0};
  std::atomic<int32_t> viewX{0}, viewY{0}, viewW{640}, viewH{480};
  std::atomic<int32_t> screenW{640}, screenH{480};

  // Main thread only.
  CursorImage images[39];
  bool peaceRecoloured = false;
  bool backBufferSaved = false;
  ScreenRect backBufferRect;
  std::vector<uint16_t> backBufferSave;
  ScreenRect lastDrawnRect;
};

CursorShared& Cursor();
// Resets everything but the locks.
void ResetCursorShared();
