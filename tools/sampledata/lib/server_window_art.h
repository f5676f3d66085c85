#pragma once
// The sample's art for the server-described windows (the HTML box frames, 3000 and 3500, are the
// login screens'): the object picker's background (2320), the string picker's frame, tick boxes
// and buttons (5100, 5002, 5003, 5200, 5201, 5042, 5043), the shard's layout art
// (server_window_ids.h) and the item pictures of the shard's item menu (the messages of its
// layouts: server_window_strings.h).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddServerWindowArt(IndexedFile& gumps);
void AddServerWindowItemArt(IndexedFile& art);

}  // namespace sampledata
