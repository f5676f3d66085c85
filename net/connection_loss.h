#pragma once
// What the end of a connection needs from the login sequence, the shard switch, the gump manager
// and the frame. Those parts install their operations here; an operation not installed is
// skipped.
#include <functional>

struct SessionRecord;

struct ConnectionLossHooks {
  std::function<void()> resetWorldForShardSwitch;
  std::function<void(SessionRecord*)> switchServer;
  // The login sequence's message box is up (so "Connection lost" is not shown again).
  std::function<bool()> loginMessageBoxUp;
  // Destroys the drag window when an item is being dragged.
  std::function<void()> cancelDrag;
  // Shows "Connection lost" as the login sequence's message box.
  std::function<void(const char* text)> showLostMessageBox;
  // Draws one frame while the loss is shown.
  std::function<void()> drawFrame;
};
ConnectionLossHooks& LossHooks();

// Set by the login sequence while a lost connection is to be told to the player.
bool& ConnectionLossNoticeFlag();
// Counts losses down; the main connection is closed when it reaches 0 (then it restarts at 13).
int& ConnectionLossCounter();

// Tests: no hooks, flag clear, counter 0.
void ResetConnectionLossForTests();
