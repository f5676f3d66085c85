// The four speech handlers (0x1C, 0xAE, 0xC1, 0xCC) on a small world: a known speaker, an ignored
// one and the system-message column, every shown line becoming a bark or a journal line. Input:
// records of a selector byte (the packet), a length byte and that many bytes following the id,
// length field included, cut or short as they come.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/speech_filters.h"
#include "gump/gump_manager.h"
#include "handlers/packet_handlers.h"
#include "handlers/speech_handlers.h"
#include "net/dispatch_table.h"
#include "render/unicode_font.h"
#include "tools/sampledata/lib/tiledata_writer.h"
#include "windows/bark_gump.h"
#include "windows/object_barks.h"
#include "windows/system_message_sink.h"
#include "windows/text_manager.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/tile_data.h"

namespace {

constexpr uint8_t kPackets[] = {0x1C, 0xAE, 0xC1, 0xCC};
constexpr uint32_t kSpeakers[] = {0x70, 0x0BADF00Du};

void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  static const std::vector<uint8_t> noGlyphs(kUnicodeFontTableBytes, 0);
  UseUnicodeFontImages(&noGlyphs, &noGlyphs, &noGlyphs);
  std::vector<uint8_t> tiles = sampledata::BuildTileData();
  ParseTileData(tiles, TileTables());
  MapManager::SetCenter(1000, 1000, 0, 0);
  // The program's wiring of what these handlers reach: the handler table, the barks, the system lines.
  InstallPacketHandlers();
  InstallObjectBarks(ObjectBarks());
  SystemMessageShow().show = &ShowSystemMessageInGame;
  SystemMessageShow().showUnicode = &ShowUnicodeSystemMessageInGame;
  SystemMessages().deliver = &DeliverSystemBark;
  SystemMessages().deliverUnicode = &DeliverUnicodeSystemBark;
  AddIgnoreEntry(MakeIgnoreEntry("Pesky Pete", kSpeakers[1]));
}

void PlaceSpeakers() {
  for (uint32_t s : kSpeakers) {
    if (GetObjectBySerial(s)) continue;
    ObjectUpdate u;
    u.serial = s;
    u.graphic = 400;
    u.x = 1001;
    u.y = 1000;
    CObjectManager::HandleMove(u);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpOnce();
  PlaceSpeakers();
  std::size_t at = 0;
  for (int records = 0; at + 2 <= size && records < 32; ++records) {
    const uint8_t id = kPackets[data[at] % 4];
    const std::size_t n = data[at + 1];
    at += 2;
    const std::size_t take = n < size - at ? n : size - at;
    std::vector<uint8_t> packet{id};
    packet.insert(packet.end(), data + at, data + at + take);
    at += take;
    PacketHandlerFor(id)(PacketBytes(packet.data(), packet.size()));
  }
  // Whatever came, every bark kept its text within bounds and the journal its length.
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    if (!g->IsBarkGump()) continue;
    const auto* b = static_cast<const CBarkGump*>(g);
    if (b->text.size() > CBarkGump::kTextLimit || b->wideText.size() > CBarkGump::kTextLimit) __builtin_trap();
  }
  if (TextManager::Count() > TextManager::kMaxLines) __builtin_trap();
  CGumpManager::CloseAllGumps();
  TextManager::ResetForTests();
  return 0;
}
