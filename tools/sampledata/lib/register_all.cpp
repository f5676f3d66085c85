#include "tools/sampledata/lib/register_all.h"

#include "tools/sampledata/lib/installation.h"

namespace sampledata {

void RegisterAllWriters() {
  static bool done = false;
  if (done) return;
  done = true;
  // The program folder's own files: an empty configuration, so the client starts on defaults.
  RegisterWriter("ks.cfg", [](const std::string& folder) { return WriteText(folder, "ks.cfg", ""); });
}

}  // namespace sampledata
