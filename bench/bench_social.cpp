// The social windows' bulk work: 3,000 users joining the chat's user list by 0xB2 1006 (target
// under 50 ms), a "/s" list of 1,999 header blocks in reverse date order taken into the store
// (under 20 ms) and the message list's rows built over it (under 1 ms), and 1,000 party lines
// (0xBF 6 4) into the party chat window and the system column's barks (under 20 ms).
//
//   taskset -c 3 ./build/bench/bench_social --benchmark_repetitions=5 --benchmark_min_time=0.3
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/wire_gump.h"
#include "bench/world_setup.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "handlers/chat_handlers.h"
#include "handlers/extended_command.h"
#include "net/message_store.h"
#include "render/graphic_manager.h"
#include "render/unicode_font.h"
#include "social/chat_gump.h"
#include "social/message_list_view.h"
#include "social/window_openers.h"
#include "tools/sampledata/lib/font_writers.h"
#include "world/mobile.h"
#include "world/party.h"
#include "world/player_object.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The two packet benchmarks begin with this; the two message-list ones need no windows and skip
// it. The resets come before WireGumpServices and the fonts, so these are set up over a fresh
// state.
void FreshWindows() {
  benchworld::FreshWorld();
  CGumpManager::ResetForTests();
  ViewState::ResetForTests();
  SetScreenSize(800, 600);
  WireGumpServices();
  UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                       &sampledata::SampleUnicodeFont(2));
}

// Appends the text as 16-bit units, high byte first, then a zero unit to end it: "A" becomes 00 41
// 00 00. An empty string still adds its two zero bytes.
void PutUnits(Bytes& p, const std::u16string& s) {
  for (char16_t c : s) {
    p.push_back(static_cast<uint8_t>(c >> 8));
    p.push_back(static_cast<uint8_t>(c));
  }
  p.push_back(0);
  p.push_back(0);
}

// Writes the packet's whole length into bytes 1 and 2, high byte first, over the zeros left there
// by the builders. It has to run after the last byte is added. UserJoins(0) is 25 bytes long, so
// it gets 00 19. Two bytes hold lengths up to 65,535.
void Finish(Bytes& p) {
  p[1] = static_cast<uint8_t>(p.size() >> 8);
  p[2] = static_cast<uint8_t>(p.size());
}

Bytes UserJoins(int n) {
  Bytes p = {0xB2, 0, 0, 1006 >> 8, 1006 & 0xFF, 'E', 'N', 'U', 0};
  // The number at the end keeps the names distinct, while the leading digit runs from 0 to 3: n =
  // 5 gives "1User5".
  const std::string name = std::to_string(n % 4) + "User" + std::to_string(n);
  PutUnits(p, std::u16string(name.begin(), name.end()));
  PutUnits(p, u"");
  Finish(p);
  return p;
}

Bytes PartyLine(uint32_t sender, int n) {
  Bytes p = {0xBF, 0, 0, 0, 6, 4};
  // The sender goes in high byte first: 0x50 becomes 00 00 00 50.
  for (int shift : {24, 16, 8, 0}) p.push_back(static_cast<uint8_t>(sender >> shift));
  const std::string text = "Party line number " + std::to_string(n);
  PutUnits(p, std::u16string(text.begin(), text.end()));
  Finish(p);
  return p;
}

std::u16string ReverseList(int count) {
  std::string list;
  char date[64];
  for (int i = 0; i < count; ++i) {
    // Each block older than the one before it: every one goes before all the others.
    std::snprintf(date, sizeof date, "Mon, Jan %d %02d:%02d:00 %d GMT", 1 + (count - i) % 28, (count - i) % 24,
                  (count - i) % 60, 2000 + (count - i) / 28 / 12);
    // The block number counts from 1 but the subject from 0, so block 1 is "Message 0" with Read
    // 0, and block 2 is "Message 1" with Read 1.
    list += std::to_string(i + 1) + "\r\nTo: \"Tester\" <7@messenger.kestra> ()\r\nFrom: \"Mirela\" <2@m> (friend)\r\n" +
            "Date: " + date + "\r\nSubject: Message " + std::to_string(i) + "\r\nRead: " + std::to_string(i % 2) +
            "\r\n";
  }
  // The list is plain ASCII, so widening it character by character gives the right UTF-16 text.
  return std::u16string(list.begin(), list.end());
}

