#pragma once
// The orders of the server list: a selection sort over the servers' positions that, for each
// position from the first, swaps in the remaining server with the smallest key (the first of equal
// keys wins). A server without a key is never picked, so it only ever moves back. Keys: the
// time-zone distance, the percent full, or the measured ping; a server whose time-zone byte is 50
// has no key in any of them, nor has a server the ping list does not know.
#include <cstdint>
#include <functional>
#include <optional>

struct LoginInfo;
class PingList;

enum class ServerSortKind { TimeZone = 0, Load = 1, Ping = 2 };

// order holds n server positions; key(position) is the key of that server, or none.
void SelectionSortServers(uint8_t* order, int n, const std::function<std::optional<int64_t>(int)>& key);

// Fills order with 0 .. n - 1 (n the servers of the table, at most capacity) and sorts it; answers
// n. Sorting by ping without a ping list leaves the table order.
int SortServerTable(const LoginInfo& info, ServerSortKind kind, const PingList* pings, uint8_t* order, int capacity);
