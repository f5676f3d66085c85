#pragma once
// The server list's gump art: the list's frame (3500 to 3508), the scroll bar (arrows 250 to 253,
// thumb 254, track 255 to 257), the sort markers (2360 to 2362) and sort buttons (2363 to 2371),
// the picture plate under the list (1417, the profession page's too), the arrow that picks the remembered shard (5608 to 5610) and the
// back arrow of the later screens (5537 to 5539).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {
void AddServerListArt(IndexedFile& gumps);
}  // namespace sampledata
