#pragma once
// The GM page queue's server packets: 0xCB tells how many calls of the global queue the staff
// member may answer, 0xC3 brings one page. The readers are pure; the page's HTML is built here.
// Every text from the packet is made inert first: the rich-text subset knows no entities, and its
// markup characters (a tag's "<", the quote that makes tags plain text, the backslash that takes
// the next character) become their full-width forms, so a page cannot forge lines or links.
#include <cstdint>
#include <string>

#include "net/gm_page_record.h"
#include "net/packet_codec.h"

constexpr std::size_t kPageCustomerNameBytes = 29;
constexpr std::size_t kPageShardNameBytes = 63;

enum class PageRead { Page, NothingQueued, Dropped };
// 0xC3: a negative length or a field past the packet's end drops the page; names longer than
// their room (29 and 63 bytes) are read whole and cut; the text is kept as far as the packet
// holds it.
PageRead ReadGMPage(PacketBytes packet, GMPageRecord& out);
// 0xCB: false when too short.
bool ReadGMQueueCount(PacketBytes packet, uint32_t& count);

// "There are currently 0 calls ...", "There is currently 1 call ...", "... %u calls ...".
std::string QueueCountText(uint32_t count);
// "1h 1m 1s": hours while above 3600 seconds, minutes while above 60 of the rest, then seconds.
std::string CallTimeText(uint32_t seconds);
const char* FacetName(uint16_t facet);
const char* PageTypeWord(uint32_t type);
// The page as the page box shows it.
std::u16string GMPageHtml(const GMPageRecord& page);
// The text with "<", the double quote and the backslash as their full-width forms.
std::u16string InertHtmlText(std::u16string_view text);
