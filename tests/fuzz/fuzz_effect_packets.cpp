// The effect, sound, music, weather and sequence packets on a live world: four mobiles near the
// view's centre, effects ticking, mobiles animating, walking, dying and going, and the world drawn
// through the light pass in between. Input: records of a selector byte, a length byte and that
// many payload bytes; a selector names a packet (the payload follows its id, cut or short as it
// comes) or a step of the world.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/config.h"
#include "gump/gump_manager.h"
#include "handlers/effect_packets.h"
#include "handlers/packet_handlers.h"
#include "net/dispatch_table.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/light_manager.h"
#include "render/pixel_tables.h"
#include "scene/draw_item_drawing.h"
#include "scene/effect_outputs.h"
#include "scene/effect_sequence.h"
#include "scene/figure_box.h"
#include "scene/light_levels.h"
#include "scene/light_passes.h"
#include "scene/light_sources.h"
#include "scene/missile_gump.h"
#include "scene/weather_manager.h"
#include "scene/world_redraw.h"
#include "tools/sampledata/lib/light_writer.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "windows/object_barks.h"
#include "windows/text_manager.h"
#include "world/action_animations.h"
#include "world/container_obj.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/object_windows.h"
#include "world/tile_data.h"
#include "world/view_scroll.h"
#include "world/world_actions.h"

namespace {

constexpr int kCentre = 1000;
// A selector below 0x80 indexes this list modulo 8, so the modulus must change with the number of
// ids.
constexpr uint8_t kPackets[] = {0x70, 0xC0, 0xC7, 0x23, 0x54, 0x6D, 0x65, 0x7B};

// Fills the tables and hooks that last for the whole process. What a single input changes is reset
// at the end of LLVMFuzzerTestOneInput instead.
void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  BuildStartupTables();
  std::vector<uint8_t> tiles = sampledata::BuildTileData();
  ParseTileData(tiles, TileTables());
  const sampledata::IndexedFile lights = sampledata::SampleLightFiles();
  thelightthingie::UseFileImages(lights.Index(), lights.Data());
  DrawHooks().dirtyRect = [](const ScreenRect& r) { DirtyRect(&r); };
  DrawHooks().invalidateScreen = &InvalidateScreen;
  // The view hooks read TheViewScroll() when they are called, so the scroll can be set after them,
  // at the end of this function.
  DrawHooks().viewX = [] { return TheViewScroll().x; };
  DrawHooks().viewY = [] { return TheViewScroll().y; };
  WorldPass().paintWorldRect = &DrawGridRect;
  WorldPass().lightPass = &LightPass;
  WorldActions().dirtyObjectLight = &DirtyLightOf;
  InstallPacketHandlers();
  InstallObjectDrawing(ObjectDrawing());
  InstallObjectBarks(ObjectBarks());
  SystemMessageShow().show = &ShowSystemMessageInGame;
  SystemMessageShow().showUnicode = &ShowUnicodeSystemMessageInGame;
  WindowServices().endEffectsOf = &EndEffectsOf;
  Figures().calcScreenRect = &CalcFigureScreenRect;
  EffectOutputs& o = EffectOutput();
  // Sounds, songs and messages end in empty functions, so an effect that asks for one has
  // something to call and nothing happens.
  o.playSoundAt = [](int, int16_t, int16_t, int16_t) {};
  o.playSound = o.ambientSound = o.playSong = [](int) {};
  o.systemMessage = o.messageBox = [](const char*) {};
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
  CreateBackBuffer(640, 480);
  // Half the 640 x 480 buffer is taken off the centre's world position, which puts that point
  // mid-buffer: y is 44000 + 43 - 240 = 43803.
  TheViewScroll() = {MapManager::Geometry().mapWidth * 22 - 320, 2 * kCentre * 22 + 43 - 240};
}

