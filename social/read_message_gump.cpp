/*
 * Shows one stored message in a window and lets the player reply, forward or delete. The window
 * keeps the message's id and looks the record up again for each refill and button press, so a
 * message gone from the store leaves the old text and dead buttons. Deleting first asks through a
 * query box, whose code comes back to OnDialogResult.
 */
#include <string>

#include "core/app.h"
#include "gump/html_box.h"
#include "gump/html_document.h"
#include "net/gms_socket.h"
#include "social/mail_windows.h"
#include "social/messenger_dialogs.h"

namespace {

constexpr int32_t kBodyColour = 0x7FFF;
enum ReaderButton : int { kReply = 7, kDelete = 8, kDeleteCard = 9, kForward = 10 };

std::u16string Decimal(uint32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// Going through unsigned char keeps high bytes positive: 0xE9 becomes 0x00E9, where a signed char
// would give 0xFFE9.
std::u16string Widened(const std::string& s) {
  std::u16string out;
  for (unsigned char c : s) out.push_back(c);
  return out;
}

}  // namespace

ReadMessageGump::ReadMessageGump(int x, int y, int w, int h, uint32_t id) : HTMLGump(x, y, w, h), messageId(id) {
  debugName = "ReadMessageGump";
  title = u"Read Message";
  minWidth = 450;
  minHeight = 300;
  for (HeaderLine& line : headers) line.shown = true;
  bodyBox = new HTMLBox(this, 0, kHtmlReadOnly, false, true);
  AddStandardButton(kMinimise, 0);
  AddStandardButton(kClose, 0);
  AddStandardButton(kGrip, 0);
  AddStandardButton(kReply, 1);
  AddStandardButton(kForward, 3);
  AddStandardButton(kDelete, 4);
  AddStandardButton(kDeleteCard, 5);
  TheReader() = this;
  MarkMessageRead(id);
  // The text is the id and a 1, so message 42 sends "42 1".
  GMMessengerSendText(kRequestMarkRead, Decimal(id) + u" 1");
  Refill();
  AddGump(nullptr);
  RefreshMailWindows();
}

ReadMessageGump::~ReadMessageGump() {
  // A later reader may have taken the slot, and its registration must survive this one's end.
  if (TheReader() == this) TheReader() = nullptr;
}

void ReadMessageGump::Refill() {
  const std::optional<MessageRecord> m = FindMessage(messageId);
  if (m) {
    // A record without a recipient name shows the player's own account id.
    headers[kTo].value = m->toName.empty() ? Widened(CApp::Instance().acctId) : m->toName;
    headers[kFrom].value = m->fromName;
    headers[kDate].value = m->date;
    headers[kSubject].value = m->subject;
    // A new list from the server comes without bodies: the body shown stays.
    if (bodyBox && m->bodyLoaded) bodyBox->SetText(m->body, kBodyColour);
  }
  Relayout(0, 0);
}

void ReadMessageGump::UpdateButtons() {
  const bool composing = TheComposer() != nullptr;
  EnableButton(kReply, !composing);
  EnableButton(kForward, !composing);
}

void ReadMessageGump::HandleButtonPress(int id) {
  const std::optional<MessageRecord> m = FindMessage(messageId);
  if (!m) return;
  switch (id) {
    case kReply:
    case kForward:
      // Checked here as well, whatever state UpdateButtons last left the buttons in.
      if (!TheComposer()) ActOnMessage(id, messageId, true);
      return;
    case kDelete:
      CentreOn(this, new MessengerQueryBox(this, 0, 0, 260, 190, 8, u"Are you sure you want to delete this message?"));
      return;
    case kDeleteCard:
      CentreOn(this, new MessengerQueryBox(this, 0, 0, 260, 190, 9,
                                           u"This will permanently delete the greeting card you gave " + m->fromName +
                                               u". Are you sure you want to do this?"));
      return;
    default:
      return;
  }
}

bool ReadMessageGump::OnDialogResult(int code, int, std::u16string_view) {
  // 8 and 9 are the codes given to the query boxes above; 9 marks a greeting card.
  if (code != 8 && code != 9) return true;
  DeleteMessages({messageId}, code == 9);
  // No member may be touched after this.
  delete this;
  return false;
}
