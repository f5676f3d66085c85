// The book, bulletin-board, map, tip, help, profile, skill, dye and spellbook packets on a live
// world: the player beside a writable book, a board holding a message, a course map, a spellbook
// and a dye tub, the windows those packets open ticking, painting, clicked, typed into and losing
// their objects in between. Input: records of a selector byte, a length byte and that many payload
// bytes; a selector names a packet (the payload follows its id, cut or short as it comes) or a step
// of the world. The web-address packet is left to fuzz_web_address: it starts a browser.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/config.h"
#include "gump/desktop_state.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "tests/fuzz/fuzz_window_setup.h"
#include "tests/fuzz/fuzz_window_steps.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "windows/bb_gump.h"
#include "windows/item_windows.h"
#include "windows/journal_gump.h"
#include "windows/packet_windows.h"
#include "windows/radar_gump.h"
#include "windows/reading_windows.h"
#include "windows/skill_gump.h"
#include "windows/text_manager.h"
#include "windows/window_closing.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/world_actions.h"

namespace {

using namespace fuzzwindows;
namespace tile = sampledata::tile;

constexpr int kCentre = 1000;
constexpr uint8_t kPackets[] = {0x93, 0xD4, 0x66, 0x71, 0x90, 0x56, 0xA6, 0xB7, 0xB8,
                                0x24, 0x95, 0x3A, 0x25, 0x1A, 0x1D, 0x4F, 0x72};
constexpr uint32_t kPlayer = 1, kBook = 0x40003001, kBoard = 0x40003006, kMessage = 0x40003100, kMap = 0x40003005,
                   kSpellbook = 0x40003003, kDyeTub = 0x40003004;

void OwnHooks() {
  // Help texts open their popup (ks.cfg settled it, so the language is not asked).
  Config().popupHelpConfigured = true;
  Config().popupHelpEnabled = true;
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

void Step(uint8_t selector, const uint8_t* p, std::size_t n) {
  const int x = n > 0 ? p[0] * 3 : 100, y = n > 1 ? p[1] * 2 : 100;
  if (PaintOrPress(selector % 8, x, y)) return;
  switch (selector % 8) {
    case 0: Tick(); break;
    case 5: {
      const uint32_t serials[] = {kBook, kBoard, kMessage, kMap, kSpellbook, kDyeTub};
      ReleaseOneOf(serials, n ? p[0] : 0);
      break;
    }
    case 6:
      // Keys to the focused window (a book's page, a board's post, the profile).
      for (std::size_t i = 0; i < n; ++i)
        if (CGump* f = CGumpManager::Focus()) f->HandleKey(p[i] == 0xFF ? 0xE02E : p[i]);
      break;
    default:
      Now() += 600;
      MouseManager::Update();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  SetUpOnce(&OwnHooks);
  // A second help text replaces or keeps the popup; a sticky one opens where the last was dragged.
  Config().popupHelpPersistant = (size & 1) != 0;
  Config().popupHelpSticky = (size & 2) != 0;
  MakeWorld();
  PacketsAndSteps(data, size, kPackets, &Step);
  EndRun();
  TextManager::ResetForTests();
  return 0;
}
