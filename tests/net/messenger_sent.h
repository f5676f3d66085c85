#pragma once
// The lines queued on the messenger link (g_GMSSock) so far, each without its 0x0000 terminator.
#include <string>
#include <vector>

#include "net/gms_socket.h"

inline std::vector<std::u16string> SentMessengerLines() {
  std::vector<std::u16string> lines;
  if (!g_GMSSock) return lines;
  std::u16string cur;
  const uint8_t* b = g_GMSSock->SendBytes();
  for (std::size_t i = 0; i + 1 < g_GMSSock->SendCount(); i += 2) {
    const char16_t c = static_cast<char16_t>(b[i] | (b[i + 1] << 8));
    if (c == 0) {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  return lines;
}
