#pragma once
// AddressListView: the address book as the address book and the recipient picker show it: one row
// per address, its name and, for an address that is not flagged and has a description, " (" and
// the description and ")"; a click selects, the selected row is highlighted. The selection is a
// copy of the address record, so a new address list does not move it onto another address.
#include <optional>
#include <string>
#include <vector>

#include "net/message_store.h"
#include "social/list_view_base.h"

// How an address shows in the list and as a recipient.
std::u16string AddressRowText(const AddressRecord& a);

class AddressListView : public ListViewBase {
 public:
  explicit AddressListView(CGump* owner);

  const std::optional<AddressRecord>& Selected() const { return selected_; }
  void Select(const std::optional<AddressRecord>& address);
  const std::vector<AddressRecord>& Addresses() const { return addresses_; }

 protected:
  int BuildRows() override;
  void PaintRow(FrameBitmap* bitmap, int row, int left, int y, int right) override;
  void RowClicked(int row) override;

 private:
  std::vector<AddressRecord> addresses_;
  std::optional<AddressRecord> selected_;
};
