#pragma once
// The resize grips of the chat-style windows (button callbacks): a resize outline over the owner
// window. The window grip (chat and party chat windows), the GM chat grip and the messenger grip
// resize the window from 93 by 98 up to the screen's right and bottom edges; the chat window's split
// grip moves the point where its columns and its input area meet (from 39 by 80 up to the window
// less 60 by 8), reported as Resize with the split flag.
class CGump;

constexpr int kChatGripMinWidth = 93, kChatGripMinHeight = 98;

void OnChatWindowGrip(CGump* owner);
void OnGMChatGrip(CGump* owner);
void OnMessengerGrip(CGump* owner);
void OnChatSplitGrip(CGump* owner);
