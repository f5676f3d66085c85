#include "net/connection_loss.h"

ConnectionLossHooks& LossHooks() { return HookTableInstance<ConnectionLossHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (LossHooks(), true);

bool& ConnectionLossNoticeFlag() {
  static bool flag = false;
  return flag;
}

int& ConnectionLossCounter() {
  static int counter = 0;
  return counter;
}

void connection_loss::ResetForTests() {
  LossHooks().ResetForTests();
  ConnectionLossNoticeFlag() = false;
  ConnectionLossCounter() = 0;
}
