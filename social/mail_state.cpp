// The mail windows' shared state: the open instances, the body request waiting for its "/r", and
// what opening, deleting and refreshing do across the windows.
#include <string>

#include "gump/gump_manager.h"
#include "net/gms_socket.h"
#include "net/messenger_settings.h"
#include "social/address_list_view.h"
#include "social/mail_windows.h"
#include "social/message_list_view.h"
#include "windows/item_windows.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

// The pointers are null while their window is closed. The message list enters itself here in its
// constructor and takes itself out in its destructor.
struct MailState {
  MessageListGump* list = nullptr;
  ReadMessageGump* reader = nullptr;
  ComposeMessageGump* composer = nullptr;
  AddressBookGump* book = nullptr;
  AddressPickerGump* picker = nullptr;
  PendingBody pending;
};
MailState& M() {
  static MailState s;
  return s;
}

std::u16string Decimal(uint32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// Where a reader or composer opens: beside the message list, at the windows' minimum size.
void NearTheList(int& x, int& y) {
  x = 60;
  y = 60;
  if (const MessageListGump* list = M().list) {
    x = list->x + 30;
    y = list->y + 30;
  }
}

}  // namespace

// These return references to the pointers, so that a window can enter or clear itself through
// them.
MessageListGump*& TheMessageList() { return M().list; }
ReadMessageGump*& TheReader() { return M().reader; }
ComposeMessageGump*& TheComposer() { return M().composer; }
AddressBookGump*& TheAddressBook() { return M().book; }
AddressPickerGump*& ThePicker() { return M().picker; }
PendingBody& PendingBodyRequest() { return M().pending; }

void ActOnMessage(int button, uint32_t id, bool fromReader) {
  const std::optional<MessageRecord> m = FindMessage(id);
  if (!m) return;
  if (!m->bodyLoaded) {
    // One request is remembered at a time: asking for another body overwrites it, and the latest
    // button decides what opens. Nothing opens now; OpenForArrivedBody calls back here once the
    // body has come.
    M().pending = PendingBody{button, fromReader, id};
    GMMessengerSendText(kRequestBody, Decimal(id));
    return;
  }
  int x = 0, y = 0;
  NearTheList(x, y);
  if (button == kOpenMessageButton) {
    delete M().reader;
    new ReadMessageGump(x, y, 450, 300, id);
  } else {
    delete M().composer;
    // An id of 0 means no such message: reply (7) to message 42 passes 42 and 0, forward (10)
    // passes 0 and 42.
    new ComposeMessageGump(x, y, 450, 300, std::nullopt, button == 7 ? id : 0, button == 10 ? id : 0);
  }
}

void OpenForArrivedBody(uint32_t id) {
  const PendingBody pending = M().pending;
  // A body that arrives with no button waiting opens nothing.
  if (pending.button < 0) return;
  // Cleared before the call, because ActOnMessage stores a new request if the body still isn't
  // loaded, and clearing afterwards would lose it.
  M().pending = PendingBody{};
  ActOnMessage(pending.button, id, pending.fromReader);
}

void DeleteMessages(const std::vector<uint32_t>& ids, bool cards) {
  for (uint32_t id : ids) {
    const std::optional<MessageRecord> m = FindMessage(id);
    // An id that has already left the store is skipped, and no request goes out for it.
    if (!m) continue;
    if (!cards) {
      GMMessengerSendText(kRequestDeleteMessage, Decimal(id));
    } else if (const std::optional<AddressRecord> sender = FindAddress(m->fromAddress)) {
      // The card goes; the server drops its messages, and the list is asked for again below.
      GMMessengerSendText(kRequestDeleteCard, AddressSpec(*sender));
      DeleteAddress(*sender);
    }
    // Done in both modes, even when the sender has no address record and so no card request was
    // sent.
    DeleteMessage(id);
  }
  // Once, after the loop, so the windows are rebuilt from the final store and not between
  // deletions.
  RefreshMailWindows();
  if (cards) GMMessengerSendText(kRequestList, u"");
}

std::u16string PlayerAddressSpecPrefix() { return u"<" + PlayerMessengerAddress() + u">"; }

void RefreshMailWindows() {
  if (CPlayerMobile* player = ThePlayer()) MarkPaperdollsDirty(player);
  if (MessageListGump* list = M().list) {
    if (list->view) list->view->Rebuild();
    // A size of 0 by 0 keeps the present size, which makes this a plain repaint.
    list->Relayout(0, 0);
  }
  if (ReadMessageGump* reader = M().reader) reader->Refill();
  if (ComposeMessageGump* composer = M().composer) composer->Relayout(0, 0);
  if (AddressBookGump* book = M().book) book->view->Rebuild();
  if (AddressPickerGump* picker = M().picker) picker->view->Rebuild();
}

void OpenSendMessage(const HelpMailFields& fields) {
  // An open composer is replaced here, whereas the list's New button does nothing while one is
  // open.
  delete M().composer;
  int x = 0, y = 0;
  NearTheList(x, y);
  new SendMessageGump(x, y, 450, 300, fields);
}
