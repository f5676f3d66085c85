// sampledata FOLDER: writes a complete sample installation into FOLDER.
#include <cstdio>
#include <string_view>

#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"

int main(int argc, char** argv) {
  // "--help" and other options are not folder names: a typo must not fill a folder called "--help".
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: sampledata FOLDER\n");
    return argc == 2 && std::string_view(argv[1]) == "--help" ? 0 : 2;
  }
  sampledata::RegisterAllWriters();
  if (!sampledata::WriteInstallation(argv[1])) return 1;
  std::printf("sample installation written to %s\n", argv[1]);
  return 0;
}
