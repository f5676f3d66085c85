#pragma once
// What the shard switch asks of the part beside it that is not there yet: the speech sender. The
// program's wiring installs every entry.
#include "core/hook.h"

struct LoginFlowServices : HookTable {
  LoginFlowServices() : HookTable("LoginFlowServices") {}
  // 8-bit text sent as Unicode speech of a type on the main connection (a text command).
  Hook<void(const char* text, int type)> sendAsciiAsUnicodeSpeech{this, "sendAsciiAsUnicodeSpeech"};
};
LoginFlowServices& LoginServices();
