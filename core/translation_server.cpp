/*
 * Passes texts to a translation server over TCP and gives the answers to callbacks, with all state
 * in one shared State. install finds or starts the server; requestTranslation stores a request
 * under a new id and sends it, or queues it until there is a connection. Packet::update has to be
 * called repeatedly: it connects, reads, and splits the bytes into replies, which find their
 * request by id. Requests are refused until install has run and a source language is set.
 */
#include "core/translation_server.h"

#include <cctype>
#include <deque>
#include <memory>
#include <unordered_map>

#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/language_manager.h"
#include "core/le_bytes.h"
#include "core/simple_tcp_socket.h"
#include "core/tick_source.h"
#include "platform/message_box.h"
#include "platform/named_lock.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001u;
// The first four bytes of a reply's header are its id; the other eight are skipped.
constexpr std::size_t kReplyHeaderBytes = 12;
// Bounds the work of one poll, so a server that keeps sending can't hold the caller in the read
// loop.
constexpr int kReadsPerPoll = 64;

// A request stays in the map after its answer so that translationOf can find it. It carries its
// own copy of both language codes, since the shared ones may change while it waits to be sent.
struct Request {
  TranslationCallback callback = nullptr;
  void* userData = nullptr;
  int32_t value = 0;
  char source[5] = {};
  char target[5] = {};
  std::u16string text;
  std::u16string translation;
  std::u16string prefix;
  // Tells an empty prefix from none, so that the callback gets null back where null was passed.
  bool hasPrefix = false;
  bool translated = false;
};

struct State {
  bool installed = false;
  bool serverRunning = false;
  bool connected = false;
  bool gaveUp = false;
  platform::ProcessId process = platform::kNoProcess;
  char userCode[5] = {};
  char sourceCode[5] = {};
  std::unique_ptr<SimpleTcpSocket> socket;
  // The connect window starts at the first poll that tries, not at the install: the main loop
  // polls, and a blocking intro between the two must not use the window up.
  bool tryingStarted = false;
  uint32_t connectSince = 0;
  uint32_t lastTry = 0;
  std::vector<uint8_t> sendBuffer;
  // Wider than the ids it yields, so it can step past INT32_MAX without overflow and generateId
  // can detect that.
  int64_t nextId = 1;
  std::unordered_map<int32_t, Request> requests;
  std::deque<int32_t> answered;  // first answers, oldest first
  std::vector<int32_t> unsent;   // asked before the connection was made
  std::vector<uint8_t> replies;  // received, not yet split
};
State& S() {
  static State s;
  return s;
}

