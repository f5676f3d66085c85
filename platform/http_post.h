#pragma once
// A small HTTP/1.0 client for reports: one POST of a form-encoded body, waiting at most a given
// time for the whole exchange. Tests can put a fake in place of the real one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// POSTs the body to http://address:port/path (address in host order) and answers the status code
// of the reply, or 0 when no status line came within timeoutMs (refused, unreachable, silent peer).
// The path must be printable and hold no blank.
int HttpPost(uint32_t address, uint16_t port, const std::string& path, const std::string& body, uint32_t timeoutMs);

// The status code of a reply's status line ("HTTP/1.x NNN ..."), 0 when it is not one.
int HttpStatusOf(std::string_view reply);

using HttpPoster = std::function<int(uint32_t address, uint16_t port, const std::string& path,
                                     const std::string& body, uint32_t timeoutMs)>;
// Tests: every post goes to this function instead (empty function: real posts again).
void SetHttpPosterForTests(HttpPoster poster);

}  // namespace platform