// Returns null when the serial is gone or belongs to something else. Earlier records may have
// removed a mobile, so callers test the result each time.
CMobile* MobileOf(uint32_t serial) {
  CDynamicObj* o = GetObjectBySerial(serial);
  return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

// Serials 1 to 4 stand in a row at x 999 to 1002, all at y 1000.
void PlaceMobiles() {
  for (uint32_t s = 1; s <= 4; ++s) {
    ObjectUpdate u;
    u.serial = s;
    u.graphic = 400;
    u.x = static_cast<int16_t>(kCentre + static_cast<int>(s) - 2);
    u.y = static_cast<int16_t>(kCentre);
    CObjectManager::HandleMove(u);
  }
  // The torch enters the world as an object of its own first, since equipping it on mobile 1 needs
  // it to be found by serial.
  ObjectUpdate torch;
  torch.serial = 0x40000010u;
  torch.graphic = 2578;
  torch.x = kCentre;
  torch.y = kCentre;
  CObjectManager::HandleMove(torch);
  if (CMobile* m = MobileOf(1)) GetObjectBySerial(torch.serial)->EquipOn(m, 2);
}

// Payload bytes that are missing take defaults, so a step accepts any length. The first byte also
// picks the mobile: 6 gives 1 + 6 % 4, serial 3.
void Step(uint8_t selector, const uint8_t* p, std::size_t n) {
  const uint8_t a = n > 0 ? p[0] : 0, b = n > 1 ? p[1] : 0;
  CMobile* m = MobileOf(1 + a % 4);
  switch (selector % 8) {
    case 0: CGumpManager::Update(); break;
    case 1: UpdateAnimations(); break;
    case 2: WeatherManager::Update(); break;
    case 3:
      if (m) m->Animate(a, b % 40, n > 2 ? p[2] % 4 : 0, n > 3 ? p[3] % 4 : 1, b & 1, b & 2);
      break;
    case 4:
      // One byte holds both offsets, each from -1 to 1: 5 gives +1 in x and 0 in y, and 4 stays in
      // place.
      if (m) m->MoveTo(m->locX + (b % 3) - 1, m->locY + ((b / 3) % 3) - 1, 0);
      break;
    case 5:
      if (m && (b & 1)) m->Die(0, b & 2);
      else if (m) m->Release();
      break;
    case 6: {
      // A rectangle of the screen redrawn and lit at a light level.
      GlobalLightLevel() = a % 40;
      // The corner wraps to stay on the screen (a byte of 200 gives x = 1000 % 640 = 360), but the
      // size added to it can reach past the right and bottom edges.
      const int32_t x = (b * 5) % 640, y = (n > 2 ? p[2] * 3 : 0) % 480;
      DirtyRect(ScreenRect{x, y, x + 1 + (n > 3 ? p[3] : 64), y + 1 + (n > 4 ? p[4] : 48)});
      RedrawWorld();
      break;
    }
    default:
      // The bytes count as signed, so 0xFF moves by -1 and both directions are reached.
      CGumpManager::ShiftMissileGumps(static_cast<int8_t>(a), static_cast<int8_t>(b));
      WeatherManager::Scroll(static_cast<int8_t>(a), static_cast<int8_t>(b));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  PlaceMobiles();
  std::size_t at = 0;
  int records = 0;
  // A record needs its two header bytes, so a lone last byte is ignored. The cap of 64 bounds the
  // work of one input.
  while (at + 2 <= size && records++ < 64) {
    const uint8_t selector = data[at];
    const std::size_t n = data[at + 1];
    at += 2;
    // A length beyond the end is cut to what is left: 200 with 5 bytes remaining takes 5.
    const std::size_t take = n < size - at ? n : size - at;
    if (selector < 0x80) {
      std::vector<uint8_t> packet{kPackets[selector % 8]};
      packet.insert(packet.end(), data + at, data + at + take);
      // The handler gets exactly the bytes present, with no padding up to the packet's usual
      // length.
      PacketHandlerFor(packet[0])(PacketBytes{packet.data(), packet.size()});
    } else {
      Step(selector, data + at, take);
    }
    at += take;
  }
  // Effects started by the last record get a few ticks before everything is torn down.
  for (int i = 0; i < 3; ++i) {
    CGumpManager::Update();
    UpdateAnimations();
  }
  RedrawWorld();  // what the effects dirtied
  // This state outlives the call. Left in place, it would make an input's result depend on the
  // inputs run before it.
  DropAllSequences();
  CGumpManager::CloseAllGumps();
  WeatherManager::ResetForTests();
  CObjectManager::ClearWorld();
  action_animations::ResetForTests();
  ResetLightLevels();
  dirty_rects::ResetForTests();
  return 0;
}
