#pragma once
// The messenger service's two addresses, settings-store values with defaults of our own: the home
// page its page server shows ("MessengerHomePage") and the mail domain of the player's messenger
// address ("MessengerMailDomain", the part after the at sign).
#include <string>

std::string MessengerHomePage();
std::u16string MessengerMailDomain();
// The player's messenger address: the messenger number in decimal, "@" and the mail domain.
std::u16string PlayerMessengerAddress();
