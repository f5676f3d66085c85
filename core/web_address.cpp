/*
 * Accepts an address by allow-list: the length cap first, then the scheme, then each byte, the
 * scheme's own included. One refused byte rejects the whole address.
 */
#include "core/web_address.h"

#include <cstring>

namespace {

// Only the text is folded to lower case, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool IsAddressCharacter(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  // The zero test is needed because strchr also finds the string's terminator and would accept a
  // zero byte.
  return c != 0 && std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr;
}

}  // namespace

bool IsOpenableWebAddress(std::string_view address) {
  if (address.size() > kMaxWebAddressBytes) return false;
  std::size_t rest;
  if (StartsWithNoCase(address, "http://"))
    rest = 7;
  else if (StartsWithNoCase(address, "https://"))
    rest = 8;
  else
    return false;
  if (address.size() == rest) return false;
  for (unsigned char c : address)
    if (!IsAddressCharacter(c)) return false;
  return true;
}
