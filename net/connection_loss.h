#pragma once
// What the end of a connection needs from the login sequence, the shard switch, the gump manager
// and the frame. The program's wiring installs every entry.
#include "core/hook.h"

struct SessionRecord;

struct ConnectionLossHooks : HookTable {
  ConnectionLossHooks() : HookTable("ConnectionLoss") {}
  Hook<void()> resetWorldForShardSwitch{this, "resetWorldForShardSwitch"};
  Hook<void(SessionRecord* record)> switchServer{this, "switchServer"};
  // The login sequence's message box is up (so "Connection lost" is not shown again).
  Hook<bool()> loginMessageBoxUp{this, "loginMessageBoxUp"};
  // Destroys the drag window when an item is being dragged.
  Hook<void()> cancelDrag{this, "cancelDrag"};
  // Shows "Connection lost" as the login sequence's message box.
  Hook<void(const char* text)> showLostMessageBox{this, "showLostMessageBox"};
  // Draws one frame while the loss is shown.
  Hook<void()> drawFrame{this, "drawFrame"};
};
ConnectionLossHooks& LossHooks();

// Set by the login sequence while a lost connection is to be told to the player.
bool& ConnectionLossNoticeFlag();
// Counts losses down; the main connection is closed when it reaches 0 (then it restarts at 13).
int& ConnectionLossCounter();

// Tests: every entry empty, flag clear, counter 0.
namespace connection_loss {
void ResetForTests();
}  // namespace connection_loss
