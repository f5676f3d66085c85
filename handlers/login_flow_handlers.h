#pragma once
// The handlers of the server packets that carry the client from the account check to the first
// frame of play: refusals, the server list, the relay, the character lists, the deletion answers,
// the error codes, the login confirmation with the burst the client answers it with, the version
// requests and a few session packets.
#include <cstdint>
#include <span>

#include "net/packet_codec.h"

void HandleLoginDenied(PacketBytes packet);            // 0x82
void HandleServerList(PacketBytes packet);             // 0xA8
void HandleServerRelay(PacketBytes packet);            // 0x8C
void HandleCharacterList(PacketBytes packet);          // 0xA9
void HandleAccountCharacterList(PacketBytes packet);   // 0x81
void HandleCharacterListUpdate(PacketBytes packet);    // 0x86
void HandleDeleteCharacterError(PacketBytes packet);   // 0x85
void HandleErrorCode(PacketBytes packet);              // 0x53
// True for the one error code that ends the program: a character that does not exist, with no
// character list to tell it on (fuzzers leave it out, as libFuzzer counts an exit as a failure).
bool ErrorCodeEndsTheProcess(PacketBytes packet);
void HandleLoginConfirm(PacketBytes packet);           // 0x1B
void HandleLoginComplete(PacketBytes packet);          // 0x55
void HandleClientVersion(PacketBytes packet);          // 0xBD
void HandleAssistVersion(PacketBytes packet);          // 0xBE
void HandleFeatureFlags(PacketBytes packet);           // 0xB9
void HandleLogoutOk(PacketBytes packet);               // 0xD1
void HandlePacket5C(PacketBytes packet);               // 0x5C

// The texts of the refusals: the message of a 0x82 reason (null for 254, which shows nothing) and
// whether closing it ends the session; of a 0x85 reason.
const char* LoginDeniedMessage(uint8_t reason, bool* closesSession);
const char* DeleteCharacterErrorMessage(uint8_t reason);
// The account-registration web page named in the blocked-account message.
constexpr const char* kAccountPageAddress = "https://accounts.kestra-online.example/";

// Two 0xA4 images describe the same machine: the processor type, memory, partition and time zone
// equal, the four texts equal, the clocks within a quarter of the smaller one.
bool IsSameHardwareProfile(std::span<const uint8_t> a, std::span<const uint8_t> b);
// The hours between a server's time zone and the local one on a 24-hour circle.
int TimeZoneDistance(int serverZone, int localZone);

// Sends the hardware profile when none was stored or it changed (then stores it): through the
// current session's connection when there is one, else the main one.
void SendHardwareProfileIfChanged(bool throughSession);
