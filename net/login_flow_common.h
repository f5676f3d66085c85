#pragma once
// What the login-flow handlers and the shard connections share: the window title of the login
// road, the character slots of the character lists, and shard names compared without case.
#include <string>

#include "net/login_info.h"
#include "net/packet_reader.h"

// The account name and second name, with the chosen server while a game server is in use.
void SetLoginWindowTitle();
// One {30-byte name, 30-byte password} pair of a character list.
void ReadCharacterSlot(PacketReader& r, LoginInfo::CharacterSlot& slot);
// Equal but for the case of A to Z.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);
