// The IFF reader walking arbitrary bytes: every block entered, read and left as the bytes allow.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/iff.h"
#include "core/ks_report.h"

namespace {
// Calls itself for each form. At level 32 the loop does not run, so deeply nested input cannot
// exhaust the stack.
void Walk(Iff& iff, int level) {
  while (!iff.failed() && level < 32) {
    if (iff.depth() > 0 && iff.atEndOfBlock()) return;
    if (iff.getCurrentTag() == 0) return;
    if (iff.isForm(0)) {
      if (!iff.enterForm(0)) return;
      Walk(iff, level + 1);
      if (!iff.exitForm(0)) return;
      continue;
    }
    if (!iff.enterChunk(iff.getCurrentTag())) return;
    std::string s;
    std::u16string w;
    char small[8];
    int32_t v;
    // The remaining length picks the reader: 6 reads into the fixed buffer, while 7 reads an
    // integer with the flag set and 3 with it clear.
    switch (iff.charsLeft() % 4) {
      case 0: iff.readString(s); break;
      case 1: iff.readWideString(w); break;
      case 2: iff.readString(small, sizeof small); break;
      default: iff.readInt32(v, (iff.charsLeft() & 4) != 0); break;
    }
    iff.exitChunk(0, (iff.charsLeft() & 1) != 0);
    // A chunk left at depth 0 ends the walk.
    if (iff.depth() == 0) return;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    KSReport::SetSinkForTests(nullptr);
    return true;
  }();
  (void)quiet;
  Iff iff(data, size);
  iff.setFileName("fuzz");
  Walk(iff, 0);
  // Runs in whatever state the walk stopped, including after a failure.
  iff.skipBlock();
  return 0;
}
