// The sample installation in a fresh program folder, for the tests of the game and the program.
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"

namespace testenv {

std::string MakeSampleInstallation(const std::string& tag) {
  std::string folder = UseFreshProgramFolder(tag);
  sampledata::RegisterAllWriters();
  sampledata::WriteInstallation(folder);
  return folder;
}

}  // namespace testenv
