// The edit server's packets and the packets read and ignored in play, with any contents and any
// length field, in edit mode and out of it (no data files are open).
// Input: byte 0 picks the packet and the mode, byte 1 a length-field lie; the rest is the body.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "net/dispatch_table.h"
#include "net/network.h"
#include "net/packet_lengths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const uint8_t kIds[] = {0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x57,
                                 0x69, 0x6A, 0x73, 0x92, 0x94, 0xB5, 0xBB, 0xC6, 0xC9, 0xCA};
  if (size < 2 || size > 60000) return 0;
  uint8_t id = kIds[(data[0] & 0x7F) % sizeof kIds];
  SetEditServerForTests((data[0] & 0x80) != 0);
  std::vector<uint8_t> packet = {id};
  if (PacketIsVariable(id)) {
    std::size_t total = size - 2 + 3;
    std::size_t claimed = data[1] & 1 ? total : total + data[1];
    packet.push_back(static_cast<uint8_t>(claimed >> 8));
    packet.push_back(static_cast<uint8_t>(claimed));
  }
  packet.insert(packet.end(), data + 2, data + size);
  if (PacketHandler h = PacketHandlerFor(id)) h({packet.data(), packet.size()});
  SetEditServerForTests(false);
  return 0;
}
