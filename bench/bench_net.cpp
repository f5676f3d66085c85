// The protocol core's hot paths, each beside its yardstick in the same run:
//  - Huffman decoding of a server stream against zlib's inflate decoding the same packets deflated
//    with Z_HUFFMAN_ONLY (both pure Huffman decoders), in decoded bytes per second;
//  - framing and dispatch of 64 KB of small packets (about 13,000) to no-op handlers;
//  - the Twofish keystream against nettle's raw twofish_encrypt over the same bytes;
//  - an idle network pass with one open connection.
//
//   ./build/bench/bench_net --benchmark_min_time=0.5
#include <benchmark/benchmark.h>

#include <cstring>
#include <nettle/twofish.h>
#include <random>
#include <vector>
#include <zlib.h>

#include "net/game_sock.h"
#include "net/huffman.h"
#include "net/network.h"
#include "net/session_records.h"
#include "net/stream_ciphers.h"
#include "platform/socket.h"
#include "tools/testshard/lib/shard.h"
#include "tools/testshard/lib/shard_codec.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the high byte first: 1000 becomes 0x03, 0xE8. The vector must already reach at + 1, and
// bits above the low 16 are dropped.
void PutBE16(Bytes& b, std::size_t at, std::size_t v) {
  b[at] = static_cast<uint8_t>(v >> 8);
  b[at + 1] = static_cast<uint8_t>(v);
}

// A game-like mix of server packets: movement, status, speech, item and small updates.
std::vector<Bytes> GamePackets(std::size_t totalBytes) {
  // All packets draw from one generator with a fixed seed, so every run gets the same stream. An
  // added or removed draw changes every packet after it.
  std::mt19937 rng(42);
  std::vector<Bytes> out;
  std::size_t total = 0;
  const char* words[] = {"hail", "traveller", "the", "bank", "is", "north", "of", "here", "vendor", "sells", "ore"};
  // The last packet may pass the asked size, so callers get at least totalBytes and need some room
  // to spare.
  while (total < totalBytes) {
    Bytes p;
    switch (rng() % 6) {
      case 0: {  // mobile moving
        p.assign(17, 0);
        p[0] = 0x77;
        p[1] = 0x00; p[2] = 0x00; p[3] = 0x0F; p[4] = static_cast<uint8_t>(rng());
        p[5] = 0x01; p[6] = 0x90;
        PutBE16(p, 7, 1000 + rng() % 50);
        PutBE16(p, 9, 1000 + rng() % 50);
        p[11] = static_cast<uint8_t>(rng() % 8);
        p[12] = static_cast<uint8_t>(rng() % 8);
        break;
      }
      case 1: {  // hit points
        p.assign(9, 0);
        p[0] = 0xA1;
        p[4] = static_cast<uint8_t>(rng());
        PutBE16(p, 5, 100);
        PutBE16(p, 7, rng() % 100);
        break;
      }
      case 2: {  // speech
        std::string text;
        int n = 2 + rng() % 8;
        // The modulus must equal the number of entries in words.
        for (int i = 0; i < n; ++i) text += std::string(i ? " " : "") + words[rng() % 11];
        p.assign(44, 0);
        p[0] = 0x1C;
        p[4] = static_cast<uint8_t>(rng());
        p[9] = 0x03;
        p[10] = 0x00; p[11] = 0x34;
        std::memcpy(p.data() + 14, "Vendor", 6);
        p.insert(p.end(), text.begin(), text.end());
        p.push_back(0);
        // The length can be written only now that the text and its closing zero are in. "hail ore"
        // gives 44 + 8 + 1 = 53, stored as 0x00, 0x35.
        PutBE16(p, 1, p.size());
        break;
      }
      case 3: {  // world item
        p.assign(20, 0);
        p[0] = 0x1A;
        p[3] = 0x40; p[6] = static_cast<uint8_t>(rng());
        PutBE16(p, 7, 0x0EED);
        PutBE16(p, 9, 1000 + rng() % 50);
        PutBE16(p, 11, 1000 + rng() % 50);
        PutBE16(p, 1, p.size());
        break;
      }
      case 4:
        p = {0x22, static_cast<uint8_t>(rng()), 0};
        break;
      default:
        p = {0x73, 0};
        break;
    }
    total += p.size();
    out.push_back(std::move(p));
  }
  return out;
}

