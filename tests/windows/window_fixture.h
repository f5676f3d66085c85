#pragma once
// The windows over the world on the gump harness: a fresh world model (the world fixture), the
// gump harness's screen, clock, double-click time and box font, every bitmap font counted as
// loaded, the game view made and shown, a pick that finds the objects the test placed, and the
// client packets sent through the game connection, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/gump/gump_harness.h"
#include "tests/world/world_fixture.h"
#include "windows/map_gump.h"

namespace wintest {

using Bytes = std::vector<uint8_t>;

class WindowTest : public worldtest::WorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The pick finds item inside rect (game-view coordinates); the last placed lies on top. The
  // object's screen box becomes rect too (the view is not scrolled).
  void Pickable(CDrawItem* item, ScreenRect rect);
  CMobile* MobileAt(uint32_t serial, ScreenRect rect, int notoriety = 3);
  CDynamicObj* ItemAt(uint32_t serial, uint16_t graphic, ScreenRect rect);
  CPlayerMobile* PlayerAt(ScreenRect rect);

  // Every client packet sent since the last call.
  std::vector<Bytes> TakeSent();
  // The journal's lines as 8-bit text, oldest first.
  static std::vector<std::string> Journal();
  // Alt, Ctrl and Shift as the harness reports them.
  void HoldKeys(bool alt, bool ctrl = false, bool shift = false);

  gumptest::Harness h;
  CMapGump* view = nullptr;

 private:
  struct Pick {
    CDrawItem* item;
    ScreenRect rect;
  };
  std::vector<Pick> picks_;
  std::size_t sentOffset_ = 0;
  bool alt_ = false, ctrl_ = false, shift_ = false;
};

// A packet of an id and big-endian 32-bit serial (0x05, 0x06, 0x09).
Bytes SerialPacket(uint8_t id, uint32_t serial);
// The packets of one id among the sent ones.
std::vector<Bytes> OfId(const std::vector<Bytes>& sent, uint8_t id);

}  // namespace wintest
