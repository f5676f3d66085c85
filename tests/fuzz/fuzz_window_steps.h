#pragma once
// What the window fuzz targets share: a packet framed and handed to its handler as the socket would,
// every open window painted, the mouse's presses at a place, the steps made of those, and the input
// read as records of a selector byte, a length (one byte, or two high byte first) and that many
// payload bytes (the last one cut at the input's end).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "net/dispatch_table.h"
#include "net/packet_lengths.h"

namespace fuzzwindows {

// The lead bytes (a sub-command the target keeps) and the payload follow the id; a variable packet
// gets its length field, and the packet is cut at 0xFFFF bytes.
inline void Dispatch(uint8_t id, const uint8_t* payload, std::size_t n, std::initializer_list<uint8_t> lead = {}) {
  std::vector<uint8_t> packet{id};
  const std::size_t header = PacketIsVariable(id) ? 3 : 1;
  const std::size_t body = std::min<std::size_t>(lead.size() + n, 0xFFFF - header);
  if (header == 3) {
    packet.push_back(static_cast<uint8_t>((header + body) >> 8));
    packet.push_back(static_cast<uint8_t>(header + body));
  }
  packet.insert(packet.end(), lead.begin(), lead.end());
  packet.insert(packet.end(), payload, payload + (body - lead.size()));
  if (!PacketHandlersInstalled()) {
    // Without the program's handler table every packet would reach nothing and the target would
    // pass while testing nothing.
    std::fprintf(stderr, "fuzz target: no packet handlers installed\n");
    std::abort();
  }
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

// Calls record(selector, payload, n) for each record of the input, whose lengths take LengthBytes
// bytes (1 or 2).
template <int LengthBytes = 1, class Record>
void ForEachRecord(const uint8_t* data, std::size_t size, Record record) {
  static_assert(LengthBytes == 1 || LengthBytes == 2);
  constexpr std::size_t kHead = 1 + LengthBytes;
  std::size_t at = 0;
  while (at + kHead <= size) {
    const uint8_t selector = data[at];
    const std::size_t length =
        LengthBytes == 1 ? data[at + 1] : static_cast<std::size_t>(data[at + 1]) << 8 | data[at + 2];
    const std::size_t n = std::min<std::size_t>(length, size - at - kHead);
    record(selector, data + at + kHead, n);
    at += kHead + n;
  }
}

// The input's records with one-byte lengths: a selector below the list's size sends that packet of
// the list, any other is the target's step(selector, payload, n).
template <std::size_t N, class Step>
void PacketsAndSteps(const uint8_t* data, std::size_t size, const uint8_t (&packets)[N], Step step) {
  ForEachRecord(data, size, [&](uint8_t selector, const uint8_t* payload, std::size_t n) {
    if (selector < N)
      Dispatch(packets[selector], payload, n);
    else
      step(selector, payload, n);
  });
}

}  // namespace fuzzwindows
