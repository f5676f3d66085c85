#include "tools/sampledata/lib/register_all.h"

#include "tools/sampledata/lib/config_files.h"
#include "tools/sampledata/lib/installation.h"

namespace sampledata {

void RegisterAllWriters() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterWriter("ks.cfg", &WriteConfigFiles);
}

}  // namespace sampledata
