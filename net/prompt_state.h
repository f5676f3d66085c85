#pragma once
// The server's pending prompt: a typed line answers it instead of being spoken. The prompt packets
// set it; the typed line's answer clears it.
#include <cstdint>

struct PromptState {
  bool pending = false;
  bool unicode = false;  // the answer goes as 0xC2 (else 0x9A)
  uint32_t serial = 0;
  uint32_t id = 0;
};
PromptState& ThePrompt();
