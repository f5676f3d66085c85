#pragma once
// What the shard does for the client's macros: it logs every text command (0x12: skill use,
// casting, doors, gestures) on its output, and two words show the waiting macro actions at work:
// "target" sends a target cursor 2 seconds later (for WaitForTarg and LastTarget), "hold" leaves
// the next use of a bag unanswered (the client's reopened containers are asked for again).
#include <cstdint>
#include <string>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

class ItemWorld;

class MacroAnswers {
 public:
  static constexpr uint64_t kTargetDelayMs = 2000;
  static constexpr uint32_t kTargetCursorId = 0x7A11;

  // True when the packet was taken (an unanswered use); a text command is logged and passed on.
  bool Handle(const Packet& packet, ItemWorld& items, uint32_t packSerial);
  // "target" and "hold"; false for any other word.
  bool Request(const std::string& word, uint64_t nowMs);
  // Sends the target cursor when it is due.
  void Tick(Connection& c, uint64_t nowMs);

  int TextCommands() const { return textCommands_; }
  int UsesLeftUnanswered() const { return unanswered_; }

 private:
  uint64_t targetDue_ = 0;  // 0: none waiting
  bool holdNextBagUse_ = false;
  int textCommands_ = 0;
  int unanswered_ = 0;
};

}  // namespace testshard
