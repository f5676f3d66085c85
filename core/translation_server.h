#pragma once
// LanguageTranslationServer: sends text that players wrote in another language to a translation
// server running on this machine and hands each translated reply to whoever asked. The server is an
// outside program, "RevaVizo.exe" in the program folder, started with "-p=<port>" and
// "-d=<program folder>" unless one already runs (it holds the named lock "Kestra Online Local
// Translation Server"); either way the client connects to it on the loopback address.
//
// Nothing here ever waits: the connect is finished from the main loop's poll and retried for 10 s,
// after which requests answer -1. Replies are reassembled across reads and split at their zero
// code unit. At most 1,000 answered requests are kept; an owner that goes away cancels its own.
//
// Request (little-endian): u32 id, u32 source (third letter of the code x 65,536 + language
// number), u32 target (the same), the UTF-16 text and a zero unit. Reply: u32 id, 8 further bytes,
// the translated UTF-16 text and a zero unit. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/hook.h"
#include "platform/process.h"

// (user data, value, prefix or null, translated text)
using TranslationCallback = void (*)(void* userData, int32_t value, const char16_t* prefix, const char16_t* text);

// What the client asks of the windows: an ownerless Unicode system message (a reply nobody asked for).
struct TranslationHooks : HookTable {
  TranslationHooks() : HookTable("Translation") {}
  Hook<void(int32_t hue, int32_t font, const char16_t* text, const char* language)> showUnicodeSystemMessage{
      this, "showUnicodeSystemMessage"};
};
TranslationHooks& TranslationServices();

class LanguageTranslationServer {
 public:
  static constexpr const char* kProgramName = "RevaVizo.exe";
  static constexpr const char* kLockName = "Kestra Online Local Translation Server";
  static constexpr uint16_t kDefaultPort = 28888;
  static constexpr uint32_t kConnectForMs = 10000;
  static constexpr uint32_t kRetryEveryMs = 250;
  static constexpr std::size_t kMaxAnswered = 1000;
  static constexpr std::size_t kMaxReplyBytes = 65536;

  // Directive setters ("TranslationServer", "TranslationServerIPAddress", ...).
  static void enable(bool on);
  static void setAddress(uint32_t address);
  static void setPort(uint16_t port);
  static void setTranslatorName(const char* name);
  static void setSystranNFWMarker(const char* text);
  static void setSystranTopicalGlossaries(const char* text);
  static void setSystranDocumentType(const char* text);

  // Start (or find) the server and start connecting; once.
  static void install();
  // Stops the server this client started (one found running is left alone) and forgets everything.
  static void shutdown();

  static void setUserLanguageCode(const char* code);
  // False for an empty code or one of the user's own language (first two letters, any case).
  static bool setSourceLanguageCode(const char* code);
  // The request id, or -1 when nothing can be asked (off, no server, no source code, same language,
  // no text).
  static int32_t requestTranslation(const char16_t* prefix, const char16_t* text, TranslationCallback callback,
                                    void* userData, int32_t value);
  // An owner that goes away: its requests stay, but their callbacks are never called.
  static void cancelRequests(void* userData);

  class Packet {
   public:
    // One poll: finish the connect, send what waits, read and hand out every complete reply.
    static void update();
    static int32_t generateId();
  };

  // State, for tests and the benchmark.
  static bool isInstalled();
  static bool isConnected();
  static bool serverRunning();
  static platform::ProcessId startedServer();
  static std::size_t requestCount();
  static const std::u16string* translationOf(int32_t id);
  // Hands a chunk of reply bytes to the reassembly as if it had been received.
  static void acceptReplyBytesForTests(std::span<const uint8_t> bytes);
  static void ResetForTests();
};

// The wire request of one text (without the socket), for the client and its tests.
std::vector<uint8_t> BuildTranslationRequest(int32_t id, uint32_t source, uint32_t target, const char16_t* text);
// A language code as the wire names it: third letter x 65,536 + the language number.
uint32_t TranslationLanguageWord(const char* code);
