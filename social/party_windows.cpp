#include "social/party_windows.h"

void PartyLeadershipChanged(bool) {}
void PartyChatLine(std::u16string_view) {}
