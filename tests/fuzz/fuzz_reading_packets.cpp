// The book, bulletin-board, map, tip, help, profile, skill, dye and spellbook packets on a live
// world: the player beside a writable book, a board holding a message, a course map, a spellbook
// and a dye tub, the windows those packets open ticking, painting, clicked, typed into and losing
// their objects in between. Input: records of a selector byte, a length byte and that many payload
// bytes; a selector names a packet (the payload follows its id, cut or short as it comes) or a step
// of the world. The web-address packet is left to fuzz_web_address: it starts a browser.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "gump/desktop_state.h"
#include "gump/gump_manager.h"
#include "gump/gump_render_services.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/dispatch_table.h"
#include "net/packet_lengths.h"
#include "render/data_entries.h"
#include "render/unicode_font.h"
#include "tests/fuzz/fuzz_sample_art.h"
#include "tests/fuzz/fuzz_window_steps.h"
#include "handlers/packet_handlers.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/font_writers.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "windows/bb_gump.h"
#include "windows/item_windows.h"
#include "windows/journal_gump.h"
#include "windows/object_barks.h"
#include "windows/packet_windows.h"
#include "windows/radar_gump.h"
#include "windows/reading_windows.h"
#include "windows/skill_gump.h"
#include "windows/text_manager.h"
#include "windows/window_closing.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/tile_data.h"
#include "world/world_actions.h"

namespace {

namespace tile = sampledata::tile;

constexpr int kCentre = 1000;
constexpr uint8_t kPackets[] = {0x93, 0xD4, 0x66, 0x71, 0x90, 0x56, 0xA6, 0xB7, 0xB8,
                                0x24, 0x95, 0x3A, 0x25, 0x1A, 0x1D, 0x4F, 0x72};
constexpr uint32_t kPlayer = 1, kBook = 0x40003001, kBoard = 0x40003006, kMessage = 0x40003100, kMap = 0x40003005,
                   kSpellbook = 0x40003003, kDyeTub = 0x40003004;

uint32_t g_now = 100000;

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  InstallPacketHandlers();
  // Help texts open their popup (ks.cfg settled it, so the language is not asked).
  Config().popupHelpConfigured = true;
  Config().popupHelpEnabled = true;
  std::vector<uint8_t> tiles = sampledata::BuildTileData();
  ParseTileData(tiles, TileTables());
  fuzzart::ServeSampleArt();
  gumpsvc::Services& s = gumpsvc::Get();
  s.tickCount = [] { return g_now; };
  s.doubleClickTime = [] { return uint32_t{500}; };
  s.objectIsContainer = [](CObj* o) { return o && o->IsContainer(); };
  s.objectIsMobile = [](CObj* o) { return o && o->IsMobile(); };
  WorldActions().sendPacket = [](const std::vector<uint8_t>&) {};
  WorldActions().now = [] { return g_now; };
  InstallObjectBarks(ObjectBarks());
  ObjectWindowServices& w = WindowServices();
  w.closeWindow = &CloseLiveWindow;
  w.closeWindowsOf = &CloseTopLevelWindowsOf;
  w.itemPlacedInContainer = &ItemEnteredContainer;
  w.relayoutBulletinLine = &RelayoutBulletinLine;
  w.forgetObject = &ForgetWindowObject;
  w.rebuildRadar = &RebuildRadarIfOpen;
  PacketWindowServices& p = PacketWindows();
  p.skillGumpPending = &GetSkillGumpPending;
  p.setSkillGumpPending = &SetSkillGumpPending;
  p.reportSkillChange = &ReportSkillChange;
  p.skillUpdated = &SkillUpdated;
  p.skillListArrived = &SkillListArrived;
}

void Dispatch(uint8_t id, const uint8_t* payload, std::size_t n) { fuzzwindows::Dispatch(id, payload, n); }

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v >> 16);
  Put16(b, v);
}

