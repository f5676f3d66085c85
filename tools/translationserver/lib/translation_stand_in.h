#pragma once
// The translation server's stand-in: it holds the named lock "Kestra Online Local Translation
// Server", listens on loopback, reads the client's requests (u32 id, u32 source, u32 target, the
// UTF-16 text and a zero unit, little-endian) and answers each with its id, the two language words
// and the text tagged with both codes, "[u101>e102] text", and a zero unit. It translates nothing.
// How the replies go on the wire can be chosen for tests: whole, split across two writes, several
// joined in one write, each sent twice, with an id nobody asked for, or the last one without its
// zero unit before the connection closes. It may also start listening late, or never.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/named_lock.h"
#include "platform/socket.h"

namespace translationserver {

constexpr const char* kLockName = "Kestra Online Local Translation Server";

enum class Replies { Whole, Split, Joined, Duplicate, UnknownId, Unterminated };

struct StandInOptions {
  uint16_t port = 28888;
  Replies replies = Replies::Whole;
  int listenAfterMs = 0;  // -1: never listens
};

// Options from "-p=PORT" and the environment (KESTRA_TRANSLATION_REPLIES,
// KESTRA_TRANSLATION_LISTEN_AFTER_MS); "-d=FOLDER" is accepted and not needed.
bool ParseStandInArguments(int argc, char** argv, StandInOptions& options);

// A decoded request.
struct TranslationRequest {
  uint32_t id = 0, source = 0, target = 0;
  std::u16string text;
};
// Splits every complete request off the front of the bytes.
std::vector<TranslationRequest> TakeRequests(std::vector<uint8_t>& bytes);
// The reply bytes of a request: id, source, target, tagged text, and (unless cut) a zero unit.
std::vector<uint8_t> ReplyTo(const TranslationRequest& request, uint32_t id, bool terminated);
// "[u101>e102] " for the two language words.
std::u16string CodeTag(uint32_t source, uint32_t target);

class StandIn {
 public:
  explicit StandIn(StandInOptions options) : options_(options) {}
  ~StandIn();
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;

  // Takes the named lock; false when another server holds it.
  bool TakeLock();
  // One step without waiting: listen once due, accept, read, answer.
  void Step(uint32_t elapsedMs);
  bool Listening() const { return listener_ != platform::kNoSocket; }
  uint16_t Port() const { return boundPort_; }

 private:
  struct Client {
    platform::SocketHandle socket;
    std::vector<uint8_t> in;
    std::vector<uint8_t> joined;
    std::vector<std::vector<uint8_t>> later;
  };
  void Answer(Client& c, const TranslationRequest& r);
  void Write(Client& c, const std::vector<uint8_t>& bytes);

  StandInOptions options_;
  platform::NamedLock lock_;
  platform::SocketHandle listener_ = platform::kNoSocket;
  uint16_t boundPort_ = 0;
  std::vector<Client> clients_;
};

}  // namespace translationserver
