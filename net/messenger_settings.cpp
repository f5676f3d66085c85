/*
 * Asks the settings store at each call and keeps no copy here; PlayerMessengerAddress builds on
 * MessengerMailDomain.
 */
#include "net/messenger_settings.h"

#include "net/gms_socket.h"
#include "platform/settings_store.h"

namespace {

constexpr const char* kDefaultHomePage = "http://messenger.kestra/home.html";
constexpr const char* kDefaultMailDomain = "messenger.kestra";

// Widens byte by byte without decoding UTF-8; the unsigned loop variable keeps byte 0xE9 at 0x00E9
// instead of sign-extending it.
std::u16string Widened(const std::string& text) {
  std::u16string out;
  for (unsigned char c : text) out.push_back(static_cast<char16_t>(c));
  return out;
}

}  // namespace

std::string MessengerHomePage() { return platform::GetSetting("MessengerHomePage").value_or(kDefaultHomePage); }

std::u16string MessengerMailDomain() {
  return Widened(platform::GetSetting("MessengerMailDomain").value_or(kDefaultMailDomain));
}

std::u16string PlayerMessengerAddress() {
  return Widened(std::to_string(MessengerId())) + u"@" + MessengerMailDomain();
}
