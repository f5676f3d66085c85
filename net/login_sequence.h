#pragma once
// The login sequence: choosing a login server, connecting to it, the account login, following the
// server's relay to a game server, and the character choice or the new character. The login
// screens call these from their buttons; the login-flow handlers call ConnectGameServer (through
// the network pass) and ApplyCharacterListFlags. Main thread only.
#include <cstdint>

class CGameSock;
class CGump;

struct LoginSequenceState {
  uint32_t chosenAddress = 0;  // host order; 0 when nothing is chosen
  uint16_t chosenPort = 0;
  // 1 once the game login 0x91 has gone out; 0 after a failed game-server connect and on every
  // refusal of the login flow.
  int gameServer = 0;
  // Set when the sequence ends back at the login screens; cleared by the login confirmation.
  int atLoginScreens = 0;
  // The character list's flag word (0xA9) as ApplyCharacterListFlags last took it.
  uint32_t featureFlags = 0;
};
LoginSequenceState& LoginState();

// Picks the address and port of the next connect from the login-server list (or the edit server);
// false when nothing could be chosen (no server, or a host name that does not resolve).
bool ChooseServer(int index);
// Connects to a login server (trying each in turn from a random start, the first one tried also
// last) and makes its connection the main one with a fresh session record. 1 on success or when the
// main connection is already open, 0 when every attempt failed.
int ConnectLoginServer();
// "Verifying Account... ", then the account login on the main connection.
int VerifyAccount(const char* account, const char* password, uint8_t nextLoginKey);
// The account login (0xCF for a gaming-room login, else 0x80) appended to that connection.
void SendAccountLogin(CGameSock* connection, const char* account, const char* password, uint8_t nextLoginKey);
// Follows a relay (address in host order) for the current session record.
void ConnectGameServer(uint32_t address, uint16_t port);
// "Entering Eldmere...", then the character login 0x5D.
void PlayCharacter(const char* name, const char* ignored, uint32_t slot);
// "Creating character... ", then the character creation 0x00 from the login state's choices.
void CreateCharacter();
void ApplyCharacterListFlags(uint32_t flags);

// The feature flags of the character list, as the screens and windows read them.
inline bool CharacterSlotFlag() { return (LoginState().featureFlags & 0x01) != 0; }
inline bool GameViewFeatureFlag() { return (LoginState().featureFlags & 0x08) != 0; }


namespace login_sequence {
void ResetForTests();
}  // namespace login_sequence