Bytes Concat(const std::vector<Bytes>& packets) {
  Bytes all;
  for (const Bytes& p : packets) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Both compressed forms are made from the same packets, so the two decoders must produce the same
// number of bytes.
struct HuffmanData {
  Bytes plain;
  Bytes ours;     // the shard's compression, end mark after every packet
  Bytes deflated; // raw deflate, Huffman only
  HuffmanData() {
    // The size stays below the decoders' 65536-byte output buffers even with the last packet's
    // overrun.
    std::vector<Bytes> packets = GamePackets(60000);
    plain = Concat(packets);
    ours = testshard::CompressPackets(packets);
    z_stream z{};
    // Negative window bits mean raw deflate, without header or checksum, so inflate spends no time
    // on a checksum. The decoder must be opened with the same -15.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_HUFFMAN_ONLY);
    // With a buffer of deflateBound's size, one call with Z_FINISH can compress everything. The
    // buffer is then cut to what was written.
    deflated.resize(deflateBound(&z, plain.size()));
    z.next_in = plain.data();
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = deflated.data();
    z.avail_out = static_cast<uInt>(deflated.size());
    deflate(&z, Z_FINISH);
    deflated.resize(z.total_out);
    deflateEnd(&z);
  }
};

// Built at the first call and shared by both decoders' benchmarks, before their timed loops begin.
const HuffmanData& Data() {
  static const HuffmanData d;
  return d;
}

void BM_HuffmanDecode_Ours(benchmark::State& state) {
  const HuffmanData& d = Data();
  Bytes out(65536);
  for (auto _ : state) {
    HuffmanDecodeResult r = HuffmanDecode(d.ours.data(), d.ours.size(), 0, out.data(), out.size());
    if (r.decoded != d.plain.size()) state.SkipWithError("decoded size differs");
    benchmark::DoNotOptimize(out.data());
  }
  // Throughput counts decoded bytes, not compressed ones, so the two decoders compare directly
  // although their inputs differ in size.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(d.plain.size()));
  state.counters["compressed"] = static_cast<double>(d.ours.size());
}

void BM_HuffmanDecode_ZlibInflate(benchmark::State& state) {
  const HuffmanData& d = Data();
  Bytes out(65536);
  z_stream z{};
  inflateInit2(&z, -15);
  for (auto _ : state) {
    // The reset keeps the memory zlib has allocated and sets total_out back to zero, which the
    // size check below relies on.
    inflateReset(&z);
    // The cast is needed because next_in is by default a pointer to non-const; inflate only reads
    // the input.
    z.next_in = const_cast<Bytef*>(d.deflated.data());
    z.avail_in = static_cast<uInt>(d.deflated.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    inflate(&z, Z_FINISH);
    if (z.total_out != d.plain.size()) state.SkipWithError("inflated size differs");
    benchmark::DoNotOptimize(out.data());
  }
  inflateEnd(&z);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(d.plain.size()));
  state.counters["compressed"] = static_cast<double>(d.deflated.size());
}

// 64 KB of small packets: 5 bytes on average.
Bytes SmallPackets(std::size_t* count) {
  // The six shapes take 5 + 9 + 2 + 3 + 5 + 6 = 30 bytes. 2184 full rounds make 65520 bytes, and
  // the first three shapes fill the last 16, which gives 13107 packets and exactly 65536 bytes.
  const Bytes shapes[] = {{0x1D, 0x40, 0, 0, 1},       {0xA1, 0, 0, 0x0F, 0, 0, 100, 0, 50},
                          {0x73, 0},                   {0x22, 7, 0},
                          {0x1D, 0x40, 0, 0, 2},       {0x4E, 0, 0, 0x0F, 0, 3}};
  Bytes all;
  *count = 0;
  for (std::size_t i = 0;; ++i) {
    const Bytes& p = shapes[i % 6];
    if (all.size() + p.size() > 65536) break;
    all.insert(all.end(), p.begin(), p.end());
    ++*count;
  }
  return all;
}

template <bool Game>
void FrameAndDispatch(benchmark::State& state) {
  std::size_t count = 0;
  Bytes plain = SmallPackets(&count);
  Bytes stream = plain;
  if (Game) {
    // One compressed stream of the same packets, end mark after each.
    std::vector<Bytes> packets;
    for (std::size_t at = 0; at < plain.size();) {
      // The lengths repeat those of the shapes in SmallPackets, with 6 for any other first byte. A
      // new shape there needs its length here, or the split goes wrong from that packet on.
      std::size_t len = plain[at] == 0x1D ? 5 : plain[at] == 0xA1 ? 9 : plain[at] == 0x73 ? 2 : plain[at] == 0x22 ? 3 : 6;
      packets.emplace_back(plain.begin() + at, plain.begin() + at + len);
      at += len;
    }
    stream = testshard::CompressPackets(packets);
  }
  platform::SocketHandle pair[2];
  // One end goes to the connection and the other is kept open until the end. The stream itself is
  // handed straight to AcceptReceivedBytes, so no socket transfer is timed.
  platform::SocketPair(pair);
  auto* sock = new CGameSock;
  sock->AttachSocketForTests(pair[0], false);
  sock->SetGameMode(Game ? 1 : 0);
  NewSessionRecord(sock);
  NetSetMainConnection(sock);
  for (auto _ : state) {
    // A call may take fewer bytes than offered, so the rest is offered again until the stream is
    // used up.
    std::size_t at = 0;
    while (at < stream.size()) at += sock->AcceptReceivedBytes(stream.data() + at, stream.size() - at);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
  // Both modes count the uncompressed bytes, so their rates can be compared.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(plain.size()));
  state.counters["packets"] = static_cast<double>(count);
  // The main connection and the session records are cleared before the socket object is deleted,
  // so that neither is left referring to it.
  NetSetMainConnection(nullptr);
  session_records::ResetForTests();
  delete sock;
  platform::CloseSocket(pair[1]);
}

void BM_FrameAndDispatch64K_LoginMode(benchmark::State& s) { FrameAndDispatch<false>(s); }
void BM_FrameAndDispatch64K_GameMode(benchmark::State& s) { FrameAndDispatch<true>(s); }

// Nettle's block function needs a whole number of 16-byte blocks; this size makes 4096.
constexpr std::size_t kCipherBytes = 64 * 1024;

void BM_Twofish_Keystream(benchmark::State& state) {
  TwofishStream ts;
  ts.Init(0x01020304u);
  Bytes buf(kCipherBytes, 0x5A);
  for (auto _ : state) {
    // The buffer is worked on in place, so each pass starts from the last one's output, and ts is
    // not set up again between passes.
    ts.Crypt(buf.data(), buf.size());
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kCipherBytes));
}

void BM_Twofish_NettleEncrypt(benchmark::State& state) {
  twofish_ctx ctx;
  // The key repeats the four bytes of the seed used in the benchmark above.
  uint8_t key[16] = {1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4};
  twofish_set_key(&ctx, sizeof key, key);
  Bytes buf(kCipherBytes, 0x5A);
  for (auto _ : state) {
    twofish_encrypt(&ctx, buf.size(), buf.data(), buf.data());
    benchmark::DoNotOptimize(buf.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kCipherBytes));
}

void BM_IdleNetworkPass(benchmark::State& state) {
  testshard::Server shard;  // no account: nothing is sent, the connection only idles
  // Port 0 lets the system pick a free one, so the real number must be read from shard.Port()
  // afterwards.
  shard.Listen(0);
  NetService();
  NewSessionRecord(NetMainConnection());
  SeedWord() = 0x7F000001u;
  if (NetConnect(0x7F000001u, shard.Port()) != 1) state.SkipWithError("no connection to the shard");
  // One step of the server and one client pass run before the timing, to keep the work of
  // connecting out of the loop.
  shard.Step();
  NetService();
  for (auto _ : state) NetService();
  // Had the connection ended, the loop would have timed passes without one, so the result is
  // rejected.
  if (!NetIsConnected()) state.SkipWithError("the connection ended");
  network::ResetForTests();
}

}  // namespace

// Each benchmark is registered next to its yardstick, so the two stand together in the output.
BENCHMARK(BM_HuffmanDecode_Ours);
BENCHMARK(BM_HuffmanDecode_ZlibInflate);
BENCHMARK(BM_FrameAndDispatch64K_LoginMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAndDispatch64K_GameMode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Twofish_Keystream);
BENCHMARK(BM_Twofish_NettleEncrypt);
BENCHMARK(BM_IdleNetworkPass);