void BM_ThreeThousandUsersJoinTheChat(benchmark::State& state) {
  FreshWindows();
  std::vector<Bytes> packets;
  for (int i = 0; i < 3000; ++i) packets.push_back(UserJoins(i));
  for (auto _ : state) {
    state.PauseTiming();
    // Removes the window of the pass before, so that the users join an empty list each time.
    // Deleting a null pointer does nothing, so a pass with no chat window open is fine.
    delete TheChatGump();
    auto* chat = new ChatGump(0, 0, 640, 480, u"Tester");
    chat->AddGump(nullptr);
    state.ResumeTiming();
    for (const Bytes& p : packets) HandleChatCommand(PacketBytes(p.data(), p.size()));
    benchmark::ClobberMemory();
  }
  delete TheChatGump();
  CGumpManager::ResetForTests();
}
BENCHMARK(BM_ThreeThousandUsersJoinTheChat)->Unit(benchmark::kMillisecond);

void BM_AListOf1999BlocksInReverseOrder(benchmark::State& state) {
  const std::u16string list = ReverseList(1999);
  for (auto _ : state) {
    // Clearing is inside the timed part, so from the second pass on the figure includes emptying
    // the table of the previous 1,999 messages.
    ClearMessageTable();
    ParseMessageList(list);
    benchmark::ClobberMemory();
  }
  // The count is read before the store is reset on the next line.
  state.counters["messages"] = static_cast<double>(MessageCount());
  message_store::ResetForTests();
}
BENCHMARK(BM_AListOf1999BlocksInReverseOrder)->Unit(benchmark::kMillisecond);

void BM_BuildMessageListOver1999Messages(benchmark::State& state) {
  // The store is filled once, outside the timing; the loop only rebuilds the rows over it.
  ParseMessageList(ReverseList(1999));
  std::size_t rows = 0;
  for (auto _ : state) {
    // The one group open, a range of 500 selected.
    rows = BuildMessageList(1000, 1500).size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
  message_store::ResetForTests();
}
BENCHMARK(BM_BuildMessageListOver1999Messages)->Unit(benchmark::kMicrosecond);

void BM_AThousandPartyLinesToChatAndBarks(benchmark::State& state) {
  FreshWindows();
  auto* player = new CPlayerMobile(1, 400, 0);
  player->PlaceInWorld(benchworld::kCentre, benchworld::kCentre, 0);
  // The party is cleared before its slots are filled. Slot 0 holds the player's own serial, 1, and
  // slot 1 holds 0x50, the sender of all the packets below.
  ResetPartyState();
  Party().slots[0].serial = 1;
  Party().slots[1].serial = 0x50;
  std::snprintf(Party().slots[1].name, sizeof Party().slots[1].name, "%s", "Mirela");
  OpenPartyChat();
  std::vector<Bytes> packets;
  for (int i = 0; i < 1000; ++i) packets.push_back(PartyLine(0x50, i));
  // Nothing is cleared between passes, so each pass adds its 1,000 lines on top of what the
  // earlier ones left.
  for (auto _ : state) {
    for (const Bytes& p : packets) HandleExtendedCommand(PacketBytes(p.data(), p.size()));
    benchmark::ClobberMemory();
  }
  CGumpManager::ResetForTests();
  ResetPartyState();
  CObjectManager::ResetForTests();
}
BENCHMARK(BM_AThousandPartyLinesToChatAndBarks)->Unit(benchmark::kMillisecond);

}  // namespace
