/*
 * Defines PartyChatLine with an empty body that ignores its line.
 */
#include "social/party_windows.h"

void PartyChatLine(std::u16string_view) {}
