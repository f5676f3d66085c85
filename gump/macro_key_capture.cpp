/*
 * Keeps one captured key in a function-local static, initially zero.
 */
#include "gump/macro_key_capture.h"

CapturedKey& CapturedMacroKey() {
  static CapturedKey key;
  return key;
}
