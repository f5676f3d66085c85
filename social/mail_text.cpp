/*
 * Puts together the text of an outgoing card from a draft, and the sender name from the login
 * data.
 */
#include "social/mail_text.h"

#include "core/app.h"
#include "net/login_info.h"

namespace {

std::u16string Widened(const std::string& s) {
  std::u16string out;
  // The unsigned char matters: byte 0xE9 becomes 0x00E9, where a signed char would be extended to
  // 0xFFE9.
  for (unsigned char c : s) out.push_back(c);
  return out;
}

}  // namespace

std::u16string MailText(const MailDraft& d) {
  std::u16string text = u"To: <" + d.recipient.address + u"> \"" + d.recipient.name + u"\" (" +
                        d.recipient.description + u")\r\nFrom: <" + d.senderAddress + u"> \"" + d.senderName +
                        u"\"\r\nSubject: " + d.subject + u"\r\n\r\n" + d.body;
  // An empty earlier body adds no <BQ> block, even with quoting on.
  if (d.quote && !d.quoted.empty()) text += u"<BQ>" + d.quoted + u"\n</BQ>";
  return text;
}

std::u16string MailSenderName(bool flaggedRecipient) {
  const CApp& app = CApp::Instance();
  if (flaggedRecipient) return Widened(app.acctId);
  const LoginInfo& info = TheLoginInfo();
  const std::string character = info.characterName;
  const std::string server = info.serverName.empty() ? std::string("Nowhere") : info.serverName;
  return Widened(character) + u" of " + Widened(server);
}
