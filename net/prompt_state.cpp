/*
 * Holds the program's one pending prompt, made on first use.
 */
#include "net/prompt_state.h"

PromptState& ThePrompt() {
  static PromptState p;
  return p;
}
