/*
 * Runs the message list window, whose buttons act on the view's selection. HandleButtonPress opens
 * a window, passes the message to ActOnMessage or, for a deletion, only asks. The answer returns
 * through OnDialogResult with the code the question was given, and the deletion happens there. The
 * selection isn't kept with the question but read from the view again when the answer comes.
 * Destroying the window also destroys the reader, composer, address book and picker.
 */
#include <string>

#include "gump/button_gump.h"
#include "media/sound_manager.h"
#include "net/gms_socket.h"
#include "social/mail_windows.h"
#include "social/message_list_view.h"
#include "social/messenger_dialogs.h"

namespace {

constexpr int kListSound = 81;
enum ListButton : int { kReply = 7, kDelete = 8, kDeleteCard = 9, kForward = 10, kNew = 12, kAddresses = 13 };
// One message and a range have separate codes, so that the answer deletes what the question spoke
// of.
enum ListCode : int { kDeleteOne = 8, kDeleteCardOne = 9, kDeleteRange = 47, kDeleteCardRange = 48 };

void Ask(HTMLGump* window, int code, const std::u16string& text) {
  CentreOn(window, new MessengerQueryBox(window, 0, 0, 260, 190, code, text));
}

}  // namespace

MessageListGump::MessageListGump(int x, int y, int w, int h) : HTMLGump(x, y, w, h) {
  debugName = "MessageListGump";
  title = u"Messages";
  minWidth = 400;
  minHeight = 300;
  view = new MessageListView(this);
  listView = view;
  AddStandardButton(kMinimise, 0);
  AddStandardButton(kClose, 0);
  AddStandardButton(kGrip, 0);
  AddStandardButton(kNew, 1);
  AddStandardButton(kReply, 6);
  AddStandardButton(kDeleteCard, 7);
  AddStandardButton(kForward, 8);
  AddStandardButton(kDelete, 9);
  AddStandardButton(kAddresses, 5);
  TheMessageList() = this;
  // Forgets a request left over from before, so that a late body doesn't open a window over the
  // new list.
  PendingBodyRequest() = PendingBody{};
  Relayout(w, h);
  AddGump(nullptr);
  SoundManager::PlaySound(kListSound);
}

MessageListGump::~MessageListGump() {
  // The test keeps a list that has entered itself in the meantime from being cleared by an older
  // one's end.
  if (TheMessageList() == this) TheMessageList() = nullptr;
  delete TheReader();
  delete TheComposer();
  delete TheAddressBook();
  delete ThePicker();
  GMMessengerSendText(kRequestListClosed, u"");
}

void MessageListGump::UpdateButtons() {
  // The selected id can outlive its record until the view is rebuilt, so the store is asked as
  // well.
  const bool selected = view && view->FirstSelected() != 0 && FindMessage(view->FirstSelected());
  const bool composing = TheComposer() != nullptr;
  // Reply and Forward are off while a composer is open, since ActOnMessage would delete it along
  // with its text.
  EnableButton(kReply, selected && !composing);
  EnableButton(kForward, selected && !composing);
  EnableButton(kDelete, selected);
  EnableButton(kDeleteCard, selected);
  EnableButton(kNew, !composing);
}

void MessageListGump::HandleButtonPress(int id) {
  const uint32_t first = view ? view->FirstSelected() : 0;
  const std::optional<MessageRecord> selected = first ? FindMessage(first) : std::nullopt;
  switch (id) {
    case kNew:
      // Tested again because the disabled states are set only before a draw, and a press can come
      // ahead of one.
      if (TheComposer()) return;
      new ComposeMessageGump(x + 30, y + 30, 450, 300, std::nullopt, 0, 0);
      return;
    case kReply:
    case kForward:
    case kOpenMessageButton:
      // The view sends its open request here too, when the message already selected is clicked
      // again.
      if (selected) ActOnMessage(id, first, false);
      return;
    case kDelete:
      if (!selected) return;
      if (view->RangeSelected())
        Ask(this, kDeleteRange, u"Are you sure you want to delete these messages?");
      else
        Ask(this, kDeleteOne, u"Are you sure you want to delete this message?");
      return;
    case kDeleteCard:
      if (!selected) return;
      if (view->RangeSelected())
        Ask(this, kDeleteCardRange,
            u"This will permanently delete all of these greeting cards. Are you sure you want to do this?");
      else
        Ask(this, kDeleteCardOne, u"This will permanently delete the greeting card you gave " + selected->fromName +
                                      u". Are you sure you want to do this?");
      return;
    case kAddresses:
      delete TheAddressBook();
      // Half the list's size and centred on it: a list of 400 by 300 at (100, 80) asks for 200 by
      // 150 at (200, 155).
      new AddressBookGump(x + width / 4, y + height / 4, width / 2, height / 2);
      return;
    default:
      return;
  }
}

bool MessageListGump::OnDialogResult(int code, int, std::u16string_view) {
  // The ids are taken before anything is deleted: deleting moves the records after them.
  const std::vector<uint32_t> ids = view ? view->SelectedIds() : std::vector<uint32_t>{};
  switch (code) {
    // The front id is the first one selected. With nothing selected any more an empty list goes
    // on: no message is deleted, but the windows still refresh.
    case kDeleteOne: DeleteMessages(ids.empty() ? ids : std::vector<uint32_t>{ids.front()}, false); break;
    case kDeleteRange: DeleteMessages(ids, false); break;
    case kDeleteCardOne: DeleteMessages(ids.empty() ? ids : std::vector<uint32_t>{ids.front()}, true); break;
    case kDeleteCardRange: DeleteMessages(ids, true); break;
    default: break;
  }
  // Drops the selection, whose messages may be gone; this also closes the open group.
  if (view) view->Select(0, 0);
  Relayout(0, 0);
  return true;
}
