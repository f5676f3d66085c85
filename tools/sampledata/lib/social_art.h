#pragma once
// The social windows' gump art (chat, messenger and mail, party manifest).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddSocialArt(IndexedFile& gumps);

}  // namespace sampledata
