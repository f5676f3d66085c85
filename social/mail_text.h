#pragma once
// The text of a greeting card as the messenger link sends it (request 7): the To line with the
// recipient's address form, the From line with the player's messenger address and sender name, the
// subject, an empty line, the body and, when the earlier message is quoted, its text inside <BQ>.
#include <string>

#include "net/message_store.h"

struct MailDraft {
  AddressRecord recipient;
  std::u16string senderAddress;
  std::u16string senderName;
  std::u16string subject;  // empty while it is still the placeholder
  std::u16string body;     // the typed body, whole
  bool quote = false;
  std::u16string quoted;   // the earlier message's body
};

std::u16string MailText(const MailDraft& draft);
// The sender name of outgoing mail: the account name for a flagged recipient, else the character's
// name, " of " and the shard's name ("Nowhere" without one).
std::u16string MailSenderName(bool flaggedRecipient);
