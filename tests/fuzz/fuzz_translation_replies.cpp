// Reply bytes from the translation server, reassembled across reads of varying size and split at
// their zero units; every reply answers no request, so each becomes a system message.
// Input: byte 0 picks the size of the reads, the rest is the stream.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/translation_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::size_t piece = 1 + data[0] * 8;
  std::size_t handed = 0;
  TranslationServices().showUnicodeSystemMessage = [&](int32_t, int32_t, const char16_t* text, const char*) {
    if (!text) __builtin_trap();
  };
  for (std::size_t at = 1; at < size; at += piece) {
    std::size_t n = size - at < piece ? size - at : piece;
    LanguageTranslationServer::acceptReplyBytesForTests(std::span<const uint8_t>(data + at, n));
    handed += n;
  }
  if (handed + 1 != size && size > 1) __builtin_trap();
  LanguageTranslationServer::ResetForTests();
  return 0;
}
