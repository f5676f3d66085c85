/*
 * Orders table positions rather than the entries themselves, so the server table stays unchanged.
 * SortServerTable supplies the key for the chosen kind, and SelectionSortServers does the
 * swapping.
 */
#include "screens/server_sort.h"

#include <algorithm>
#include <utility>

#include "net/login_info.h"
#include "net/login_sequence.h"
#include "net/ping_list.h"

namespace {
constexpr int64_t kNoPingResult = 999999;
}

void SelectionSortServers(uint8_t* order, int n, const std::function<std::optional<int64_t>(int)>& key) {
  for (int i = 0; i + 1 < n; ++i) {
    // With keys 5, none, 2 the order 0, 1, 2 becomes 2, 1, 0 and then 2, 0, 1. If no remaining
    // server has a key, best stays -1 and nothing moves.
    int best = -1;
    int64_t bestKey = 0;
    for (int j = i; j < n; ++j) {
      const std::optional<int64_t> k = key(order[j]);
      if (!k) continue;
      if (best < 0 || *k < bestKey) {
        best = j;
        bestKey = *k;
      }
    }
    if (best >= 0 && best != i) std::swap(order[i], order[best]);
  }
}

int SortServerTable(const LoginInfo& info, ServerSortKind kind, const PingList* pings, uint8_t* order, int capacity) {
  // The capacity must not be negative, or the clamp's upper limit would fall below its lower one.
  const int n = std::clamp(info.serverCount, 0, std::min(capacity, kServerTableCapacity));
  for (int i = 0; i < n; ++i) order[i] = static_cast<uint8_t>(i);
  if (kind == ServerSortKind::Ping && !pings) return n;
  SelectionSortServers(order, n, [&](int position) -> std::optional<int64_t> {
    const ServerTableEntry& s = info.servers[position];
    if (s.timeZone == kNoTimeZone) return std::nullopt;
    switch (kind) {
      case ServerSortKind::TimeZone: return s.timeZoneDistance;
      case ServerSortKind::Load: return s.fullness;
      case ServerSortKind::Ping: {
        PingHost host;
        if (!pings->GetHost(position, host)) return std::nullopt;
        // A known server without replies sorts as 999999 ms, still ahead of servers without a key.
        return host.replies ? static_cast<int64_t>(host.totalMs / host.replies) : kNoPingResult;
      }
    }
    return std::nullopt;
  });
  return n;
}
