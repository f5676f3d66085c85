/*
 * Composes a message for the messenger connection: a new one, a reply or a forward. The
 * constructor looks up the earlier message, creates the boxes and buttons and fills them through
 * ShowRecipient and ShowBody. UpdateButtons sets the send button from CanSend, and
 * HandleButtonPress tests that again before Text packs the fields into a draft. TheComposer holds
 * the one open composer; the picker it opens is deleted with it. SendMessageGump lets the base
 * build an empty message and then replaces the fields it was given.
 */
#include <string>

#include "gump/button_gump.h"
#include "gump/html_box.h"
#include "gump/html_document.h"
#include "net/gms_socket.h"
#include "net/messenger_settings.h"
#include "social/address_list_view.h"
#include "social/mail_text.h"
#include "social/mail_windows.h"
#include "social/messenger_dialogs.h"

namespace {

constexpr int32_t kBoxColour = 0x7FFF;
constexpr int kRecipientBoxId = 50;
constexpr int kDiscardCode = 4;
enum ComposeButton : int { kDiscard = 4, kSend = 6 };
constexpr const char16_t* kChooseRecipient = u"[Click here to select recipient.]";
constexpr const char16_t* kSubjectPlaceholder = u"[Enter message subject here.]";
constexpr const char16_t* kBodyPlaceholder = u"[Enter message body here.]";

std::u16string Decimal(uint32_t n) {
  // The string holds nothing but digits, so widening each char to a char16_t converts it
  // correctly.
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// A recipient as the composer names it: the name, and its description unless that is a marker.
std::u16string RecipientText(const AddressRecord& a) {
  // A marker is a description whose first character has a code of 5 or below; "Ann" with "Guide"
  // gives "Ann (Guide)".
  if (a.description.empty() || a.description[0] <= 5) return a.name;
  return a.name + u" (" + a.description + u")";
}

}  // namespace

ComposeMessageGump::ComposeMessageGump(int x, int y, int w, int h, std::optional<AddressRecord> to, uint32_t reply,
                                       uint32_t forward)
    : HTMLGump(x, y, w, h), recipient(std::move(to)), replyTo(reply), forwardOf(forward) {
  debugName = "ComposeMessageGump";
  // A reply id wins over a forward id, and 0 means none. An id that FindMessage does not know
  // leaves the composer without quote, check box and prefilled subject.
  const uint32_t earlierId = reply ? reply : forward;
  const std::optional<MessageRecord> earlier = earlierId ? FindMessage(earlierId) : std::nullopt;
  title = reply ? u"Reply To Message" : forward ? u"Forward Message" : u"Send Message";
  minWidth = 450;
  minHeight = 300;
  headers[kTo].shown = headers[kFrom].shown = headers[kSubject].shown = true;
  if (reply) {
    fixedRecipient = true;
    recipient.reset();
    if (earlier) {
      VisitAddresses([&](const AddressRecord& a) {
        // The recipient becomes the first listed address whose address and name both equal the
        // sender's; without one it stays empty and CanSend refuses the reply.
        if (!recipient && a.address == earlier->fromAddress && a.name == earlier->fromName) recipient = a;
      });
    }
  }
  if (!fixedRecipient) {
    recipientBox = new HTMLBox(this, kRecipientBoxId, kHtmlSingleLine | kHtmlReadOnly | kHtmlReportPress, false, true);
  }
  subjectBox = new HTMLBox(this, 0, kHtmlSingleLine, false, true);
  const std::u16string subject =
      earlier ? (reply ? u"Re: " : u"Fwd: ") + earlier->subject : std::u16string(kSubjectPlaceholder);
  subjectBox->SetText(subject, kBoxColour);
  subjectBox->placeholderShown = earlier ? 0 : 1;
  bodyBox = new HTMLBox(this, 0, 0, true, true);
  if (earlier && earlier->bodyLoaded) quoted = earlier->body;
  AddStandardButton(kMinimise, 0);
  AddStandardButton(kClose, 0);
  AddStandardButton(kGrip, 0);
  if (earlier) {
    AddStandardButton(kCheckBox, 1);
    checkLabel = u"Include Original Message";
    if (CButtonGump* check = Button(kCheckBox)) check->currentFrame = 1;
    AddStandardButton(kSend, 4);
  } else {
    AddStandardButton(kSend, 1);
  }
  AddStandardButton(kDiscard, 5);
  // The old composer must be deleted before the assignment, or the delete would hit this new
  // window. Its destructor also closes a picker that is still open.
  delete TheComposer();
  TheComposer() = this;
  if (earlier) {
    MarkMessageRead(earlierId);
    // The message is marked read locally and the server is told separately; for id 42 the request
    // text is "42 1".
    GMMessengerSendText(kRequestMarkRead, Decimal(earlierId) + u" 1");
  }
  ShowRecipient();
  ShowBody();
  Relayout(w, h);
  AddGump(nullptr);
  if (earlier) RefreshMailWindows();
}

ComposeMessageGump::~ComposeMessageGump() {
  if (TheComposer() == this) TheComposer() = nullptr;
  delete ThePicker();
}

void ComposeMessageGump::ShowRecipient() {
  const bool flagged = recipient && recipient->flagged;
  senderName_ = MailSenderName(flagged);
  headers[kFrom].value = senderName_;
  const std::u16string text = recipient ? RecipientText(*recipient) : std::u16string(kChooseRecipient);
  if (recipientBox) {
    recipientBox->SetText(text, kBoxColour);
  } else {
    headers[kTo].value = text;
  }
}

void ComposeMessageGump::ShowBody() {
  std::u16string body = kBodyPlaceholder;
  body += (replyTo || forwardOf) ? u"\n\n" : u"\n";
  if (quote && !quoted.empty()) body += u"<BQ>" + quoted + u"\n</BQ>";
  // The typed text is read before SetText replaces the contents, and is then put back into the
  // first run, where the placeholder starts the body.
  const std::u16string typed = bodyBox && !bodyBox->placeholderShown ? bodyBox->Text() : u"";
  bodyBox->SetText(body, kBoxColour);
  if (!typed.empty() && bodyBox->Document() && !bodyBox->Document()->runs.empty()) {
    bodyBox->Document()->runs.front().text = typed;
    bodyBox->placeholderShown = 0;
    bodyBox->Redraw();
  }
}

void ComposeMessageGump::SetRecipient(const AddressRecord& address) {
  recipient = address;
  ShowRecipient();
  Relayout(0, 0);
}

bool ComposeMessageGump::CanSend() const {
  if (!recipient && !given_) return false;
  // In a reply an address in given_ is not enough; recipient itself must be set.
  if (fixedRecipient && !recipient) return false;
  return bodyBox && !bodyBox->placeholderShown;
}

std::u16string ComposeMessageGump::Text() const {
  // A chosen recipient comes before a given one, and an untouched subject goes out empty instead
  // of as its prompt.
  MailDraft d;
  d.recipient = recipient ? *recipient : given_ ? *given_ : AddressRecord{};
  d.senderAddress = PlayerMessengerAddress();
  d.senderName = senderName_;
  d.subject = subjectBox && !subjectBox->placeholderShown ? subjectBox->Text() : u"";
  d.body = bodyBox ? bodyBox->Text() : u"";
  d.quote = quote;
  d.quoted = quoted;
  return MailText(d);
}

void ComposeMessageGump::UpdateButtons() { EnableButton(kSend, CanSend()); }

void ComposeMessageGump::HandleButtonPress(int id) {
  if (id == kSend) {
    if (!CanSend()) return;
    GMMessengerSendText(kRequestSend, Text());
    // Text() has been read by now, and nothing after the delete may touch a member.
    delete this;
  } else if (id == kDiscard) {
    CentreOn(this, new MessengerQueryBox(this, 0, 0, 260, 190, kDiscardCode,
                                         u"You have not sent this message. Are you sure you want to discard it?"));
  } else if (id == kCheckBox) {
    quote = !quote;
    ShowBody();
  } else if (id == kRecipientBoxId) {
    if (!chooseRecipient_) return;
    delete ThePicker();
    // For a composer of 600 by 400 at 100, 50 the picker opens at 250, 150 with a size of 300 by
    // 200.
    new AddressPickerGump(x + width / 4, y + height / 4, width / 2, height / 2);
  }
}

bool ComposeMessageGump::OnDialogResult(int code, int, std::u16string_view) {
  if (code == kDiscardCode) {
    delete this;
    return false;
  }
  return true;
}

void ComposeMessageGump::HandleTab() {
  if (bodyBox) bodyBox->ClearPlaceholder();
}

SendMessageGump::SendMessageGump(int x, int y, int w, int h, const HelpMailFields& f)
    : ComposeMessageGump(x, y, w, h, std::nullopt, 0, 0) {
  debugName = "SendMessageGump";
  title = f.title.empty() ? u"Send Message" : f.title;
  chooseRecipient_ = f.toAddress.empty();
  if (!chooseRecipient_) {
    // The given address is kept apart from recipient, and ShowRecipient looks at recipient alone,
    // so the box's text is set here directly.
    given_ = AddressRecord{f.toAddress, f.toName.empty() ? f.toAddress : f.toName, u"dummy", false};
    if (recipientBox) recipientBox->SetText(given_->name, 0x7FFF);
  }
  senderName_ = MailSenderName(f.useAccount);
  headers[kFrom].value = senderName_;
  if (!f.subject.empty()) {
    subjectBox->SetText(f.subject, 0x7FFF);
    subjectBox->placeholderShown = 0;
  }
  if (!f.body.empty()) {
    bodyBox->SetText(f.body, 0x7FFF);
    bodyBox->placeholderShown = 0;
  }
  Relayout(0, 0);
}
