#pragma once
// Name look-up of IPv4 hosts.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Every IPv4 address of the host, in host byte order (a << 24 | b << 16 | c << 8 | d), in the
// resolver's order; empty when the look-up fails.
std::vector<uint32_t> LookupHostIPv4(const std::string& host);

}  // namespace platform
