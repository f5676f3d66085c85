/*
 * Buffers each client's bytes until a request is whole, then sends back a tagged echo in the way
 * the reply mode asks for. Step drives it all: it opens the listener once due, accepts clients,
 * and for each one sends a held-back piece, reads, answers and flushes the joined replies. Write
 * and Answer only mark a finished client by setting its socket to kNoSocket; Step removes it after
 * the loop. TakeLock stands apart from Step, so the caller has to take the lock first.
 */
#include "tools/translationserver/lib/translation_stand_in.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace translationserver {
namespace {

// Each byte is widened to 32 unsigned bits before the shift, so a top byte of 0x80 or more does
// not run into a sign bit. Four bytes must be readable at p.
uint32_t Le32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutUnit(std::vector<uint8_t>& out, char16_t c) {
  out.push_back(static_cast<uint8_t>(c & 0xFF));
  out.push_back(static_cast<uint8_t>(c >> 8));
}

// The high half of the word is a letter and the low half a number: 0x00750065 gives 'u' and 101,
// so "u101". A letter outside printable ASCII is left out and the number stands alone.
std::u16string CodeOf(uint32_t word) {
  std::u16string out;
  char16_t letter = static_cast<char16_t>(word >> 16);
  if (letter >= 0x20 && letter < 0x7F) out.push_back(letter);
  for (char c : std::to_string(word & 0xFFFF)) out.push_back(static_cast<char16_t>(c));
  return out;
}

}  // namespace

bool ParseStandInArguments(int argc, char** argv, StandInOptions& o) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-p=", 3) == 0) {
      // atoi gives 0 for text that is no number, so the range check refuses "-p=abc" as well as
      // port 0.
      int port = std::atoi(argv[i] + 3);
      if (port <= 0 || port > 65535) return false;
      o.port = static_cast<uint16_t>(port);
    } else if (std::strncmp(argv[i], "-d=", 3) != 0) {
      return false;
    }
  }
  if (const char* r = std::getenv("KESTRA_TRANSLATION_REPLIES")) {
    const struct {
      const char* name;
      Replies replies;
    } kModes[] = {{"whole", Replies::Whole},         {"split", Replies::Split},
                  {"joined", Replies::Joined},       {"duplicate", Replies::Duplicate},
                  {"unknown-id", Replies::UnknownId}, {"unterminated", Replies::Unterminated}};
    bool known = false;
    for (const auto& m : kModes)
      if (!std::strcmp(r, m.name)) {
        o.replies = m.replies;
        known = true;
      }
    // An unknown mode name fails the start instead of falling back to whole replies, so a misspelt
    // test setting is noticed.
    if (!known) return false;
  }
  if (const char* l = std::getenv("KESTRA_TRANSLATION_LISTEN_AFTER_MS"))
    o.listenAfterMs = !std::strcmp(l, "never") ? -1 : std::atoi(l);
  return true;
}

std::vector<TranslationRequest> TakeRequests(std::vector<uint8_t>& bytes) {
  std::vector<TranslationRequest> out;
  std::size_t pos = 0;
  // 14 bytes is the smallest request: the 12-byte header and the zero unit of an empty text.
  while (bytes.size() - pos >= 14) {
    std::size_t end = pos + 12;
    while (end + 1 < bytes.size() && (bytes[end] | bytes[end + 1]) != 0) end += 2;
    // The scan goes by whole units, since one zero byte is just half of a letter such as 'A' (41
    // 00). If it ran out of bytes, the request stays in the buffer and is scanned again when more
    // has come.
    if (end + 1 >= bytes.size()) break;
    TranslationRequest r;
    r.id = Le32(bytes.data() + pos);
    r.source = Le32(bytes.data() + pos + 4);
    r.target = Le32(bytes.data() + pos + 8);
    for (std::size_t i = pos + 12; i < end; i += 2) r.text.push_back(static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8));
    out.push_back(std::move(r));
    // Steps over the zero unit: with the text "Hi" the first request ends at 16 and the next
    // starts at 18.
    pos = end + 2;
  }
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(pos));
  return out;
}

std::u16string CodeTag(uint32_t source, uint32_t target) {
  return u"[" + CodeOf(source) + u">" + CodeOf(target) + u"] ";
}

