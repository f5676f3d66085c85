#pragma once
// The sample's "chat" language section: every entry number the player chat reads (labels, dialog
// titles, the server commands' lines, the typed commands) with texts of our own. The typed commands
// and the letters they go as are what the test shard's chat service understands.
#include "tools/sampledata/lib/language_writers.h"

namespace sampledata {

SectionContent SampleChatSection();

}  // namespace sampledata
