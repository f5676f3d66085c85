/*
 * Runs two windows over the same kind of address list: the book, which writes to, deletes or
 * describes the selected address, and the picker, which hands the selection to the open composer
 * and closes. Buttons act on a copy of the view's selection. Deleting and editing first open a
 * dialog, whose answer comes back through OnDialogResult and is only then carried out. Both
 * windows register in a global slot when built and give it up when destroyed.
 */
#include <string>

#include "gump/html_box.h"
#include "net/gms_socket.h"
#include "social/address_list_view.h"
#include "social/mail_windows.h"
#include "social/messenger_dialogs.h"

namespace {

enum BookButton : int { kWrite = 6, kDeleteCard = 9, kEdit = 11, kChoose = 3, kCancel = 4 };
enum BookCode : int { kDeleteCardCode = 9, kEditCode = 11 };

// The address book and the picker: an address list view under the title "Addresses".
AddressListView* AddressWindow(HTMLGump* window) {
  window->title = u"Addresses";
  auto* view = new AddressListView(window);
  window->listView = view;
  window->AddStandardButton(HTMLGump::kClose, 0);
  window->AddStandardButton(HTMLGump::kGrip, 0);
  return view;
}

// False for no selection as well as for a flagged address, so both rule out deleting and editing.
bool Unflagged(const std::optional<AddressRecord>& a) { return a && !a->flagged; }

}  // namespace

AddressBookGump::AddressBookGump(int x, int y, int w, int h) : HTMLGump(x, y, w, h) {
  debugName = "AddressBookGump";
  minWidth = 400;
  minHeight = 400;
  view = AddressWindow(this);
  AddStandardButton(kWrite, 1);
  AddStandardButton(kDeleteCard, 2);
  AddStandardButton(kEdit, 5);
  TheAddressBook() = this;
  Relayout(w, h);
  AddGump(nullptr);
}

AddressBookGump::~AddressBookGump() {
  // The slot may already hold a newer window, which must stay registered when this one goes.
  if (TheAddressBook() == this) TheAddressBook() = nullptr;
}

void AddressBookGump::UpdateButtons() {
  EnableButton(kWrite, view->Selected().has_value() && !TheComposer());
  EnableButton(kDeleteCard, Unflagged(view->Selected()));
  EnableButton(kEdit, Unflagged(view->Selected()));
}

void AddressBookGump::HandleButtonPress(int id) {
  const std::optional<AddressRecord> a = view->Selected();
  if (!a) return;
  if (id == kWrite) {
    // One composer at a time: the press is checked again even though UpdateButtons disables the
    // button.
    if (TheComposer()) return;
    new ComposeMessageGump(x + 30, y + 30, 450, 300, a, 0, 0);
  } else if (id == kDeleteCard && !a->flagged) {
    const std::u16string named = a->description.empty() ? a->name : a->name + u" (" + a->description + u")";
    CentreOn(this, new MessengerQueryBox(this, 0, 0, 260, 190, kDeleteCardCode,
                                         u"This will permanently delete the greeting card you gave " + named +
                                             u". Are you sure you want to do this?"));
  } else if (id == kEdit && !a->flagged) {
    CentreOn(this, new EditDescriptionGump(this, 0, 0, 250, 150, kEditCode, a->name, a->description));
  }
}

// The code tells which dialog was answered. The selection is read afresh here, and without one
// nothing is sent or changed.
bool AddressBookGump::OnDialogResult(int code, int, std::u16string_view text) {
  const std::optional<AddressRecord> a = view->Selected();
  if (!a) return true;
  if (code == kDeleteCardCode) {
    GMMessengerSendText(kRequestDeleteCard, AddressSpec(*a));
    DeleteAddress(*a);
    GMMessengerSendText(kRequestList, u"");
  } else if (code == kEditCode) {
    AddressRecord changed = *a;
    changed.description = std::u16string(text.substr(0, kStoreFieldUnits));
    SetAddressDescription(*a, changed.description);
    GMMessengerSendText(kRequestDescription, PlayerAddressSpecPrefix() + u" " + AddressSpec(changed));
    // The view holds its own copy of the record, still with the old description; replacing it also
    // rebuilds the rows.
    view->Select(changed);
  }
  RefreshMailWindows();
  return true;
}

AddressPickerGump::AddressPickerGump(int x, int y, int w, int h) : HTMLGump(x, y, w, h) {
  debugName = "AddressPickerGump";
  minWidth = 400;
  minHeight = 200;
  view = AddressWindow(this);
  AddStandardButton(kChoose, 1);
  AddStandardButton(kCancel, 5);
  ThePicker() = this;
  Relayout(w, h);
  AddGump(nullptr);
}

AddressPickerGump::~AddressPickerGump() {
  if (ThePicker() == this) ThePicker() = nullptr;
}

void AddressPickerGump::UpdateButtons() { EnableButton(kChoose, view->Selected().has_value()); }

void AddressPickerGump::HandleButtonPress(int id) {
  if (id == kChoose) {
    const std::optional<AddressRecord> a = view->Selected();
    if (!a) return;
    // The composer may have closed while the picker was open; the choice is then dropped and the
    // picker still closes.
    if (ComposeMessageGump* composer = TheComposer()) composer->SetRecipient(*a);
    delete this;
  } else if (id == kCancel) {
    delete this;
  }
}
