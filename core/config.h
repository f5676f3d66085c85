#pragma once
// The settings of "ks.cfg": what each directive sets when read. The reader (core/config_reader.cpp)
// fills them; until then they hold their defaults. The account and character texts (names,
// passwords, the CD data path) live in CApp.
#include <cstdint>
#include <string>
#include <vector>

#include "core/config_directives.h"

// An address and port given by a directive: the numeric form "a.b.c.d,port", or a host name kept
// as text to be resolved when a connection is made (host non-empty, address 0).
struct ServerAddress {
  std::string host;
  uint32_t address = 0;  // a << 24 | b << 16 | c << 8 | d
  uint16_t port = 0;
  bool set = false;
};

// The 16-bit pixel layout words (555 unless "use565" asks for 565).
struct PixelLayout {
  int redShift = 10;
  int greenShift = 5;
  uint16_t maskA = 0x7BDE;
  uint16_t maskB = 0x739C;
  uint16_t maskC = 0x3DEF;
  uint16_t maskD = 0x781F;
};

constexpr int kMaxLoginServers = 8;
constexpr int kHighlightKinds = 6;  // innocent, friend, can attack, criminal, enemy, murderer

struct ConfigSettings {
  // Sound and music.
  bool sound = true;
  int32_t soundVol = 255;
  bool music = true;
  int32_t musicVol = 255;
  bool sound8Bit = false;
  bool reverseSpeakers = false;
  bool footsteps = true;
  bool combatMusic = true;

  // Display.
  bool pageFlip = true;
  bool gdiFullScreen = false;
  bool gdiFullScreenGiven = false;
  bool frameCounter = false;
  bool fullScreen = false;
  std::string fullScreenRes = "640x480";
  std::string gamePlayWindowSize = "640x480";
  bool use565 = false;
  PixelLayout pixelLayout;
  bool allowWindowResize = true;
  bool mouseThread = true;  // the 25 ms cursor timer ("fast")
  bool coloredLighting = true;
  bool shadedFonts = false;
  bool darkNights = false;
  bool treeCanopies = false;
  bool filterWeather = false;
  bool desolation = true;
  bool censorFlesh = false;
  bool censorBlood = false;
  int32_t censoredBloodColor = 992;

  // Start-up.
  bool showIntroAnim = false;
  bool clientFirstLaunch = true;
  bool autoLogIn = false;
  bool orderCacheOnStartup = false;
  bool useVerData = true;
  bool runtimeDebugMsg = false;
  int32_t clientLogin = 0;
  int32_t lastServerID = 0;
  int32_t currentVer = -1;
  uint32_t cdKey = 0;

  // Servers.
  ServerAddress editServer;
  ServerAddress userCentral;
  std::vector<ServerAddress> loginServers;
  std::vector<ServerAddress> backupLoginServers;
  int currentLoginServer = -1;

  // Account options.
  bool rememberAcctPW = false;
  bool globalQueue = false;
  bool filterPWOn = false;
  bool obscenityFilter = true;

  // Journal.
  bool saveJournal = false;
  std::string journalSaveFile;
  bool journalSaveUnicode = false;

  // Game play.
  bool notorietyQuery = true;
  bool useCircleTrans = false;
  int32_t circleTransRadius = 64;
  bool circleTransPosGiven = false;
  int32_t circleTransX = 0;
  int32_t circleTransY = 0;
  bool showTips = true;
  int32_t lastTip = -1;
  int32_t barkTimeModifier = 100;
  bool scaleBarkTimes = true;
  int32_t combatHueColor = 0;
  bool frameSkipping = false;
  bool allowPathfind = true;
  bool holdTabForCombat = true;
  bool offsetGumps = true;
  bool autoArrangeMinimized = true;
  bool unicodeSpeech = false;
  int32_t altKeyModNum = -1;
  bool assumePlayAsGhost = true;
  bool showIncomingNames = true;
  bool statReport = true;
  int32_t skillReportDiff = 1;
  bool alwaysRun = false;
  bool newbieDesktop = false;
  bool shiftForContext = false;
  int32_t questionFlags = 0;
  int32_t spamLimit = 30;

