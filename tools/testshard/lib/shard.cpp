/*
 * Runs the shard as one loop on one thread: each step accepts sockets, turns received bytes into
 * packets, hands each packet to the handler, advances the timed scripts and flushes the queued
 * answers. The default handler is a chain in which the first script that takes a packet ends the
 * search. Scripts share the view range and item world through pointers into the server. Words
 * reach the same scripts either as client speech or typed at the shard, and both paths stop at the
 * first taker.
 */
#include "tools/testshard/lib/shard.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/show_input.h"

namespace testshard {
namespace {

// A signal handler may safely do little more than set a flag of this type; the loop in RunShard
// tests it once per pass.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

constexpr uint32_t kLoopback = 0x7F000001u;

uint64_t NowMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

// These pointers lead to members of this same object, which stay in place because the server
// cannot be copied. The handler gets the server as an argument, so a replacement needs no captured
// pointer to reach it.
Server::Server(ShardSettings settings)
    : settings_(std::move(settings)), keys_(protocol::ProtocolConstantsFromEnvironment(nullptr)) {
  handler_ = [](Server& s, Connection& c, const Packet& p) { s.DefaultHandler(c, p); };
  items_.SetView(&view_);
  reading_.SetItemWorld(&items_.World());
  speech_.SetView(&view_);
  show_.SetView(&view_);
}

Server::~Server() {
  connections_.clear();
  if (listener_ != platform::kNoSocket) platform::CloseSocket(listener_);
  if (gameListener_ != platform::kNoSocket) platform::CloseSocket(gameListener_);
}

bool Server::Listen(uint16_t port) {
  listener_ = platform::TcpListenLoopback(port, &port_);
  if (listener_ == platform::kNoSocket) return false;
  // The game server answers on another loopback address, one the client does not take for its own.
  gameAddress_ = kLoopback;
  gamePort_ = port_;
  const uint32_t own = LocalMachineAddress();
  const uint32_t game = own == 0x7F000002u ? 0x7F000003u : 0x7F000002u;
  uint16_t bound = 0;
  gameListener_ = platform::TcpListenLoopbackAt(game, 0, &bound);
  // A failed second bind does not fail Listen: the game address and port set above then still name
  // the login listener.
  if (gameListener_ != platform::kNoSocket) {
    gameAddress_ = game;
    gamePort_ = bound;
  }
  return true;
}

uint32_t Server::IssueRelayKey() {
  // The multiplication wraps at 32 bits, so the keys run through the same sequence in each run. A
  // key goes on two lists because it is spent twice: as the seed that opens a game connection, and
  // as the key a game login names.
  nextKey_ = nextKey_ * 1103515245u + 12345u;
  if (nextKey_ == 0) nextKey_ = 1;
  gameSeeds_.push_back(nextKey_);
  relayKeys_.push_back(nextKey_);
  return nextKey_;
}

bool Server::TakeRelayKey(uint32_t key) {
  auto found = std::find(relayKeys_.begin(), relayKeys_.end(), key);
  if (found == relayKeys_.end()) return false;
  relayKeys_.erase(found);
  return true;
}

Connection* Server::Find(const Connection* c) {
  // The pointer is compared but not followed, so the address of a connection that is gone, or
  // null, is fine to pass and gives null.
  for (auto& p : connections_)
    if (p.get() == c) return p.get();
  return nullptr;
}

std::size_t Server::CountReceived(uint8_t id) const {
  std::size_t n = 0;
  for (const Received& r : received_)
    if (!r.packet.empty() && r.packet[0] == id) ++n;
  return n;
}

void Server::DefaultHandler(Connection& c, const Packet& packet) {
  // Reads of packet[0] rely on the packet being non-empty, which the framing in Connection ensures
  // for received ones. The order of the calls matters, as a script that returns true hides the
  // packet from all those after it.
  if (walk_.Handle(c, packet)) {
    // What an acknowledged step brought into the player's view follows the acknowledgement, so the
    // client's map centre has moved when it comes.
    if (packet[0] == 0x02 && view_.Sees(c)) view_.Look(c, walk_.X(), walk_.Y());
    return;
  }
  if (mapCheck_.Handle(packet)) return;
  if (periphery_ && periphery_->Handle(c, packet)) return;
  if (macros_.Handle(packet, items_.World(), items::kPackSerial)) return;
  if (reading_.Handle(c, packet)) return;
  if (social_.Handle(c, packet)) return;
  if (items_.Handle(c, packet) || gumps_.Handle(c, packet)) return;
  if (status_.Handle(c, packet)) return;
  if (road_.Handle(*this, c, packet)) return;
  if (world_.Handle(*this, c, packet)) return;
  // The result is ignored on purpose of the flow: speech goes on to the word lookup below even
  // after it has been answered here.
  if (packet[0] == 0xAD || packet[0] == 0x09) speech_.Handle(c, packet);  // a look gets a label
  // A spoken word is the item play's or the show's.
  if (packet[0] == 0xAD) {
    const std::string word = SpokenWord(packet);
    if (!macros_.Request(word, NowMs()) && !items_.Request(c, word) && !social_.Request(c, word) &&
        !gumps_.Request(c, word) && !reading_.Request(c, word))
      show_.HandleSpeech(packet);
  }
  if (packet[0] == 0x73) c.Queue(packet);              // the ping comes back as it is
}

void Server::EnteredWorld(Connection& c) {
  show_.EnteredWorld(c);
  speech_.EnteredWorld(c);
  status_.EnteredWorld(c, settings_.startX, settings_.startY);
  if (periphery_) periphery_->AfterLogin(c);
  // Without a player state the item, social and reading scripts are not started, and itemClient_
  // keeps naming the earlier player.
  if (const LiveWorld::PlayerState* p = world_.Player(c)) {
    items_.EnteredWorld(c, kTestPlayerSerial, p->x, p->y, p->z);
    social_.EnteredWorld(c, kTestPlayerSerial);
    reading_.EnteredWorld(c, kTestPlayerSerial, p->x, p->y, p->z);
    itemClient_ = &c;
  }
}

bool Server::Request(const std::string& word) {
  // Looked up again for each word, since the stored connection may have closed or gone since its
  // player entered.
  Connection* c = Find(itemClient_);
  if (c && c->Open() && macros_.Request(word, NowMs())) return true;
  if (c && c->Open() &&
      (items_.Request(*c, word) || social_.Request(*c, word) || gumps_.Request(*c, word) || reading_.Request(*c, word)))
    return true;
  if (extraWords_ && extraWords_(word)) return true;
  return show_.Request(word);
}

void Server::Accept(platform::SocketHandle listener) {
  if (listener == platform::kNoSocket) return;
  for (;;) {
    platform::SocketHandle s = platform::TcpAccept(listener);
    if (s == platform::kNoSocket) break;
    connections_.push_back(std::make_unique<Connection>(s, keys_));
    // Must be set before the first bytes are read: the connection searches this list once, when
    // its fourth seed byte arrives.
    connections_.back()->SetGameSeeds(&gameSeeds_);
    connections_.back()->SetEditServer(editServer_);
  }
}

void Server::Step() {
  Accept(listener_);
  Accept(gameListener_);
  // Closed connections are skipped, not removed, so the index stored with each received packet
  // keeps naming the same connection.
  for (std::size_t i = 0; i < connections_.size(); ++i) {
    Connection& c = *connections_[i];
    if (!c.Open()) continue;
    std::vector<Packet> packets;
    // The result is not checked because packets framed before a close are still in the list and
    // still get handled.
    c.Receive(packets);
    for (const Packet& p : packets) {
      // Recorded before the handler runs, so a handler that calls CountReceived counts the packet
      // it is answering.
      received_.push_back({i, p});
      if (handler_) handler_(*this, c, p);
    }
  }
  // The timed scripts run after the packets and before the flush, so what they queue leaves in the
  // same step as the answers.
  world_.Tick(*this, NowMs());
  if (Connection* c = Find(itemClient_); c && c->Open()) macros_.Tick(*c, NowMs());
  for (auto& c : connections_)
    if (c->Open()) c->Flush();
}

bool Server::StepUntil(const std::function<bool()>& condition, uint32_t timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Step();
    // Tested after the step and before the deadline, so even a timeout of 0 gives the condition
    // one full step to come true.
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void PlayTypedWords(Server& server, ShowInput& input) {
  for (const std::string& word : input.Take()) {
    if (server.Request(word)) continue;
    std::printf("testshard: nothing to do for '%s' (no player in the world, or no such word)\n", word.c_str());
    std::fflush(stdout);
  }
}

int RunShard(const ShardOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Server server(options.settings);
  if (!server.Listen(options.port)) {
    std::fprintf(stderr, "testshard: cannot listen on 127.0.0.1:%u\n", options.port);
    return 1;
  }
  std::printf("testshard: listening on 127.0.0.1:%u\n", server.Port());
  if (options.settings.account.empty())
    std::printf("testshard: no account is set (give --settings FILE); every login is refused\n");
  std::fflush(stdout);
  server.Show().PlayAll(options.show);
  ShowInput input;
  const auto start = std::chrono::steady_clock::now();
  while (!g_stop) {
    server.Step();
    PlayTypedWords(server, input);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // Both scripts get the time since the start of the loop, not the time since their last step,
    // so a slow pass does not make them drift.
    server.Show().Step(static_cast<uint32_t>(ms.count()));
    server.Status().Step(static_cast<uint32_t>(ms.count()));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

}  // namespace testshard
