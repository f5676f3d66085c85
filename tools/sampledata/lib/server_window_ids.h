#pragma once
// What the sample installation holds for the server-described windows, the pickers, the string
// query and the HTML boxes, shared by the sample's writers and the test shard's layouts.
#include <cstdint>

namespace sampledata::server_window {

// Gump art of the shard's layouts: a nine-piece background, push buttons (up, down), a check box
// and a radio (off, on), an emblem and a tile.
constexpr int kFrame = 9400;  // to 9408
constexpr int kOkUp = 9410, kOkDown = 9411;
constexpr int kNextUp = 9412, kNextDown = 9413;
constexpr int kBackUp = 9414, kBackDown = 9415;
constexpr int kCheckOff = 9416, kCheckOn = 9417;
constexpr int kRadioOff = 9418, kRadioOn = 9419;
constexpr int kEmblem = 9420;
constexpr int kTile = 9421;

// Item pictures of the shard's item menu: 44, 9 and 8 pixels wide; the fourth graphic has an
// "art.def" alias to the fifth, with a hue.
constexpr uint16_t kWideItem = 0x1E80, kNineItem = 0x1E81, kEightItem = 0x1E82;
constexpr uint16_t kAliasedItem = 0x1E84, kAliasTarget = 0x1E83;
constexpr int kAliasHue = 0x21;

// Localized messages: the start-up question (an HTML text) and two HTML texts with links of every
// kind (web, internal, an anchor in the page) for the layouts' xmfhtmlgump controls.
constexpr int32_t kContextQuestion = 3006160;
constexpr int32_t kNewsMessage = 1064000;
constexpr int32_t kRulesMessage = 1064001;

}  // namespace sampledata::server_window
