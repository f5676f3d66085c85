#pragma once
// What the window fuzz targets share: a packet framed and handed to its handler as the socket would,
// every open window painted, the mouse's presses at a place, the steps made of those, and the input
// read as records of a selector byte, a length byte and that many payload bytes (the last one cut at
// the input's end).
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "net/dispatch_table.h"
#include "net/packet_lengths.h"

namespace fuzzwindows {

// The payload follows the id; a variable packet gets its length field (cut at 0xFFFF).
inline void Dispatch(uint8_t id, const uint8_t* payload, std::size_t n) {
  std::vector<uint8_t> packet{id};
  if (PacketIsVariable(id)) {
    const std::size_t total = n + 3 > 0xFFFF ? 0xFFFF : n + 3;
    packet.push_back(static_cast<uint8_t>(total >> 8));
    packet.push_back(static_cast<uint8_t>(total));
  }
  packet.insert(packet.end(), payload, payload + n);
  if (PacketHandler h = PacketHandlerFor(id)) h(PacketBytes(packet.data(), packet.size()));
}

inline void PaintWindows() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next) g->Draw(ScreenRect{0, 0, 640, 480});
}

enum class Press { kLeftDown, kLeftUp, kRightClick };

inline void MouseAt(Press press, int x, int y) {
  switch (press) {
    case Press::kLeftDown:
      MouseManager::OnMouseMove(x, y);
      MouseManager::OnLButtonDown(x, y);
      break;
    case Press::kLeftUp:
      MouseManager::OnMouseMove(x, y);
      MouseManager::OnLButtonUp(x, y);
      break;
    case Press::kRightClick:
      MouseManager::OnRButtonDown(x, y);
      MouseManager::OnRButtonUp(x, y);
      break;
  }
}

// The steps every window target takes: 1 paints the windows, 2 presses the left button at the
// point, 3 lets it go there, 4 clicks the right button. False for any other step.
inline bool PaintOrPress(int step, int x, int y) {
  switch (step) {
    case 1: PaintWindows(); return true;
    case 2: MouseAt(Press::kLeftDown, x, y); return true;
    case 3: MouseAt(Press::kLeftUp, x, y); return true;
    case 4: MouseAt(Press::kRightClick, x, y); return true;
    default: return false;
  }
}

// Calls record(selector, payload, n) for each record of the input.
template <class Record>
void ForEachRecord(const uint8_t* data, std::size_t size, Record record) {
  std::size_t at = 0;
  while (at + 2 <= size) {
    const uint8_t selector = data[at];
    const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
    record(selector, data + at + 2, n);
    at += 2 + n;
  }
}

}  // namespace fuzzwindows
