// Framing and dispatch of arbitrary server bytes, in login mode and in game mode (with and without
// the receive pad), fed in pieces of varying size, through the dispatch table's handlers.
// Input: byte 0 picks the mode, byte 1 the size of the pieces; the rest is the stream.
#include <cstddef>
#include <cstdint>

#include "handlers/login_flow_handlers.h"
#include "handlers/packet_handlers.h"
#include "net/dispatch_table.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "net/session_records.h"
#include "net/stream_ciphers.h"
#include "platform/socket.h"
#include "render/unicode_font.h"
#include "tools/sampledata/lib/font_writers.h"

namespace {

// Every error code goes to its handler but the one that ends the process.
void ErrorCodeThatKeepsTheProcess(PacketBytes p) {
  if (!ErrorCodeEndsTheProcess(p)) HandleErrorCode(p);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Handlers that open windows lay out text in the Unicode fonts: the program has them from its
  // installation, the target from the sample's (a font missing from an installation is fatal).
  static const bool fonts = (UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                                                  &sampledata::SampleUnicodeFont(2)),
                             true);
  (void)fonts;
  InstallPacketHandlers();
  SetPacketHandler(0x53, &ErrorCodeThatKeepsTheProcess);
  uint8_t mode = data[0];
  std::size_t piece = 1 + data[1];
  data += 2;
  size -= 2;
  platform::SocketHandle pair[2];
  if (!platform::SocketPair(pair)) return 0;
  SeedWord() = 0x7F000001u;
  auto* sock = new CGameSock;
  sock->AttachSocketForTests(pair[0], (mode & 2) != 0);
  sock->SetGameMode(mode & 1);
  NewSessionRecord(sock);  // a background session: the filter applies in game mode
  std::size_t at = 0;
  while (at < size && sock->IsOpen()) {
    std::size_t n = size - at < piece ? size - at : piece;
    std::size_t took = sock->AcceptReceivedBytes(data + at, n);
    if (took == 0 && sock->IsOpen()) {
      // The raw buffer is full and nothing could be framed: that must never happen.
      if (sock->RawCount() == CClientSock::kBufferSize) __builtin_trap();
      break;
    }
    at += took;
    if (sock->HeldCount() > CClientSock::kBufferSize || sock->DecodedCount() > CClientSock::kBufferSize)
      __builtin_trap();
  }
  platform::CloseSocket(pair[1]);
  network::ResetForTests();
  return 0;
}
