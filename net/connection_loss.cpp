#include "net/connection_loss.h"

ConnectionLossHooks& LossHooks() {
  static ConnectionLossHooks hooks;
  return hooks;
}

bool& ConnectionLossNoticeFlag() {
  static bool flag = false;
  return flag;
}

int& ConnectionLossCounter() {
  static int counter = 0;
  return counter;
}

void ResetConnectionLossForTests() {
  LossHooks() = ConnectionLossHooks{};
  ConnectionLossNoticeFlag() = false;
  ConnectionLossCounter() = 0;
}
