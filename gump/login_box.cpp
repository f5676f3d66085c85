/*
 * Keeps one current login box in the manager's slot: showing another closes the earlier one first,
 * then stores the new pointer.
 */
#include "gump/login_box.h"

#include "core/memory_manager.h"
#include "gump/gump_manager.h"
#include "gump/waiting_gump.h"

void ShowLoginBusyBox(const char* text) {
  CloseLoginBox();
  auto* box = new CWaitingGump(-1, -1, text, nullptr, true, true, false);
  CGumpManager::Modal() = box;
  box->AddGump(nullptr);
  CGumpManager::LoginBox() = box;
}

void CloseLoginBox() {
  CGump* box = CGumpManager::LoginBox();
  CGumpManager::LoginBox() = nullptr;
  // Deleted only while the registry still lists the pointer.
  if (box && PointerRegistry::Instance().Contains(box)) delete box;
}

void ShowLoginMessageBox(const char* text, CGump* owner, bool logOutOnClose) {
  CloseLoginBox();
  CGumpManager::LoginBox() = CGumpManager::ShowMessageBox(text, owner, true, logOutOnClose);
}
