#include "net/messenger_services.h"

#include <mutex>

#include "core/ks_report.h"

namespace {

struct Store {
  std::mutex mutex;
  std::vector<MessengerRecord> messages;
  std::vector<std::u16string> addresses;
  bool processing = false;
  int32_t chatSession = -1;
  std::u16string chatPartner;
};
Store& S() {
  static Store s;
  return s;
}

// Calls `line` with each line of the text (CR LF, LF or CR ends one).
template <typename F>
void ForEachLine(std::u16string_view text, F line) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", pos);
    if (end == std::u16string_view::npos) end = text.size();
    if (!line(text.substr(pos, end - pos))) return;
    pos = end;
    if (pos < text.size() && text[pos] == u'\r') ++pos;
    if (pos < text.size() && text[pos] == u'\n') ++pos;
  }
}

// The number at the start of a text, and where it ends; false when it starts with no digit.
bool LeadingNumber(std::u16string_view text, int32_t& number, std::size_t& end) {
  int64_t n = 0;
  end = 0;
  while (end < text.size() && text[end] >= u'0' && text[end] <= u'9' && end < 9) n = n * 10 + (text[end++] - u'0');
  number = static_cast<int32_t>(n);
  return end > 0;
}

std::vector<std::u16string_view> SplitTabs(std::u16string_view line) {
  std::vector<std::u16string_view> fields;
  std::size_t pos = 0;
  for (;;) {
    std::size_t tab = line.find(u'\t', pos);
    fields.push_back(line.substr(pos, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - pos));
    if (tab == std::u16string_view::npos) return fields;
    pos = tab + 1;
  }
}

void NoteWindow(const char* what) {
  KSReport::message("Messenger: %s (the messenger windows are not part of the program yet).\n", what);
}

}  // namespace

void ClearMessageTable() {
  std::lock_guard<std::mutex> g(S().mutex);
  S().messages.clear();
  S().processing = true;
}

void ParseMessageList(std::u16string_view text) {
  std::lock_guard<std::mutex> g(S().mutex);
  ForEachLine(text, [](std::u16string_view line) {
    int32_t number = 0;
    std::size_t end = 0;
    if (!LeadingNumber(line, number, end)) return true;
    std::vector<std::u16string_view> f = SplitTabs(line);
    MessengerRecord r;
    r.number = number;
    r.read = f.size() > 1 && f[1] == u"1";
    if (f.size() > 2) r.from = f[2];
    if (f.size() > 3) r.subject = f[3];
    S().messages.push_back(std::move(r));
    return true;
  });
  S().processing = false;
}

int ParseMessageBody(std::u16string_view text) {
  int32_t number = 0;
  std::size_t end = 0;
  if (!LeadingNumber(text, number, end)) return -1;
  std::u16string_view body = text.substr(end);
  if (body.substr(0, 2) == u"\r\n") body.remove_prefix(2);
  std::lock_guard<std::mutex> g(S().mutex);
  for (std::size_t i = 0; i < S().messages.size(); ++i) {
    if (S().messages[i].number != number) continue;
    S().messages[i].body = body;
    S().messages[i].read = true;
    return static_cast<int>(i);
  }
  return -1;
}

int CountUnreadMessages() {
  std::lock_guard<std::mutex> g(S().mutex);
  int n = 0;
  for (const MessengerRecord& r : S().messages) n += r.read ? 0 : 1;
  return n;
}

std::vector<MessengerRecord> MessageRecords() {
  std::lock_guard<std::mutex> g(S().mutex);
  return S().messages;
}

void ClearAddressTable() {
  std::lock_guard<std::mutex> g(S().mutex);
  S().addresses.clear();
}

void ParseAddressList(std::u16string_view text) {
  std::lock_guard<std::mutex> g(S().mutex);
  ForEachLine(text, [](std::u16string_view line) {
    if (!line.empty() && line[0] == u'.') return false;
    if (!line.empty()) S().addresses.emplace_back(line);
    return true;
  });
}

std::vector<std::u16string> MessengerAddresses() {
  std::lock_guard<std::mutex> g(S().mutex);
  return S().addresses;
}

bool IsGMChatOpen() { return false; }
void GMChatAddLine(std::u16string_view) { NoteWindow("a GM chat line arrived"); }
void EndGMChat() { NoteWindow("the GM ended the chat session"); }
bool IsMessengerHomeOpen() { return false; }
void MessengerHomeSetPage(std::u16string_view) { NoteWindow("a messenger page arrived"); }
bool IsMessengerOpen() { return false; }
void OpenRequestedMessageWindow(int) { NoteWindow("a message arrived for the read or compose window"); }
void RefreshMessengerViews() {}

void AskForGMChat(int32_t sessionId, std::u16string_view gmName) {
  {
    std::lock_guard<std::mutex> g(S().mutex);
    S().chatSession = sessionId;
    S().chatPartner = gmName;
  }
  NoteWindow("A GM is requesting a chat session.");
}
int32_t GMChatSessionId() { return S().chatSession; }
const std::u16string& GMChatPartnerName() { return S().chatPartner; }

void OpenSendMessageWindow(const HelpMailFields&) { NoteWindow("the help mail waits for the Send Message window"); }

void messenger_services::ResetForTests() {
  std::lock_guard<std::mutex> g(S().mutex);
  S().messages.clear();
  S().addresses.clear();
  S().processing = false;
  S().chatSession = -1;
  S().chatPartner.clear();
}
