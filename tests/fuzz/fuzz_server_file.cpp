// The server's 0xD0 as the client takes it: the packet read within its length and its data
// inflated into at most 1 MiB. No character is known, so nothing is written.
// Input: byte 0 picks the slot (2 and up), the rest is the compressed data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/app.h"
#include "net/server_file_manager.h"
#include "net/server_file_packets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 65000) return 0;
  std::vector<uint8_t> inflated;
  if (InflateServerFile({data + 1, size - 1}, ServerFileManager::kMaxFileBytes, inflated) &&
      inflated.size() > ServerFileManager::kMaxFileBytes)
    __builtin_trap();
  CApp::Instance().shardName.clear();
  ServerFileManager::SetEnabled(1);
  std::vector<uint8_t> packet = {0xD0, static_cast<uint8_t>((size + 3) >> 8), static_cast<uint8_t>(size + 3),
                                 static_cast<uint8_t>(2 + data[0] % 254)};
  packet.insert(packet.end(), data + 1, data + size);
  HandleConfigFile({packet.data(), packet.size()});
  // A packet whose length field claims more than it holds.
  packet[1] = 0xFF;
  HandleConfigFile({packet.data(), packet.size()});
  ServerFileManager::ResetForTests();
  return 0;
}