// A world item as the server announces it (0x1A without amount, direction, hue or flags).
void WorldItem(uint32_t serial, uint16_t graphic, int dx) {
  std::vector<uint8_t> b;
  Put32(b, serial);
  Put16(b, graphic);
  Put16(b, static_cast<uint32_t>(kCentre + dx));
  Put16(b, kCentre + 1);
  b.push_back(0);
  Dispatch(0x1A, b.data(), b.size());
}

void MakeWorld() {
  CGumpManager::ResetForTests();
  DesktopState::ResetForTests();
  RegisterItemWindowFactories();
  RegisterJournalFactory();
  RegisterRadarFactories();
  CObjectManager::ResetForTests();
  MapManager::SetCenter(kCentre, kCentre, 0, 0);
  auto* player = new CPlayerMobile(kPlayer, 400, 0);
  player->PlaceInWorld(kCentre, kCentre, 0);
  WorldItem(kBook, tile::kBook, -2);
  WorldItem(kBoard, tile::kBulletinBoard, -1);
  WorldItem(kMap, tile::kMap, 0);
  WorldItem(kSpellbook, tile::kSpellbook, 1);
  WorldItem(kDyeTub, tile::kDyeTub, 2);
  std::vector<uint8_t> m;  // a message on the board (0x25)
  Put32(m, kMessage);
  Put16(m, 0x0EB0);
  m.push_back(0);
  Put16(m, 1);
  Put16(m, 10);
  Put16(m, 10);
  Put32(m, kBoard);
  Put16(m, 0);
  Dispatch(0x25, m.data(), m.size());
}

void PaintWindows() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next) g->Draw(ScreenRect{0, 0, 640, 480});
}

void Step(uint8_t selector, const uint8_t* p, std::size_t n) {
  const int x = n > 0 ? p[0] * 3 : 100, y = n > 1 ? p[1] * 2 : 100;
  switch (selector % 8) {
    case 0:
      g_now += 40;
      CGumpManager::Update();
      break;
    case 1: PaintWindows(); break;
    case 2:
      MouseManager::OnMouseMove(x, y);
      MouseManager::OnLButtonDown(x, y);
      break;
    case 3:
      MouseManager::OnMouseMove(x, y);
      MouseManager::OnLButtonUp(x, y);
      break;
    case 4:
      MouseManager::OnRButtonDown(x, y);
      MouseManager::OnRButtonUp(x, y);
      break;
    case 5: {
      // An object of the world goes: its windows must let go of it.
      const uint32_t serials[] = {kBook, kBoard, kMessage, kMap, kSpellbook, kDyeTub};
      if (CDynamicObj* o = GetObjectBySerial(serials[(n ? p[0] : 0) % 6]); o) o->Release();
      break;
    }
    case 6:
      // Keys to the focused window (a book's page, a board's post, the profile).
      for (std::size_t i = 0; i < n; ++i)
        if (CGump* f = CGumpManager::Focus()) f->HandleKey(p[i] == 0xFF ? 0xE02E : p[i]);
      break;
    default:
      g_now += 600;
      MouseManager::Update();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  SetUpOnce();
  // A second help text replaces or keeps the popup; a sticky one opens where the last was dragged.
  Config().popupHelpPersistant = (size & 1) != 0;
  Config().popupHelpSticky = (size & 2) != 0;
  MakeWorld();
  std::size_t at = 0;
  while (at + 2 <= size) {
    const uint8_t selector = data[at];
    const std::size_t n = std::min<std::size_t>(data[at + 1], size - at - 2);
    const uint8_t* payload = data + at + 2;
    at += 2 + n;
    if (selector < sizeof kPackets)
      Dispatch(kPackets[selector], payload, n);
    else
      Step(selector, payload, n);
  }
  PaintWindows();
  CGumpManager::CloseAllGumps();
  MouseManager::ResetForTests();
  CObjectManager::ResetForTests();
  TextManager::ResetForTests();
  return 0;
}
