/*
 * Turns the message store into grouped rows and keeps the selection that decides which group is
 * open. BuildMessageList gives each run of records a header row, and lists the messages only of
 * the group that holds the first selected one. The view stores the selection as two ids, not as
 * row numbers, so it still fits after records have moved. A click either changes the selection
 * through Select, which rebuilds and repaints, or has the parent open the message. While the link
 * isn't ready, a state line replaces the rows.
 */
#include "social/message_list_view.h"

#include <algorithm>
#include <string>

#include "gump/gump_services.h"
#include "net/gms_socket.h"
#include "net/message_store.h"

namespace {

constexpr uint16_t kUnavailableColour = 0x3C00, kStateColour = 0x3DEF, kEmptyColour = 1;
constexpr uint16_t kUnreadColour = 0x7FFF, kReadColour = 0x5294, kHeaderColour = 0x6F7B;

std::u16string Decimal(std::size_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// The name a record groups by: its recipient, or its sender without one.
const std::u16string& GroupName(const MessageRecord& r) { return r.toName.empty() ? r.fromName : r.toName; }

}  // namespace

std::vector<MessageListRow> BuildMessageList(uint32_t firstSelected, uint32_t lastSelected) {
  struct Entry {
    uint32_t id;
    std::u16string from, subject, date;
    bool unread;
    bool noRecipient;
    std::u16string groupName;
  };
  std::vector<Entry> entries;
  int firstAt = -1, lastAt = -1;
  VisitMessages([&](const MessageRecord& r) {
    if (r.id == firstSelected) firstAt = static_cast<int>(entries.size());
    if (r.id == lastSelected) lastAt = static_cast<int>(entries.size());
    entries.push_back({r.id, r.fromName, r.subject, r.date, r.read == 0, r.toName.empty(), GroupName(r)});
  });
  // Without its first message a selection is void, even if the last one is still there; without
  // its last it shrinks to the first.
  if (firstAt < 0) lastAt = -1;
  if (lastAt < 0) lastAt = firstAt;
  // A range may run upwards: first at 5 and last at 2 give 2 to 5. With no selection both are -1,
  // which matches no index.
  const int lo = std::min(firstAt, lastAt), hi = std::max(firstAt, lastAt);

  std::vector<MessageListRow> rows;
  std::size_t at = 0;
  int group = 0;
  while (at < entries.size()) {
    std::size_t end = at + 1;
    // Only neighbouring records form a group. Ann, Ann, Bob, Ann gives three headers, two of them
    // for Ann. Records grouped by sender stay apart from those grouped by recipient, even under
    // the same name.
    while (end < entries.size() && entries[end].groupName == entries[at].groupName &&
           entries[end].noRecipient == entries[at].noRecipient)
      ++end;
    const std::size_t count = end - at;
    MessageListRow header;
    header.header = true;
    header.group = group;
    // The header carries its first message's id, so that clicking a closed group selects that
    // message and thereby opens the group.
    header.id = entries[at].id;
    header.text = Decimal(count) + (count == 1 ? u" Message " : u" Messages ") +
                  (entries[at].noRecipient ? u"from " : u"for ") + entries[at].groupName;
    // One unread message is enough to mark the header, which shows it while the group is closed.
    for (std::size_t i = at; i < end; ++i) header.unread = header.unread || entries[i].unread;
    rows.push_back(header);
    const bool open = firstAt >= static_cast<int>(at) && firstAt < static_cast<int>(end);
    for (std::size_t i = at; open && i < end; ++i) {
      MessageListRow row;
      row.group = group;
      row.id = entries[i].id;
      row.from = entries[i].from;
      row.subject = entries[i].subject;
      row.date = entries[i].date;
      row.unread = entries[i].unread;
      row.selected = static_cast<int>(i) >= lo && static_cast<int>(i) <= hi;
      rows.push_back(std::move(row));
    }
    at = end;
    ++group;
  }
  return rows;
}

MessageListView::MessageListView(CGump* owner) : ListViewBase(owner) { debugName = "MessageListView"; }

std::vector<uint32_t> MessageListView::SelectedIds() const {
  std::vector<uint32_t> ids;
  if (first_ == 0) return ids;
  int firstAt = -1, lastAt = -1, i = 0;
  std::vector<uint32_t> order;
  VisitMessages([&](const MessageRecord& r) {
    if (r.id == first_) firstAt = i;
    // A last id of 0 stands for a selection of one message.
    if (r.id == (last_ ? last_ : first_)) lastAt = i;
    order.push_back(r.id);
    ++i;
  });
  if (firstAt < 0 || lastAt < 0) return ids;
  // Walks from the first selected to the last in either direction, so the front id is the one
  // selected first: in the order 11, 12, 13, 14, a selection from 14 to 12 gives 14, 13, 12.
  // Deleting a single message relies on this.
  const int step = firstAt <= lastAt ? 1 : -1;
  for (int k = firstAt;; k += step) {
    ids.push_back(order[static_cast<std::size_t>(k)]);
    // Tested after the push, so that both ends are included; the step leads towards lastAt, which
    // ends the loop.
    if (k == lastAt) break;
  }
  return ids;
}

void MessageListView::Select(uint32_t first, uint32_t last) {
  first_ = first;
  last_ = last;
  Rebuild();
}

int MessageListView::BuildRows() {
  // Runs before the rows are built, so that a message deleted from the store can't stay selected.
  // Losing the first clears both ids; losing the last leaves just the first.
  if (first_ != 0 && !FindMessage(first_)) first_ = last_ = 0;
  if (last_ != 0 && !FindMessage(last_)) last_ = first_;
  rows_ = BuildMessageList(first_, last_ ? last_ : first_);
  // This count becomes the base's row count. It must match the vector, because PaintRow indexes it
  // without a check.
  return static_cast<int>(rows_.size());
}

int MessageListView::HeadingHeight() const { return kRowHeight; }

bool MessageListView::PaintInstead(FrameBitmap* b, int left, int top) {
  // Checked at each repaint, so that a closed link shows as unavailable whatever state was stored
  // before.
  if (!g_GMSSock || !g_GMSSock->IsOpen()) MessengerLinkState() = kMessengerUnavailable;
  const int32_t state = MessengerLinkState();
  const int right = ContentRight();
  if (state == kMessengerUnavailable) {
    DrawRowText(b, u"Kestra Messenger not available", left, top, right, kUnavailableColour);
  } else if (state == kMessengerWaiting) {
    DrawRowText(b, u"Waiting for messages...", left, top, right, kStateColour);
  } else if (state == kMessengerProcessing) {
    DrawRowText(b, u"Processing...", left, top, right, kStateColour);
  } else if (rows_.empty()) {
    DrawRowText(b, u"You have no messages.", left, top, right, kEmptyColour);
  } else {
    // The columns take three, five and two tenths: a span of 300 puts Subject at 90 and Date at
    // 240. PaintRow uses the same fractions, and the two must change together.
    const int span = right - left;
    DrawRowText(b, u"From", left, top, left + span * 3 / 10, kStateColour);
    DrawRowText(b, u"Subject", left + span * 3 / 10, top, left + span * 8 / 10, kStateColour);
    DrawRowText(b, u"Date", left + span * 8 / 10, top, right, kStateColour);
    // False lets the base paint the rows below these headings; each state line returns true and
    // suppresses them.
    return false;
  }
  return true;
}

void MessageListView::PaintRow(FrameBitmap* b, int row, int left, int y, int right) {
  const MessageListRow& r = rows_[static_cast<std::size_t>(row)];
  if (r.header) {
    DrawRowText(b, r.text, left, y, right, r.unread ? kUnreadColour : kHeaderColour);
    return;
  }
  const int span = right - left;
  const uint16_t colour = r.unread ? kUnreadColour : kReadColour;
  DrawRowText(b, r.from, left + 10, y, left + span * 3 / 10, colour);
  DrawRowText(b, r.subject, left + span * 3 / 10, y, left + span * 8 / 10, colour);
  DrawRowText(b, r.date, left + span * 8 / 10, y, right, colour);
  // Comes last, so that the text is inverted along with its background.
  if (r.selected) InvertRow(b, left, y, right, y + kRowHeight);
}

void MessageListView::RowClicked(int row) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  // A copy, because Select and the parent's handler can rebuild rows_ and leave a reference into
  // it dangling.
  const MessageListRow r = rows_[static_cast<std::size_t>(row)];
  // True when this message is the whole selection, so that a second click opens it; within a
  // range, a click first narrows the selection to it.
  const bool onlySelected = first_ == r.id && (last_ == 0 || last_ == first_);
  gumpsvc::Services& s = gumpsvc::Get();
  if (r.header) {
    const bool expanded = first_ != 0 && std::any_of(rows_.begin(), rows_.end(), [&](const MessageListRow& m) {
      return !m.header && m.group == r.group && m.id == first_;
    });
    // Clicking the header of the open group closes it by clearing the selection.
    if (expanded)
      Select(0, 0);
    else if (onlySelected && parent)
      parent->HandleButtonPress(kOpenMessageButton);
    else
      Select(r.id, r.id);
    return;
  }
  const bool shift = s.keyDown(0x10) && !s.keyDown(0x11) && !s.keyDown(0x12);
  if (shift && first_ != 0) {
    // The first id stays as the anchor, so further shift clicks move only the other end. Message
    // rows exist just in the open group, which keeps the clicked range inside it.
    Select(first_, r.id);
  } else if (onlySelected) {
    if (parent) parent->HandleButtonPress(kOpenMessageButton);
  } else {
    Select(r.id, r.id);
  }
}
