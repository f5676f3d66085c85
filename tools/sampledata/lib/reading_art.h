#pragma once
// The sample's art of the reading windows, painted with the sample's capitals so that each window
// says what it is: the parchment scroll of the skills, journal, tips, profile and board messages
// (2080 to 2083, the wide skills scroll 8000 to 8003, their buttons, arrows, rules and titles 2084
// to 2106, the thumb 31), the profile's rules (92 to 97), the tips' titles and buttons (2506 to
// 2516), the book (510 to 512), the bulletin board and its message windows (2170 to 2182, 5401,
// 5411), the course map (5016 to 5022, its frame 5170 to 5178), the radars (5010, 5011: frames
// whose see-through pixels are 0x0421), the fighting style (2110 to 2131), the spellbook and the
// spell icons (2220 to 2303) and the hue picker (2310 to 2313).
#include "tools/sampledata/lib/indexed_file_writer.h"

namespace sampledata {

void AddReadingArt(IndexedFile& gumps);

// The radar frames' sizes: the small one's half width is at most 100, the large one's above.
constexpr int kSmallRadarSide = 160, kLargeRadarSide = 260;

}  // namespace sampledata
