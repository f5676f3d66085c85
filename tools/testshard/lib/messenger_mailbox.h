#pragma once
// The messenger service's mailbox and GM chat, as the shard plays them: the player's greeting
// cards (header blocks of "To:", "From:", "Date:", "Subject:" and "Read:" lines), their bodies, the
// address book, the page server's pages, and a GM ("Ardent", session 77) who asks for a chat
// and answers every line. It answers the link's request lines ("/s " list, "/r id" body, "/o id"
// delete, "/x" a mail, "/b " addresses, "/a" a new description, "/v" delete a card, "/j id 1" read,
// "/g address" a page, "/i", "/m", "/e" the GM chat) and, on words, pushes what a GM or the server
// would: "gmchat", "gm end", "mail" (a new message), "mail notice" (a NEW_ADDRESS notice from the
// system sender), "mail bad date", "mail gone" (a listed message that is gone when fetched).
#include <cstdint>
#include <string>
#include <vector>

namespace testshard {

struct ShardMail {
  uint32_t id = 0;
  std::u16string toName = u"Tester", toAddress = u"7@messenger.kestra";
  std::u16string fromName, fromAddress, fromDescription;
  std::u16string date = u"Mon, Jan 5 10:00:00 2026 GMT";
  std::u16string subject, body;
  int read = 0;
  bool gone = false;  // listed, but "DEAD" when its body is asked for
};

struct ShardAddress {
  std::u16string address, name, description;
};

class MessengerMailbox {
 public:
  MessengerMailbox();

  // The service's answer to one line of a client.
  std::vector<std::u16string> Answer(const std::u16string& line);
  // What a word pushes to every client; false for a word that is none.
  bool Word(const std::string& word, std::vector<std::u16string>& out);

  const std::vector<ShardMail>& Mail() const { return mail_; }
  const std::vector<ShardAddress>& Addresses() const { return addresses_; }
  // Mails the player sent (the text of each "/x" line) and what the GM heard.
  const std::vector<std::u16string>& Sent() const { return sent_; }
  const std::vector<std::u16string>& GMHeard() const { return gmHeard_; }
  const std::vector<uint32_t>& Deleted() const { return deleted_; }
  bool GMChatOpen() const { return gmChat_; }

  // The "/s" message of the current list and the "/b" message of the address book (both are part
  // of the service's greeting).
  std::u16string ListMessage() const;
  std::u16string AddressMessage() const;

 private:
  std::u16string AddressLines() const;

  std::vector<ShardMail> mail_;
  std::vector<ShardAddress> addresses_;
  std::vector<std::u16string> sent_, gmHeard_;
  std::vector<uint32_t> deleted_;
  uint32_t nextId_ = 1;
  bool gmChat_ = false;
};

}  // namespace testshard
