#include "tools/testshard/lib/shard.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <thread>

#include "tools/testshard/lib/periphery_script.h"
#include "tools/testshard/lib/shard_codec.h"
#include "tools/testshard/lib/show_input.h"

namespace testshard {
namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

constexpr uint32_t kLoopback = 0x7F000001u;

void Put16(Packet& p, uint16_t v) {
  p.push_back(static_cast<uint8_t>(v >> 8));
  p.push_back(static_cast<uint8_t>(v));
}
void Put32(Packet& p, uint32_t v) {
  Put16(p, static_cast<uint16_t>(v >> 16));
  Put16(p, static_cast<uint16_t>(v));
}
void PutText(Packet& p, const char* text, std::size_t width) {
  std::size_t n = strnlen(text, width);
  p.insert(p.end(), text, text + n);
  p.insert(p.end(), width - n, 0);
}
// Starts a variable packet; FinishVariable writes its length.
Packet BeginVariable(uint8_t id) { return Packet{id, 0, 0}; }
void FinishVariable(Packet& p) {
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
}

}  // namespace

Packet MakeServerList(const char* name, uint32_t address) {
  Packet p = BeginVariable(0xA8);
  p.push_back(0);  // next-login key
  Put16(p, 1);
  Put16(p, 0);  // server index
  PutText(p, name, 32);
  p.push_back(0);  // fullness
  p.push_back(0);  // time zone
  Put32(p, address);
  FinishVariable(p);
  return p;
}

Packet MakeRelay(uint32_t address, uint16_t port, uint32_t key) {
  Packet p{0x8C};
  Put32(p, address);
  Put16(p, port);
  Put32(p, key);
  return p;
}

Packet MakeCharacterList() {
  Packet p = BeginVariable(0xA9);
  p.push_back(5);
  p.insert(p.end(), 5 * 60, 0);
  p.push_back(1);
  p.push_back(0);
  PutText(p, "Brightwater", 31);
  PutText(p, "The Old Harbour", 31);
  Put32(p, kServerFilesFlag);
  FinishVariable(p);
  return p;
}

Packet MakeLoginConfirm(uint32_t serial) {
  Packet p{0x1B};
  Put32(p, serial);
  Put32(p, 0);
  Put16(p, 0x0190);  // body
  Put16(p, 1000);
  Put16(p, 1000);
  Put16(p, 0);
  p.push_back(0);  // facing
  p.push_back(0);  // map-area key
  p.resize(37, 0);
  return p;
}

Server::Server() : keys_(protocol::ProtocolConstantsFromEnvironment(nullptr)) {
  handler_ = [](Server& s, Connection& c, const Packet& p) { s.DefaultHandler(c, p); };
}

Server::~Server() {
  connections_.clear();
  if (listener_ != platform::kNoSocket) platform::CloseSocket(listener_);
}

bool Server::Listen(uint16_t port) {
  listener_ = platform::TcpListenLoopback(port, &port_);
  return listener_ != platform::kNoSocket;
}

uint32_t Server::IssueRelayKey() {
  nextKey_ = nextKey_ * 1103515245u + 12345u;
  if (nextKey_ == 0) nextKey_ = 1;
  gameSeeds_.push_back(nextKey_);
  return nextKey_;
}

std::size_t Server::CountReceived(uint8_t id) const {
  std::size_t n = 0;
  for (const Received& r : received_)
    if (!r.packet.empty() && r.packet[0] == id) ++n;
  return n;
}

void Server::DefaultHandler(Connection& c, const Packet& packet) {
  if (walk_.Handle(c, packet) || mapCheck_.Handle(packet)) return;
  if (periphery_ && periphery_->Handle(c, packet)) return;
  if (items_.Handle(c, packet)) return;
  switch (packet[0]) {
    case 0x80:
    case 0xCF:
      c.Queue(MakeServerList("Test Shard", kLoopback));
      break;
    case 0xA0:
      c.Queue(MakeRelay(kLoopback, port_, IssueRelayKey()));
      break;
    case 0x91:
      c.Queue(MakeCharacterList());
      break;
    case 0x5D:
      c.Queue(MakeLoginConfirm(0x00000F00u));
      c.Queue(Packet{0x55});
      show_.EnteredWorld(c);
      if (periphery_) periphery_->AfterLogin(c);
      items_.EnteredWorld(c, 0x00000F00u, 1000, 1000, 0);
      break;
    case 0xAD:
      show_.HandleSpeech(packet);  // a word of the show
      break;
    case 0x73:
      c.Queue(packet);  // the ping comes back as it is
      break;
    default:
      break;
  }
}

void Server::Step() {
  if (listener_ != platform::kNoSocket) {
    for (;;) {
      platform::SocketHandle s = platform::TcpAccept(listener_);
      if (s == platform::kNoSocket) break;
      connections_.push_back(std::make_unique<Connection>(s, keys_));
      connections_.back()->SetGameSeeds(&gameSeeds_);
      connections_.back()->SetEditServer(editServer_);
    }
  }
  for (std::size_t i = 0; i < connections_.size(); ++i) {
    Connection& c = *connections_[i];
    if (!c.Open()) continue;
    std::vector<Packet> packets;
    c.Receive(packets);
    for (const Packet& p : packets) {
      received_.push_back({i, p});
      if (handler_) handler_(*this, c, p);
    }
    c.Flush();
  }
}

bool Server::StepUntil(const std::function<bool()>& condition, uint32_t timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Step();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

int RunShard(const ShardOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Server server;
  if (!server.Listen(options.port)) {
    std::fprintf(stderr, "testshard: cannot listen on 127.0.0.1:%u\n", options.port);
    return 1;
  }
  std::printf("testshard: listening on 127.0.0.1:%u\n", server.Port());
  std::fflush(stdout);
  server.Show().PlayAll(options.show);
  ShowInput input;
  const auto start = std::chrono::steady_clock::now();
  while (!g_stop) {
    server.Step();
    for (const std::string& word : input.Take()) server.Show().Request(word);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    server.Show().Step(static_cast<uint32_t>(ms.count()));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 0;
}

}  // namespace testshard
