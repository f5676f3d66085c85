#pragma once
// CApp: the application object, the program-wide state that is neither world nor network: the
// installation, the account and character names from "ks.cfg", the character's hues, the lists
// filled at login, and a few small program-wide operations.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kCharacterSlots = 5;

struct ServerListEntry {
  std::string name;
  uint32_t address = 0;
  int32_t percentFull = 0;
  int32_t timeZone = 0;
  uint16_t index = 0;
};

struct StartingCity {
  std::string city;
  std::string building;
};

class CApp {
 public:
  static CApp& Instance();
  // Finds the installation ("ExePath"), reads "ks.cfg" and "login.cfg", the character data and
  // the speech keywords, and notes which map files are installed. Once; a second call does
  // nothing. The program's start-up adds the macros right after it.
  static void startup();
  static void shutdown();
  // Reads and applies a configuration file. With perCharacter set, the character's own copy of
  // "ks.cfg" is read when the shard and character are known (else the program folder's "ks.cfg");
  // the given name is then not used.
  static void readConfig(const char* fileName, bool perCharacter);
  static void LoadCharData();
  static void SaveCharData();
  // The program folder (or the CD path) joined to a name with exactly one separator.
  static std::string get_HDpath(const char* name);
  static std::string get_CDpath(const char* name);
  static void ResetForTests();

  bool started = false;
  std::string programFolder;  // "ExePath" cut after its last separator (the separator stays)

  // From "ks.cfg".
  std::string name = "KS Player";  // PlayerName
  std::string acctId;              // AcctID
  std::string acctLastName;        // AcctLastName
  std::string acctPassword;        // AcctPassword, unscrambled
  std::string password;            // Password, unscrambled
  std::string filterPassword;      // FilterPassword, unscrambled
  std::string cdRomDataPath;       // CdRomDataPath
  int32_t cacheSize = 0;           // CacheSize, millions of bytes
  bool hdUsage = true;             // HdUsage "max"
  int32_t defaultChar = 0;         // DefaultChar, 0-4
  std::string loginServerFile;     // LoginServerFile; empty: "login.cfg"
  uint8_t nextLoginKey = 0;        // NextLoginKey
  // Set by the account login screen when the password is not to be remembered.
  bool ForgetAccountPassword = false;

  // The shard chosen at login; with the character name it selects the per-character files.
  std::string shardName;

  // Character data ("chardata.mul") and the current slot's hues.
  uint16_t speechHues[kCharacterSlots] = {690, 690, 690, 690, 690};
  uint16_t emoteHues[kCharacterSlots] = {549, 549, 549, 549, 549};
  uint16_t speechHue = 995;
  uint16_t emoteHue = 995;
  uint16_t partyMessageHue = 995;
  uint16_t speechFont = 3;
  uint16_t emoteFont = 3;

  uint32_t gameTickInterval = 50;  // milliseconds between game ticks
  uint32_t playerSerialFromLogin = 0;
  uint8_t fightingStyle[3] = {4, 0, 0};
  int32_t pendingWarMode = -1;
  uint16_t mapFilesPresent = 0;

  // Lists filled at login.
  std::vector<ServerListEntry> serverList;
  std::vector<std::string> characterList;
  std::vector<StartingCity> startingCities;
  std::vector<std::u16string> messengerPages;
  int32_t messengerPageIndex = -1;

  // Targeted text command in progress.
  std::string targetedCommandName;
  int32_t targetedCommandType = 0;
  int32_t targetedCommandValue = 0;
  bool targeting = false;

  // The feature flags of the character list, and the facet the player is on.
  uint32_t characterListFlags = 0;
  int32_t currentFacet = 0;

  // The one-time obscenity-filter reset of the first reading of "ks.cfg" in a run.
  bool obscenityResetDone = false;
};

// A failed general allocation: leaves full screen, shows "Out of memory" and ends the process.
[[noreturn]] void OutOfMemoryStop();

// A random character hue from 1 to 1000 (the default of "%SpeechHue" and "%EmoteHue").
int DefaultCharacterHue();

// Where criminal-action warnings apply: when the character list's flags have bit 0x04, or on any
// facet other than 1 and 2.
bool IsCriminalWarningFacet();

// Always false in this client: every caller takes its ordinary path.
inline bool IsPrivilegedClient() { return false; }