  // The chat and messenger windows.
  bool enableMessenger = true;
  bool ksMessengerPing = true;
  int32_t chatColorSelfText = 32767;
  int32_t chatColorSelfName = 15855;
  int32_t chatColorOpsText = 31775;
  int32_t chatColorOpsName = 15375;
  int32_t chatColorMutedText = 31;
  int32_t chatColorMutedName = 15;
  int32_t chatColorText = 32736;
  int32_t chatColorName = 15840;
  int32_t chatColorMenuOption = 32736;
  int32_t chatColorInput = 31710;
  int32_t chatColorSystemMessage = 992;
  int32_t chatColorConferenceMenuBackground = 3171;
  int32_t chatColorCommandMenuBackground = 3171;
  int32_t chatColorUserListBackground = 0;
  int32_t chatColorTextBackground = 0;
  int32_t chatColorInputBackground = 0;
  int32_t chatColorDialogBackground = 0;
  int32_t chatFontNumber = 2;
  int32_t chatSpaceWidth = 6;
  bool chatAntiAlias = false;
  int32_t barkFontNumber = 0;
  int32_t profileColor1 = 2144;
  int32_t profileColor2 = 2144;
  int32_t partyMessageColor = 368;

  // Highlight colours: the parsed colour (bit 0 set) and the value as a hue, by kind.
  int32_t highlightColor[kHighlightKinds] = {0, 0, 0, 0, 0, 0};
  int32_t highlightHue[kHighlightKinds] = {89, 63, 946, 946, 144, 34};

  // Tool tips and pop-up help.
  bool useToolTips = true;
  int32_t toolTipFont = 1;
  int32_t toolTipPreDelay = 1000;
  int32_t toolTipTextColor = 32767;
  bool popupHelpEnabled = true;
  bool popupHelpConfigured = false;
  int32_t popupHelpPreDelay = 1000;
  int32_t popupHelpTextColor = 32767;
  int32_t popupHelpTextFont = 1;
  bool popupHelpSticky = false;
  bool popupHelpPersistant = true;

  // Translation server.
  bool translationServer = true;
  ServerAddress translationServerAddress{"", 0x7F000001u, 28888, true};
  std::string translationServerTranslatorName;
  std::string translationServerSystranNFWMarker;
  std::string translationServerSystranTopicalGlossaries;
  std::string translationServerSystranDocumentType;
  bool translationServerAutomatic = true;

  // The language radio option.
  std::string language = "English";
};

ConfigSettings& Config();

// Applies one directive's value. With perCharacter set (every reading of "ks.cfg"), the login
// server directives are ignored: they come only from "login.cfg".
void ApplyConfigDirective(DirectiveId id, const char* value, bool perCharacter);

// Rewrites one directive's line (in the per-character copy when the account, shard and character
// are known), keeping every other byte; appends it when absent. False when it cannot be written.
bool saveConfigDirective(DirectiveId id, const char* value);
// The same on the program folder's "ks.cfg" only.
bool saveBaseConfigDirective(DirectiveId id, const char* value);
// The first word of the last line of the directive (per-character copy when known, else "ks.cfg");
// nothing is applied. False when no line gives it.
bool getKSCfgDirective(DirectiveId id, std::string& value);

// The numeric address form: four groups of 1 to 3 digits separated by ".", then "," and a port of 4
// or 5 digits ending the digits.
bool IsNumericAddress(const char* value);
// Resolves "host,port": false (and all zero) when the host cannot be looked up.
bool ResolveHostPort(const char* value, uint32_t& address, uint16_t& port);

// The address to connect to for a server entry: the numeric form as read, the host form looked up
// now. A host that cannot be looked up is an error report and false, never a server at 0.0.0.0:0.
bool ResolveServerAddress(const ServerAddress& server, uint32_t& address, uint16_t& port);

// The stored form of passwords: moved within printable 7-bit text, reversibly.
void ScramblePassword(std::string& text);
void UnscramblePassword(std::string& text);

// Every setting back to its default (tests; ResetConfigDefaults resets only the saved options).
namespace config_settings {
void ResetForTests();
}  // namespace config_settings
