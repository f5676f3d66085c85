/*
 * Plays the mailbox by turning one request line into the messages to send back, often none. Answer
 * picks the action by the first two characters and reads or changes the mail list and the address
 * book; Word changes the same state without a request and returns what to push. Mails from both
 * paths draw their ids from one counter, so an id is not given out twice. Listings are built from
 * the current state at each call, so a change shows in the next list.
 */
#include "tools/testshard/lib/messenger_mailbox.h"

#include <algorithm>

#include "tools/testshard/lib/messenger_service.h"

namespace testshard {

namespace {

const std::u16string kMirelaAddress = u"2@messenger.kestra";
// The GM is named by one word: the link shows a GM line as its second word, ": " and the rest.
const std::u16string kGM = u"77 Ardent";
constexpr char16_t kFlag = u'\u0002';  // a flagged address's description starts with 1 to 5

std::u16string Number(uint32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

// Stops at the first character that is no digit, so the "12 1" of a read request gives 12. Text
// without leading digits gives 0, which matches no mail because ids start at 1.
uint32_t ParseNumber(std::u16string_view s) {
  uint32_t n = 0;
  for (char16_t c : s) {
    if (c < u'0' || c > u'9') break;
    n = n * 10 + static_cast<uint32_t>(c - u'0');
  }
  return n;
}

// The text between the first `open` and its closer.
std::u16string Between(const std::u16string& s, char16_t open, char16_t close) {
  // In "a<b>c" the opener is at 1 and the closer at 3, so one character from 2 is taken. Without
  // an opener the result is empty; without a closer it is the rest of the text.
  const std::size_t a = s.find(open);
  if (a == std::u16string::npos) return {};
  const std::size_t b = s.find(close, a + 1);
  return s.substr(a + 1, b == std::u16string::npos ? std::u16string::npos : b - a - 1);
}

// The system sender's notices name it in one fixed form.
bool FromSystem(const ShardMail& m) { return m.fromName == u"0" && m.fromAddress == u"0@0"; }

std::u16string Header(const ShardMail& m) {
  const std::u16string from = FromSystem(m) ? u"\"0\"<0@0>(0)"
                                            : u"\"" + m.fromName + u"\" <" + m.fromAddress + u"> (" + m.fromDescription + u")";
  return Number(m.id) + u"\r\nTo: \"" + m.toName + u"\" <" + m.toAddress + u"> ()\r\nFrom: " + from + u"\r\nDate: " +
         m.date + u"\r\nSubject: " + m.subject + u"\r\nRead: " + Number(static_cast<uint32_t>(m.read)) + u"\r\n";
}

}  // namespace

MessengerMailbox::MessengerMailbox() {
  addresses_ = {{kMirelaAddress, u"Mirela", u"a friend from the tavern"},
                {u"3@messenger.kestra", u"Bram", u"the smith"},
                {u"1@messenger.kestra", u"Kestra Support", std::u16string(1, kFlag) + u"staff"}};
  // The three mails get ids 1 to 3 in the order of these calls. They are listed in that order too,
  // not by date.
  auto add = [this](const std::u16string& from, const std::u16string& address, const std::u16string& description,
                    const std::u16string& date, const std::u16string& subject, const std::u16string& body, int read) {
    ShardMail m;
    m.id = nextId_++;
    m.fromName = from;
    m.fromAddress = address;
    m.fromDescription = description;
    m.date = date;
    m.subject = subject;
    m.body = body;
    m.read = read;
    mail_.push_back(m);
  };
  add(u"Mirela", kMirelaAddress, u"a friend from the tavern", u"Mon, Jan 5 10:00:00 2026 GMT", u"Welcome aboard",
      u"Welcome to the shard!\r\nMeet me at the bridge.", 0);
  add(u"Bram", u"3@messenger.kestra", u"the smith", u"Mon, Dec 29 09:30:00 2025 GMT", u"Your sword is ready",
      u"Come and fetch it.", 1);
  add(u"Mirela", kMirelaAddress, u"a friend from the tavern", u"Tue, Dec 30 18:00:00 2025 GMT", u"Party tonight",
      u"Bring apples.", 1);
}

std::u16string MessengerMailbox::ListMessage() const {
  std::u16string list;
  for (const ShardMail& m : mail_) list += Header(m);
  return MessengerMessage("/s", list);
}

std::u16string MessengerMailbox::AddressMessage() const { return MessengerMessage("/b", AddressLines()); }

std::u16string MessengerMailbox::AddressLines() const {
  std::u16string lines;
  for (const ShardAddress& a : addresses_)
    lines += u"<" + a.address + u"> \"" + a.name + u"\" (" + a.description + u")\r\n";
  // The line with a lone dot ends the book, so an empty book still yields that line.
  return lines + u".\r\n";
}

std::vector<std::u16string> MessengerMailbox::Answer(const std::u16string& raw) {
  std::u16string line = raw;
  while (!line.empty() && (line.back() == u'\n' || line.back() == u'\r')) line.pop_back();
  if (line.size() < 2) return {};
  const std::u16string command = line.substr(0, 2);
  // Skips the command and one separator: "/r 12" leaves "12". A bare command leaves an empty text.
  const std::u16string text = line.size() > 3 ? line.substr(3) : u"";
  if (command == u"/s") return {ListMessage()};
  if (command == u"/b") return {AddressMessage()};
  if (command == u"/r") {
    const uint32_t id = ParseNumber(text);
    for (ShardMail& m : mail_) {
      if (m.id != id) continue;
      // A gone mail stays in the list until the client deletes it; just its body is refused.
      if (m.gone) return {MessengerMessage("/r", Number(id) + u"\r\nDEAD\r\n")};
      return {MessengerMessage("/r", Header(m) + u"\r\n" + m.body + u"\r\n.\r\n")};
    }
    return {};
  }
  if (command == u"/o") {
    const uint32_t id = ParseNumber(text);
    // The id is recorded even if no mail carries it, as happens with a notice that Word has
    // already taken out of the list.
    deleted_.push_back(id);
    std::erase_if(mail_, [id](const ShardMail& m) { return m.id == id; });
    return {};
  }
  if (command == u"/j") {
    const uint32_t id = ParseNumber(text);
    for (ShardMail& m : mail_)
      if (m.id == id) m.read = 1;
    return {};
  }
  if (command == u"/x") {
    // "/x" CR LF and the mail: To:, From:, Subject:, an empty line and the body.
    const std::u16string mail = line.size() > 4 ? line.substr(4) : u"";
    sent_.push_back(mail);
    // The recipient is the first address in angle brackets, which relies on the To: line coming
    // first. A mail to anyone but Mirela is kept in sent_ and gets no answer.
    const std::u16string to = Between(mail, u'<', u'>');
    if (to != kMirelaAddress) return {};
    const std::size_t subject = mail.find(u"Subject: ");
    const std::size_t end = subject == std::u16string::npos ? subject : mail.find(u"\r\n", subject);
    ShardMail reply;
    reply.id = nextId_++;
    reply.fromName = u"Mirela";
    reply.fromAddress = kMirelaAddress;
    reply.fromDescription = u"a friend from the tavern";
    // 9 is the length of "Subject: ". With the label at 20 and the line end at 32, 32 - 20 - 9
    // leaves 3 characters. Without a line end the count is huge and substr stops at the end of the
    // mail.
    reply.subject = u"Re: " + (subject == std::u16string::npos ? u"" : mail.substr(subject + 9, end - subject - 9));
    reply.body = u"Thank you for your card!";
    mail_.push_back(reply);
    return {ListMessage()};
  }
  if (command == u"/v") {
    const std::u16string address = Between(text, u'<', u'>');
    std::erase_if(addresses_, [&](const ShardAddress& a) { return a.address == address; });
    return {};
  }
  if (command == u"/a") {
    // The player's address in angle brackets, then the address entry with the new description.
    const std::size_t spec = text.find(u"> ");
    const std::u16string rest = spec == std::u16string::npos ? u"" : text.substr(spec + 2);
    const std::u16string address = Between(rest, u'<', u'>');
    for (ShardAddress& a : addresses_)
      if (a.address == address) a.description = Between(rest, u'(', u')');
    return {};
  }
  if (command == u"/g") {
    // Matches "home" anywhere in the text, so the bare word and the full address linked from the
    // news page both open this page. Other pages need the exact name, and an unknown one such as
    // "missing" ends in "/f".
    if (text.find(u"home") != std::u16string::npos)
      return {MessengerMessage("/h", u"<TITLE>Kestra Messenger</TITLE><BODY>Welcome to the messenger.<BR>"
                                     u"<A HREF=\"news\" INT>News</A><BR><A HREF=\"missing\" INT>A page that is gone</A>"
                                     u"</BODY>")};
    if (text == u"news")
      return {MessengerMessage("/h", u"<TITLE>News</TITLE><BODY>The bridge was mended.<BR>"
                                     u"<A HREF=\"http://messenger.kestra/home.html\" INT>Home</A></BODY>")};
    return {MessengerMessage("/f", u"")};
  }
  if (command == u"/i") {
    gmChat_ = true;
    return {MessengerMessage("/m", kGM + u" Hello, this is GM Ardent. How can I help you?")};
  }
  if (command == u"/m") {
    gmHeard_.push_back(text);
    // The client's line repeats the GM's name, which is cut off by length: "77 Ardent" and a space
    // are 10 characters, so "77 Ardent Hello" is echoed as "Hello". A text of 10 characters or
    // fewer echoes nothing.
    return {MessengerMessage("/m", kGM + u" I see. Noted: " + (text.size() > kGM.size() + 1 ? text.substr(kGM.size() + 1) : u""))};
  }
  if (command == u"/e") gmChat_ = false;
  return {};
}

bool MessengerMailbox::Word(const std::string& word, std::vector<std::u16string>& out) {
  if (word == "gmchat") {
    // This is just the GM's request; gmChat_ turns true when the client answers with "/i".
    out = {MessengerMessage("/i", kGM)};
  } else if (word == "gm end") {
    gmChat_ = false;
    out = {MessengerMessage("/e", kGM)};
  } else if (word == "mail" || word == "mail bad date" || word == "mail gone") {
    // The three words share one mail and differ in its date, subject or gone flag. Fields not set
    // here keep the defaults of ShardMail, so the mail is unread.
    ShardMail m;
    m.id = nextId_++;
    m.fromName = u"Bram";
    m.fromAddress = u"3@messenger.kestra";
    m.fromDescription = u"the smith";
    m.subject = word == "mail gone" ? u"This card is gone" : u"News from the forge";
    m.body = u"The forge is hot again.";
    if (word == "mail bad date") m.date = u"someday soon";
    m.gone = word == "mail gone";
    mail_.push_back(m);
    out = {ListMessage()};
  } else if (word == "mail notice") {
    ShardMail notice;
    notice.id = nextId_++;
    notice.fromName = u"0";
    notice.fromAddress = u"0@0";
    notice.fromDescription = u"0";
    notice.subject = u"NEW_ADDRESS";
    mail_.push_back(notice);
    addresses_.push_back({u"4@messenger.kestra", u"Wren", u"a new friend"});
    // The list has to be built while the notice is still in mail_. The new address is not part of
    // this push; it appears in the next answer to "/b".
    out = {ListMessage()};
    mail_.pop_back();  // the client deletes it ("/o"); it is not listed again
  } else {
    return false;
  }
  return true;
}

}  // namespace testshard
