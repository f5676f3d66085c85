#pragma once
// MessageListView: the message table as the message list window shows it. Messages come in groups
// of consecutive records for one recipient (or, without a recipient, one sender), each under a
// header row ("2 Messages for Tester"); the group holding the first selected message is open, one
// row per message (from, subject, date), the selected ones highlighted, unread ones bright. The
// selection is a first and a last message id; the range between them is taken in table order. A
// click on the only selected message (or on the header of a group whose first message is it) asks
// the window to open it (button 49). Above the rows the state of the store shows while it is not
// ready ("Waiting for messages...").
#include <cstdint>
#include <string>
#include <vector>

#include "social/list_view_base.h"

constexpr int kOpenMessageButton = 49;

struct MessageListRow {
  bool header = false;
  int group = 0;
  uint32_t id = 0;  // a message row's message; a header's group's first message
  std::u16string text;  // a header's text
  std::u16string from, subject, date;
  bool unread = false;
  bool selected = false;
};

// The rows of the message table for a selection (pure: the table's records in order).
std::vector<MessageListRow> BuildMessageList(uint32_t firstSelected, uint32_t lastSelected);

class MessageListView : public ListViewBase {
 public:
  explicit MessageListView(CGump* owner);

  // The selected messages, first to last in table order (none, one, or a range).
  std::vector<uint32_t> SelectedIds() const;
  uint32_t FirstSelected() const { return first_; }
  bool RangeSelected() const { return first_ != 0 && last_ != 0 && first_ != last_; }
  void Select(uint32_t first, uint32_t last);
  const std::vector<MessageListRow>& Rows() const { return rows_; }

 protected:
  int BuildRows() override;
  void PaintRow(FrameBitmap* bitmap, int row, int left, int y, int right) override;
  bool PaintInstead(FrameBitmap* bitmap, int left, int top) override;
  void RowClicked(int row) override;
  int HeadingHeight() const override;

 private:
  uint32_t first_ = 0, last_ = 0;
  std::vector<MessageListRow> rows_;
};
