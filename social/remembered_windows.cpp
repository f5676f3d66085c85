/*
 * Keeps one record per window as a function-local static, built at first call; callers get
 * references and share changes.
 */
#include "social/remembered_windows.h"

ChatLayoutRecord& SavedChatLayout() {
  static ChatLayoutRecord r;
  return r;
}

RememberedWindowRect& RememberedGMChatRect() {
  static RememberedWindowRect r;
  return r;
}

RememberedWindowRect& RememberedMessengerHomeRect() {
  static RememberedWindowRect r;
  return r;
}

RememberedWindowRect& RememberedMessageListRect() {
  static RememberedWindowRect r;
  return r;
}
