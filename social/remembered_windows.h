#pragma once
// A stand-in for the desktop file's remembered places of the social windows (the desktop work's
// state), until it lands: the chat window's layout and the GM chat, messenger home and message list
// rectangles (x -1: nothing remembered).
#include <cstdint>

struct ChatLayoutRecord {
  int32_t x = -1, y = 0, width = 0, height = 0, rightColumnWidth = 0, inputAreaHeight = 0;
  bool minimised = false;
};
struct RememberedWindowRect {
  int32_t x = -1, y = 0, width = 0, height = 0;
  bool minimised = false;
};

ChatLayoutRecord& SavedChatLayout();
RememberedWindowRect& RememberedGMChatRect();
RememberedWindowRect& RememberedMessengerHomeRect();
RememberedWindowRect& RememberedMessageListRect();
