#pragma once
// The GM page shown last (packet 0xC3) and the customer it names: the page-queue tools fill them,
// the world drawing highlights the customer's mobile, an HTML box answers a target cursor with it.
#include <cstdint>
#include <string>

constexpr uint32_t kNoPageCustomer = 0xFFFFFFFFu;

struct GMPageRecord {
  uint32_t pageId = 0;
  uint32_t secondCustomerNumber = 0;
  uint32_t customerSerial = 0;  // 0xFFFFFFFF: the customer is offline
  std::string customerName;     // at most 29 bytes
  uint16_t extra = 0;
  std::string shardName;  // at most 63 bytes
  uint32_t firstCustomerNumber = 0;
  uint32_t callTime = 0;  // seconds the call has waited
  uint16_t facet = 0;
  uint32_t x = 0, y = 0, z = 0;
  uint32_t volume = 0, rank = 0, spare = 0;
  uint32_t pageType = 0;
  int8_t shardFlag = 0;  // 0: the call may come from another shard
  std::string tag;       // 3 characters
  std::u16string text;
};

// The page shown last; it stays until the next one replaces it.
GMPageRecord& CurrentGMPage();
// The serial of the customer whose page is shown, drawn highlighted; 0xFFFFFFFF: none.
uint32_t& PageCustomerSerial();

namespace gm_page_record {
void ResetForTests();
}  // namespace gm_page_record
