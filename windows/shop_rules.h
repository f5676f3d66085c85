#pragma once
// The rules of a vendor's bill, apart from its windows: the rows the player chose with their caps,
// the steps of repeated clicks, the total, the size limit of the reply packet and the text of a
// list row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The purchase (0x3B) and the sale (0x9F) are assembled in a buffer of this many bytes; a bill row
// that would push the reply past it is refused, so a signed bill always goes out whole.
constexpr std::size_t kShopReplyBytes = 2012;
constexpr std::size_t kBuyReplyHeader = 8;   // id, length, vendor, flag
constexpr std::size_t kBuyReplyRow = 7;      // layer, serial, amount
constexpr std::size_t kSellReplyHeader = 9;  // id, length, vendor, row count
constexpr std::size_t kSellReplyRow = 6;     // serial, amount
constexpr std::size_t kMaxBuyRows = (kShopReplyBytes - kBuyReplyHeader) / kBuyReplyRow;     // 286
constexpr std::size_t kMaxSellRows = (kShopReplyBytes - kSellReplyHeader) / kSellReplyRow;  // 333
// No row holds more than this many.
constexpr int kMaxRowAmount = 999;
constexpr int kRepeatCounterLimit = 100;

struct BillRow {
  uint8_t layer = 0;     // 26 or 27 (buy)
  uint32_t serial = 0;   // the item (buy and sell)
  uint16_t record = 0;   // the sell record's index (sell)
  uint16_t amount = 0;
};

struct BillList {
  std::vector<BillRow> rows;
  std::size_t firstShown = 0;  // index of the bill's first shown row
};

// The step of the n-th repeated click (the counter after rising): 1 below 10, 2 below 20, 5 below
// 50, else 10.
int RepeatStep(int counter);

enum class BillChange { None, Added, Changed, Removed };
// Changes the amount of the row whose key matches (buy: the serial; sell: the record) by delta,
// cut to cap and to 999; a row that falls to 0 or below goes, and when it was the first shown one,
// the next row (or else the previous one) becomes first shown. Without a row, delta > 0 and cap > 0
// append one (cut the same way) unless the bill already holds maxRows rows.
BillChange ChangeBillRow(BillList& bill, const BillRow& key, bool bySerial, int delta, int cap, std::size_t maxRows);
// Removes the row at index, keeping the first shown row's rule.
void RemoveBillRow(BillList& bill, std::size_t index);
// The amount of a key already in the bill (0: none).
int AmountInBill(const BillList& bill, const BillRow& key, bool bySerial);

// The text of a list row. A name that is exactly a decimal number is a localized message: its text,
// " at " and the price and " gp" for English, else " : " and the price (16-bit). Any other name
// gives "NAME at PRICE gp" (8-bit), and no name at all "(null) at PRICE gp".
struct ShopRowText {
  bool wide = false;
  std::string narrow;
  std::u16string text;
};
ShopRowText MakeShopRowText(const std::string* name, uint32_t price, const std::u16string& localized, bool english);
// The message number a name stands for, or 0 when it is not exactly a decimal number.
int32_t ShopNameNumber(const std::string& name);
// Whether the user language code begins with "en" (without regard to case).
bool IsEnglishLanguage(const std::string& code);