// Compares two letters without case, so "ENU" and "eng" count as the same language.
bool SameLanguage(const char* a, const char* b) {
  for (int i = 0; i < 2; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Keeps at most four characters, which leaves the fifth as the terminator; null gives an empty
// code.
void CopyCode(char (&out)[5], const char* code) {
  for (int i = 0; i < 5; ++i) out[i] = 0;
  for (int i = 0; i < 4 && code && code[i]; ++i) out[i] = code[i];
}

const ServerAddress& Address() { return Config().translationServerAddress; }

void SendRequest(int32_t id) {
  State& s = S();
  auto it = s.requests.find(id);
  if (it == s.requests.end() || !s.socket) return;
  const Request& r = it->second;
  std::vector<uint8_t> wire = BuildTranslationRequest(id, TranslationLanguageWord(r.source),
                                                      TranslationLanguageWord(r.target), r.text.c_str());
  if (s.sendBuffer.size() < wire.size()) s.sendBuffer.resize(wire.size());
  std::copy(wire.begin(), wire.end(), s.sendBuffer.begin());
  // The buffer keeps the size of the longest request so far, so the length to send has to come
  // from wire.
  if (!s.socket->Send(s.sendBuffer.data(), wire.size()))
    KSReport::warning("LanguageTranslationServer: request %d could not be sent.\n", id);
}

// Makes the next poll open a fresh connect window. The unsent queue is kept and goes out once the
// new connection stands.
void BeginConnecting() {
  State& s = S();
  s.connected = false;
  s.gaveUp = false;
  s.socket.reset();
  s.tryingStarted = false;
}

// One step of the connect; never waits.
void StepConnect() {
  State& s = S();
  if (s.gaveUp || s.connected) return;
  uint32_t now = TickSource();
  if (!s.tryingStarted) {
    s.tryingStarted = true;
    s.connectSince = now;
    // Dating the last try one interval back lets the first attempt pass the retry test at once.
    s.lastTry = now - LanguageTranslationServer::kRetryEveryMs;
  }
  if (!s.socket || !s.socket->IsOpen()) {
    // The time limit is tested only while no socket is open, so an attempt under way is not cut
    // off by it.
    if (now - s.connectSince >= LanguageTranslationServer::kConnectForMs) {
      s.gaveUp = true;
      s.socket.reset();
      KSReport::warning("LanguageTranslationServer: no translation server answered on port %u for %u ms; texts are "
                        "not translated.\n",
                        Address().port, LanguageTranslationServer::kConnectForMs);
      return;
    }
    if (now - s.lastTry < LanguageTranslationServer::kRetryEveryMs) return;
    s.lastTry = now;
    s.socket = std::make_unique<SimpleTcpSocket>(Address().address, Address().port);
  }
  if (!s.socket->Connect()) return;
  s.connected = true;
  KSReport::message("LanguageTranslationServer: connected to the translation server on port %u.\n", Address().port);
  std::vector<int32_t> waiting;
  waiting.swap(s.unsent);
  for (int32_t id : waiting) SendRequest(id);
}

// Requests still waiting for an answer are not in this queue and so are not dropped here, however
// old they are.
void ForgetOldestAnswered() {
  State& s = S();
  while (s.answered.size() > LanguageTranslationServer::kMaxAnswered) {
    s.requests.erase(s.answered.front());
    s.answered.pop_front();
  }
}

void HandleReply(int32_t id, std::u16string text) {
  State& s = S();
  auto it = s.requests.find(id);
  if (it == s.requests.end()) {
    // A reply whose id matches no request is shown as a system message instead of being dropped.
    TranslationServices().showUnicodeSystemMessage(946, 3, text.c_str(), "ENU");
    return;
  }
  Request& r = it->second;
  // A repeated answer replaces the translation but is not queued again, which keeps each id in the
  // answered queue once.
  if (r.translated)
    KSReport::warning("LanguageTranslationServer::Packet::update: Packet already translated!\n");
  else
    s.answered.push_back(id);
  // With prefix "Bob: " and text "Hi" the stored translation is "Bob: Hi", while the callback gets
  // the two parts separately.
  r.translation = r.prefix + text;
  r.translated = true;
  TranslationCallback callback = r.callback;
  void* userData = r.userData;
  int32_t value = r.value;
  // The callback's prefix pointer refers to this copy, so it doesn't depend on the request staying
  // in the map.
  std::u16string prefix = r.prefix;
  bool hasPrefix = r.hasPrefix;
  ForgetOldestAnswered();
  // The callback may ask again or cancel; nothing of the request is touched after it.
  if (callback) callback(userData, value, hasPrefix ? prefix.c_str() : nullptr, text.c_str());
}

std::u16string UnitsOf(const uint8_t* bytes, std::size_t count) {
  // An odd last byte is dropped: 48 00 69 00 21 gives "Hi".
  std::u16string text(count / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char16_t>(LoadLE16(bytes + 2 * i));
  return text;
}

// Hands out every complete reply in the buffer; with `cut`, a last reply without its zero unit
// too (the connection ended, or the reply outgrew the buffer).
void SplitReplies(bool cut) {
  State& s = S();
  std::vector<uint8_t>& b = s.replies;
  std::size_t pos = 0;
  while (b.size() - pos >= kReplyHeaderBytes) {
    // The scan moves in whole units from the start of the text, so zero bytes of two neighbouring
    // units are not taken for the end. With "Hi" after the header, end goes 12, 14, 16 and the
    // next reply starts at 18.
    std::size_t end = pos + kReplyHeaderBytes;
    while (end + 1 < b.size() && (b[end] | b[end + 1]) != 0) end += 2;
    bool terminated = end + 1 < b.size();
    if (!terminated && !cut && b.size() - pos <= LanguageTranslationServer::kMaxReplyBytes) break;
    int32_t id = LoadLE32s(b.data() + pos);
    std::size_t textStart = pos + kReplyHeaderBytes;
    std::u16string text = UnitsOf(b.data() + textStart, std::min(end, b.size()) - textStart);
    pos = terminated ? end + 2 : b.size();
    HandleReply(id, std::move(text));
  }
  // What is left is shorter than a header; kept, it would be joined to the first reply of the next
  // connection.
  if (cut) pos = b.size();
  // The bytes are removed after the loop, so a callback must not call Packet::update, which would
  // hand out the same replies again.
  b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(pos));
}

}  // namespace

TranslationHooks& TranslationServices() { return HookTableInstance<TranslationHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (TranslationServices(), true);

uint32_t TranslationLanguageWord(const char* code) {
  // The first two characters are tested so that a shorter code is not read past its terminator.
  // For "ENU" the third is 0x55, giving 0x550000 plus the language number.
  uint32_t third = code && code[0] && code[1] ? static_cast<unsigned char>(code[2]) : 0;
  return third * 65536u + static_cast<uint32_t>(LanguageManager::getLanguageNumber(code));
}

// "Hi" takes 12 bytes of header, 4 of text and 2 of terminator, 18 in all; a null text sends just
// the terminator.
std::vector<uint8_t> BuildTranslationRequest(int32_t id, uint32_t source, uint32_t target, const char16_t* text) {
  std::vector<uint8_t> out;
  PutLE32(out, static_cast<uint32_t>(id));
  PutLE32(out, source);
  PutLE32(out, target);
  for (const char16_t* p = text; p && *p; ++p) PutLE16(out, static_cast<uint16_t>(*p));
  PutLE16(out, 0);
  return out;
}

// The setters write to Config alone. install checks the address and passes the port to the program
// it starts, so both must be set before it.
void LanguageTranslationServer::enable(bool on) { Config().translationServer = on; }
void LanguageTranslationServer::setAddress(uint32_t address) { Config().translationServerAddress.address = address; }
void LanguageTranslationServer::setPort(uint16_t port) { Config().translationServerAddress.port = port; }
void LanguageTranslationServer::setTranslatorName(const char* name) {
  Config().translationServerTranslatorName = name ? name : "";
}
void LanguageTranslationServer::setSystranNFWMarker(const char* text) {
  Config().translationServerSystranNFWMarker = text ? text : "";
}
void LanguageTranslationServer::setSystranTopicalGlossaries(const char* text) {
  Config().translationServerSystranTopicalGlossaries = text ? text : "";
}
void LanguageTranslationServer::setSystranDocumentType(const char* text) {
  Config().translationServerSystranDocumentType = text ? text : "";
}

void LanguageTranslationServer::install() {
  State& s = S();
  if (s.installed) return;
  ConfigSettings& c = Config();
  if (c.translationServer) {
    ServerAddress& a = c.translationServerAddress;
    // If either part is 0 both are replaced, so an address given without a port is not kept.
    if (a.address == 0 || a.port == 0) {
      a.address = kLoopback;
      a.port = kDefaultPort;
    }
    if (c.translationServerTranslatorName.empty()) c.translationServerTranslatorName = "Systran";
    if (a.address == kLoopback) {
      if (!s.serverRunning && platform::NamedLock::Exists(kLockName)) {
        // The process id stays kNoProcess for a server found running, and shutdown therefore
        // leaves it alone.
        s.serverRunning = true;
        KSReport::message("LanguageTranslationServer::install: a translation server is running already.\n");
      }
      if (!s.serverRunning) {
        std::string folder = CApp::Instance().programFolder;
        std::vector<std::string> argv = {CApp::get_HDpath(kProgramName), "-p=" + std::to_string(a.port),
                                         "-d=" + folder};
        platform::StartResult r = platform::StartProcess(argv, folder);
        if (r.error == platform::StartError::None) {
          s.process = r.id;
          s.serverRunning = true;
        } else {
          KSReport::warning("LanguageTranslationServer::install: '%s' could not be started; texts are not "
                            "translated.\n",
                            argv[0].c_str());
        }
      }
      if (s.serverRunning) BeginConnecting();
    } else {
      platform::ShowMessageBox("Only the local loopback address (127.0.0.1) is supported for the translation server.",
                               "LanguageTranslationServer::install:", platform::MB_OK);
    }
  }
  // Set even when translation is off or the start failed, so a further call does nothing until
  // shutdown.
  s.installed = true;
}

void LanguageTranslationServer::shutdown() {
  State& s = S();
  if (!s.installed) return;
  if (s.process != platform::kNoProcess) platform::StopProcess(s.process);
  // The id counter outlives the reset, so an old id isn't given to a new request straight away.
  // The language codes are cleared and have to be set again.
  int64_t nextId = s.nextId;
  s = State{};
  s.nextId = nextId;
}

void LanguageTranslationServer::setUserLanguageCode(const char* code) { CopyCode(S().userCode, code); }

bool LanguageTranslationServer::setSourceLanguageCode(const char* code) {
  State& s = S();
  // A refused code leaves the earlier source language in force. The user's code should be set
  // first, as it is compared here.
  if (!code || !*code || SameLanguage(code, s.userCode)) return false;
  CopyCode(s.sourceCode, code);
  return true;
}

int32_t LanguageTranslationServer::Packet::generateId() {
  State& s = S();
  if (s.nextId > INT32_MAX) {
    platform::ShowMessageBox("Warning. Text Id has wrapped. Restarting at id=1.",
                             "LanguageTranslationServer::Packet::generateId:", platform::MB_OK);
    s.nextId = 2;
    return 1;
  }
  return static_cast<int32_t>(s.nextId++);
}

int32_t LanguageTranslationServer::requestTranslation(const char16_t* prefix, const char16_t* text,
                                                      TranslationCallback callback, void* userData, int32_t value) {
  State& s = S();
  // The languages are compared again because the user's code may have changed since the source was
  // accepted.
  if (!s.installed || !Config().translationServer || !s.serverRunning || s.gaveUp || !s.sourceCode[0] || !text ||
      SameLanguage(s.sourceCode, s.userCode))
    return -1;
  int32_t id = Packet::generateId();
  Request& r = s.requests[id];
  // After the ids wrap, the map may still hold an old request under this id; this clears it.
  r = Request{};
  r.callback = callback;
  r.userData = userData;
  r.value = value;
  CopyCode(r.source, s.sourceCode);
  CopyCode(r.target, s.userCode);
  r.text = text;
  if (prefix) {
    r.prefix = prefix;
    r.hasPrefix = true;
  }
  if (s.connected)
    SendRequest(id);
  else
    s.unsent.push_back(id);
  return id;
}

void LanguageTranslationServer::cancelRequests(void* userData) {
  // The request itself stays, so its reply is still matched and stored rather than shown as a
  // message without a request. A null userData matches the requests made with null.
  for (auto& [id, r] : S().requests)
    if (r.userData == userData) r.callback = nullptr;
}

void LanguageTranslationServer::Packet::update() {
  State& s = S();
  if (!s.installed || !Config().translationServer || !s.serverRunning) return;
  if (!s.connected) {
    StepConnect();
    if (!s.connected) return;
  }
  for (int i = 0; i < kReadsPerPoll; ++i) {
    std::size_t n = s.socket->Receive();
    if (n == 0) break;
    s.replies.insert(s.replies.end(), s.socket->Received(), s.socket->Received() + n);
  }
  bool closed = !s.socket->IsOpen();
  // Replies received before the close are handed out first, including one cut short, and then
  // connecting starts over.
  SplitReplies(closed);
  if (closed) {
    KSReport::warning("LanguageTranslationServer: the translation server closed the connection; connecting again.\n");
    BeginConnecting();
  }
}

bool LanguageTranslationServer::isInstalled() { return S().installed; }
bool LanguageTranslationServer::isConnected() { return S().connected; }
bool LanguageTranslationServer::serverRunning() { return S().serverRunning && !S().gaveUp; }
platform::ProcessId LanguageTranslationServer::startedServer() { return S().process; }
std::size_t LanguageTranslationServer::requestCount() { return S().requests.size(); }

// The pointer leads into the stored request and is good until that is erased, by newer answers or
// a shutdown. An id that is unknown or not yet answered gives null.
const std::u16string* LanguageTranslationServer::translationOf(int32_t id) {
  auto it = S().requests.find(id);
  return it != S().requests.end() && it->second.translated ? &it->second.translation : nullptr;
}

void LanguageTranslationServer::acceptReplyBytesForTests(std::span<const uint8_t> bytes) {
  S().replies.insert(S().replies.end(), bytes.begin(), bytes.end());
  SplitReplies(false);
}

// Unlike shutdown, this works without an install and starts the ids at 1 again.
void LanguageTranslationServer::ResetForTests() {
  State& s = S();
  if (s.process != platform::kNoProcess) platform::StopProcess(s.process);
  s = State{};
  TranslationServices().ResetForTests();
}
