/*
 * Resolves a host name to its IPv4 addresses in host byte order, without duplicates and in the
 * resolver's order; an empty name or a failed lookup gives an empty list.
 */
#include "platform/host_lookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace platform {

std::vector<uint32_t> LookupHostIPv4(const std::string& host) {
  std::vector<uint32_t> out;
  if (host.empty()) return out;
  addrinfo hints;
  std::memset(&hints, 0, sizeof hints);
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &list) != 0) return out;
  for (addrinfo* a = list; a; a = a->ai_next) {
    if (a->ai_family != AF_INET || a->ai_addrlen < sizeof(sockaddr_in)) continue;
    sockaddr_in sin;
    std::memcpy(&sin, a->ai_addr, sizeof sin);
    uint32_t v = ntohl(sin.sin_addr.s_addr);
    bool seen = false;
    // A linear scan keeps the resolver's order, which a sorted set would lose.
    for (uint32_t x : out) seen = seen || x == v;
    if (!seen) out.push_back(v);
  }
  ::freeaddrinfo(list);
  return out;
}

}  // namespace platform
