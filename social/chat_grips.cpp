#include "social/chat_grips.h"

#include <algorithm>

#include "core/view_state.h"
#include "gump/gump.h"
#include "gump/resize_gump.h"
#include "social/chat_gump.h"

namespace {

// The outline over the window (the framework's resize outline): it follows the mouse from the
// grip's release and tells the window its size, with the split flag, at the next release.
void OpenOutline(CGump* owner, int x, int y, int w, int h, int minW, int minH, int maxW, int maxH, int flag) {
  new CResizeGump(x, y, w, h, minW, minH, std::max(minW, maxW), std::max(minH, maxH), owner, flag);
}

void WholeWindow(CGump* owner) {
  if (!owner) return;
  const ScreenRect r = owner->ScreenRectOf();
  OpenOutline(owner, r.left, r.top, owner->width, owner->height, kChatGripMinWidth, kChatGripMinHeight,
              GetScreenWidth() - r.left, GetScreenHeight() - r.top, 0);
}

}  // namespace

void OnChatWindowGrip(CGump* owner) { WholeWindow(owner); }
void OnGMChatGrip(CGump* owner) { WholeWindow(owner); }
void OnMessengerGrip(CGump* owner) { WholeWindow(owner); }

void OnChatSplitGrip(CGump* owner) {
  if (!owner || !owner->IsChatGump()) return;
  auto* chat = static_cast<ChatGump*>(owner);
  const ScreenRect r = owner->ScreenRectOf();
  OpenOutline(owner, r.left, r.top, chat->LeftColumnWidth() + 5, chat->TextAreaBottom() + 4, 39, 80,
              owner->width - 60, owner->height - 8, 1);
}
