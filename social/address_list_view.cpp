/*
 * Copies the address book into rows, paints them and keeps the selection as a record rather than a
 * row number, so each rebuild looks for that record again and drops the selection if it is gone.
 */
#include "social/address_list_view.h"

namespace {

constexpr uint16_t kRowColour = 0x6F7B;

}  // namespace

std::u16string AddressRowText(const AddressRecord& a) {
  if (a.flagged || a.description.empty()) return a.name;
  return a.name + u" (" + a.description + u")";
}

AddressListView::AddressListView(CGump* owner) : ListViewBase(owner) { debugName = "AddressListView"; }

void AddressListView::Select(const std::optional<AddressRecord>& address) {
  selected_ = address;
  Rebuild();
}

int AddressListView::BuildRows() {
  addresses_.clear();
  VisitAddresses([this](const AddressRecord& a) { addresses_.push_back(a); });
  bool stillThere = false;
  for (const AddressRecord& a : addresses_) stillThere = stillThere || (selected_ && a == *selected_);
  if (!stillThere) selected_.reset();
  // The count must match addresses_, since PaintRow indexes it without a check.
  return static_cast<int>(addresses_.size());
}

void AddressListView::PaintRow(FrameBitmap* b, int row, int left, int y, int right) {
  const AddressRecord& a = addresses_[static_cast<std::size_t>(row)];
  DrawRowText(b, AddressRowText(a), left, y, right, kRowColour);
  if (selected_ && a == *selected_) InvertRow(b, left, y, right, y + kRowHeight);
}

void AddressListView::RowClicked(int row) {
  // A row number outside the list leaves the selection as it is.
  if (row >= 0 && row < static_cast<int>(addresses_.size())) Select(addresses_[static_cast<std::size_t>(row)]);
}