// The id is passed apart from the request so that a reply can carry a different one. "Hi" with the
// tag "[u101>e102] " makes 14 units, so the reply is 12 + 28 + 2 = 42 bytes.
std::vector<uint8_t> ReplyTo(const TranslationRequest& r, uint32_t id, bool terminated) {
  std::vector<uint8_t> out;
  PutLe32(out, id);
  PutLe32(out, r.source);
  PutLe32(out, r.target);
  for (char16_t c : CodeTag(r.source, r.target) + r.text) PutUnit(out, c);
  if (terminated) PutUnit(out, 0);
  return out;
}

StandIn::~StandIn() {
  // Step drops clients without a socket before it returns, so those still listed have one to
  // close.
  for (Client& c : clients_) platform::CloseSocket(c.socket);
  if (listener_ != platform::kNoSocket) platform::CloseSocket(listener_);
}

bool StandIn::TakeLock() {
  bool existed = false;
  if (!lock_.Acquire(kLockName, &existed)) return false;
  // Getting a lock that existed before still means another server has it, so it is given back at
  // once.
  if (existed) {
    lock_.Release();
    return false;
  }
  return true;
}

void StandIn::Write(Client& c, const std::vector<uint8_t>& bytes) {
  // A closed client or an empty buffer is passed over, so callers need not check for either.
  if (c.socket == platform::kNoSocket || bytes.empty()) return;
  if (!platform::SocketSendAll(c.socket, bytes.data(), bytes.size(), 2000)) {
    platform::CloseSocket(c.socket);
    c.socket = platform::kNoSocket;
  }
}

void StandIn::Answer(Client& c, const TranslationRequest& r) {
  switch (options_.replies) {
    case Replies::Whole: Write(c, ReplyTo(r, r.id, true)); break;
    case Replies::Duplicate:
      Write(c, ReplyTo(r, r.id, true));
      Write(c, ReplyTo(r, r.id, true));
      break;
    case Replies::UnknownId: Write(c, ReplyTo(r, r.id + 1000000u, true)); break;
    // Held back until Step has answered every request of this read, then sent in one write.
    case Replies::Joined: {
      std::vector<uint8_t> reply = ReplyTo(r, r.id, true);
      c.joined.insert(c.joined.end(), reply.begin(), reply.end());
      break;
    }
    case Replies::Split: {
      std::vector<uint8_t> reply = ReplyTo(r, r.id, true);
      // Units start at even offsets, so an odd cut falls inside one: 42 bytes split into 21 and
      // 21, 44 into 23 and 21.
      std::size_t half = reply.size() / 2 | 1;  // inside a code unit, and inside the header for short texts
      c.later.emplace_back(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(half));
      c.later.emplace_back(reply.begin() + static_cast<std::ptrdiff_t>(half), reply.end());
      break;
    }
    case Replies::Unterminated:
      Write(c, ReplyTo(r, r.id, false));
      platform::CloseSocket(c.socket);
      c.socket = platform::kNoSocket;
      break;
  }
}

void StandIn::Step(uint32_t elapsedMs) {
  if (listener_ == platform::kNoSocket) {
    if (options_.listenAfterMs < 0 || elapsedMs < static_cast<uint32_t>(options_.listenAfterMs)) return;
    listener_ = platform::TcpListenLoopback(options_.port, &boundPort_);
    // The listener stays unset after a failure, so the next step tries again.
    if (listener_ == platform::kNoSocket) return;
    std::printf("translationserver: listening on 127.0.0.1:%u\n", boundPort_);
    std::fflush(stdout);
  }
  for (;;) {
    platform::SocketHandle s = platform::TcpAccept(listener_);
    if (s == platform::kNoSocket) break;
    clients_.push_back({s, {}, {}, {}});
  }
  for (Client& c : clients_) {
    // Split replies go one half a step, so the client sees every half in a read of its own.
    if (!c.later.empty()) {
      Write(c, c.later.front());
      c.later.erase(c.later.begin());
    }
    // Reading comes after the held-back piece is sent, so halves queued by these requests wait for
    // the next step.
    platform::ReceiveAvailable(c.socket, c.in);
    for (const TranslationRequest& r : TakeRequests(c.in)) Answer(c, r);
    std::vector<uint8_t> joined;
    // The swap empties the client's buffer, so no reply is sent twice.
    joined.swap(c.joined);
    Write(c, joined);
  }
  // Removal waits until here because erasing inside the loop would invalidate its references.
  std::erase_if(clients_, [](const Client& c) { return c.socket == platform::kNoSocket; });
}

}  // namespace translationserver
