#pragma once
// Index and data files served from memory as the block cache would serve them, by their index row
// (art 3, animations 5, textures 9): the renderer's tests and benchmarks draw the sample
// installation's art, animations and textures without writing them out. No test framework needed.
#include <map>

#include "tools/sampledata/lib/indexed_file_writer.h"

namespace testsupport {

class MemoryDataFiles {
 public:
  void Put(int indexRow, sampledata::IndexedFile file) { files_.insert_or_assign(indexRow, std::move(file)); }
  // Makes the files the program's data entries (until the next wiring); they must outlive that.
  void Install() const;
  // The sample installation's art, animations and textures (made once per program).
  static const MemoryDataFiles& Sample();

 private:
  std::map<int, sampledata::IndexedFile> files_;
};

}  // namespace testsupport
