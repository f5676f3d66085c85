// sampledata FOLDER: writes a complete sample installation into FOLDER.
#include <cstdio>

#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/register_all.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sampledata FOLDER\n");
    return 2;
  }
  sampledata::RegisterAllWriters();
  if (!sampledata::WriteInstallation(argv[1])) return 1;
  std::printf("sample installation written to %s\n", argv[1]);
  return 0;
}
