/*
 * Keeps a vendor's bill as a plain list of rows and builds the text of the offers, without
 * touching a window. ChangeBillRow finds a row by serial or by record index and then changes,
 * drops or appends it. Dropping goes through RemoveBillRow, so that firstShown stays a valid
 * index, or 0 for an empty bill. The BillChange result tells the caller what happened.
 */
#include "windows/shop_rules.h"

#include <algorithm>
#include <cstdlib>

int RepeatStep(int counter) {
  if (counter < 10) return 1;
  if (counter < 20) return 2;
  if (counter < 50) return 5;
  return 10;
}

namespace {

bool Matches(const BillRow& row, const BillRow& key, bool bySerial) {
  return bySerial ? row.serial == key.serial : row.record == key.record;
}

}  // namespace

int AmountInBill(const BillList& bill, const BillRow& key, bool bySerial) {
  for (const BillRow& r : bill.rows)
    if (Matches(r, key, bySerial)) return r.amount;
  return 0;
}

void RemoveBillRow(BillList& bill, std::size_t index) {
  if (index >= bill.rows.size()) return;
  bill.rows.erase(bill.rows.begin() + static_cast<std::ptrdiff_t>(index));
  // The next row (now at the same index) stays first shown; after the last one, the previous.
  if (bill.firstShown > index) --bill.firstShown;
  if (bill.firstShown >= bill.rows.size()) bill.firstShown = bill.rows.empty() ? 0 : bill.rows.size() - 1;
}

BillChange ChangeBillRow(BillList& bill, const BillRow& key, bool bySerial, int delta, int cap, std::size_t maxRows) {
  const int limit = std::min(cap, kMaxRowAmount);
  for (std::size_t i = 0; i < bill.rows.size(); ++i) {
    BillRow& row = bill.rows[i];
    if (!Matches(row, key, bySerial)) continue;
    // The sum is 64-bit so that a large delta cannot overflow before the cut. With 995 in the row,
    // delta 10 and cap 2000 the row gets 999; a cap of 0 removes the row even when delta is
    // positive.
    const int64_t a = std::min<int64_t>(static_cast<int64_t>(row.amount) + delta, limit);
    if (a > 0) {
      if (a == row.amount) return BillChange::None;
      row.amount = static_cast<uint16_t>(a);
      return BillChange::Changed;
    }
    RemoveBillRow(bill, i);
    return BillChange::Removed;
  }
  if (delta <= 0 || limit <= 0 || bill.rows.size() >= maxRows) return BillChange::None;
  BillRow row = key;
  row.amount = static_cast<uint16_t>(std::min(delta, limit));
  bill.rows.push_back(row);
  if (bill.rows.size() == 1) bill.firstShown = 0;
  return BillChange::Added;
}

int32_t ShopNameNumber(const std::string& name) {
  const long n = std::atol(name.c_str());
  if (n == 0 || n > INT32_MAX || n < INT32_MIN) return 0;
  // Writing the number back must give the same text, so "0123", "+5" and "12 arrows" count as
  // ordinary names.
  return std::to_string(n) == name ? static_cast<int32_t>(n) : 0;
}

bool IsEnglishLanguage(const std::string& code) {
  return code.size() >= 2 && (code[0] == 'e' || code[0] == 'E') && (code[1] == 'n' || code[1] == 'N');
}

ShopRowText MakeShopRowText(const std::string* name, uint32_t price, const std::u16string& localized, bool english) {
  ShopRowText t;
  const std::string priceText = std::to_string(price);
  if (name && ShopNameNumber(*name) != 0) {
    t.wide = true;
    t.text = localized;
    t.text += english ? u" at " : u" : ";
    t.text.append(priceText.begin(), priceText.end());
    if (english) t.text += u" gp";
    return t;
  }
  t.narrow = (name ? *name : std::string("(null)")) + " at " + priceText + " gp";
  return t;
}
