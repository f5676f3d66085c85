// The messenger link's received bytes: split into messages across reads of varying size, as the
// socket's buffer holds them, and each message handled as a command (store, journal, ping reply).
// Input: byte 0 picks the size of the reads, the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "net/gms_socket.h"
#include "net/message_store.h"
#include "net/messenger_lines.h"
#include "net/messenger_services.h"
#include "windows/system_message_sink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::size_t piece = 1 + data[0];
  if (!g_GMSSock) g_GMSSock = new CGMSSock;
  // The link's parsing is under test, not the journal: the messages it shows go nowhere.
  SystemMessages().deliver = [](int, int, const char*) {};
  SystemMessages().deliverUnicode = [](int, int, const char16_t* text, const char*) {
    if (!text) __builtin_trap();
  };
  std::vector<uint8_t> buffer;
  for (std::size_t at = 1; at < size; at += piece) {
    std::size_t n = size - at < piece ? size - at : piece;
    buffer.insert(buffer.end(), data + at, data + at + n);
    std::size_t consumed = SplitMessengerStream(buffer.data(), buffer.size(), [](std::u16string_view m) {
      if (m.empty()) __builtin_trap();
      GMMessengerHandleMessage(m);
    });
    if (consumed > buffer.size() || consumed % 2 != 0) __builtin_trap();
    buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(consumed));
  }
  if (g_GMSSock->SendCount() > CGMSSock::kBufferSize) __builtin_trap();
  gms_link::ResetForTests();
  messenger_services::ResetForTests();
  message_store::ResetForTests();
  return 0;
}
