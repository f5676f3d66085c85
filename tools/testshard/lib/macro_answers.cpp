/*
 * Logs a client's text commands and passes them on, and arms two one-shot effects by word. Request
 * sets a due time or a flag, which Tick or Handle later uses up. Handle and Tick clear what they
 * used, so each word works once.
 */
#include "tools/testshard/lib/macro_answers.h"

#include <cstdio>

#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/packet_writer.h"

namespace testshard {

namespace {
uint32_t U32At(const Packet& p, std::size_t at) {
  return p.size() < at + 4 ? 0
                           : static_cast<uint32_t>(p[at]) << 24 | static_cast<uint32_t>(p[at + 1]) << 16 |
                                 static_cast<uint32_t>(p[at + 2]) << 8 | p[at + 3];
}
}  // namespace

bool MacroAnswers::Handle(const Packet& p, ItemWorld& items, uint32_t packSerial) {
  if (p.empty()) return false;
  if (p[0] == 0x12 && p.size() >= 4) {
    // Variable length: id, length, type, then the text and its 0.
    std::string text;
    for (std::size_t i = 4; i < p.size() && p[i]; ++i) text += static_cast<char>(p[i]);
    std::printf("testshard: text command 0x%02X \"%s\"\n", p[3], text.c_str());
    std::fflush(stdout);
    ++textCommands_;
    return false;
  }
  if (p[0] == 0x06 && holdNextBagUse_) {
    const uint32_t serial = U32At(p, 1);
    const ShardItem* item = items.Find(serial);
    // A use of the pack, of an unknown item or of anything but a bag passes on and leaves the hold
    // armed for the next use.
    if (!item || serial == packSerial || item->graphic != items::kBag) return false;
    holdNextBagUse_ = false;
    ++unanswered_;
    std::printf("testshard: the use of bag 0x%08X is left unanswered\n", serial);
    std::fflush(stdout);
    return true;
  }
  return false;
}

bool MacroAnswers::Request(const std::string& word, uint64_t nowMs) {
  if (word == "target") {
    targetDue_ = nowMs + kTargetDelayMs;
    return true;
  }
  if (word == "hold") {
    holdNextBagUse_ = true;
    return true;
  }
  return false;
}

void MacroAnswers::Tick(Connection& c, uint64_t nowMs) {
  if (!targetDue_ || nowMs < targetDue_) return;
  targetDue_ = 0;
  // A fixed length of 19 bytes: 1 for the id, then 1 + 4 + 1 and 12 zeros.
  PacketWriter w(0x6C);
  w.U8(0).U32(kTargetCursorId).U8(0);
  for (int i = 0; i < 12; ++i) w.U8(0);
  c.Queue(w.Done());
}

}  // namespace testshard
