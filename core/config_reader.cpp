// Reading "ks.cfg" and "login.cfg", applying their directives, and the in-place rewrite and
// single-value look-up of one directive.
#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/color_string.h"
#include "core/config.h"
#include "core/config_file.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/line_reader.h"
#include "core/saved_options.h"
#include "platform/files.h"
#include "platform/host_lookup.h"

namespace {

bool Is(const char* value, const char* word) { return ::strcasecmp(value, word) == 0; }
// Any other word reads as false, including "true" and "1". Directives that accept those use
// OnYesTrueOne or test for them separately.
bool OnOrYes(const char* v) { return Is(v, "on") || Is(v, "yes"); }
bool OnYesTrueOne(const char* v) { return OnOrYes(v) || Is(v, "true") || Is(v, "1"); }

// The runtime's integer conversion: leading sign and digits, 0 when none; clamped to 32 bits.
int32_t ToInt(const char* v) {
  errno = 0;
  // strtoll itself saturates beyond 64 bits, so the comparisons below still clamp correctly:
  // 3000000000 becomes 2147483647, and "12abc" gives 12.
  long long n = std::strtoll(v, nullptr, 10);
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(hi, v)); }

// The numeric form "a.b.c.d,port"; octets above 255 or ports above 65535 are refused.
bool ParseNumericAddress(const char* v, ServerAddress& out) {
  int a = 0, b = 0, c = 0, d = 0, port = 0;
  // All five numbers must be read. The output is written only after the range checks, so a refused
  // address leaves the earlier one in place.
  if (std::sscanf(v, "%d.%d.%d.%d,%d", &a, &b, &c, &d, &port) != 5) return false;
  for (int octet : {a, b, c, d})
    if (octet < 0 || octet > 255) return false;
  if (port < 0 || port > 65535) return false;
  // An empty host marks the entry as numeric; ResolveServerAddress relies on this to skip the name
  // look-up.
  out.host.clear();
  // The first octet goes into the top byte: octets 1, 2, 3 and 4 give 0x01020304.
  out.address = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(c) << 8 |
                static_cast<uint32_t>(d);
  out.port = static_cast<uint16_t>(port);
  out.set = true;
  return true;
}

// A missing comma or a port without digits gives 0, and "host,99999" gives 65535.
uint16_t PortAfterComma(const char* v) {
  const char* comma = std::strchr(v, ',');
  if (!comma) return 0;
  return static_cast<uint16_t>(Clamp(ToInt(comma + 1), 0, 65535));
}

// A server address directive: numeric, or a host name (resolved now unless keepHost).
bool ReadAddress(const char* directive, const char* v, bool keepHost, ServerAddress& out) {
  // Text shaped like a numeric address is never tried as a host name. An octet of 300 passes the
  // shape test, fails the range check and is refused with a warning.
  if (IsNumericAddress(v)) {
    if (ParseNumericAddress(v, out)) return true;
    KSReport::warning("%s: '%s' is not a valid address.\n", directive, v);
    return false;
  }
  // Keeping the name puts the look-up off until ResolveServerAddress, so a name that cannot be
  // resolved at start-up still gets its place in the list.
  if (keepHost) {
    const char* comma = std::strchr(v, ',');
    out.host = comma ? std::string(v, static_cast<std::size_t>(comma - v)) : std::string(v);
    out.address = 0;
    out.port = PortAfterComma(v);
    // Text that begins with a comma has an empty host. It must be refused, as an empty host would
    // otherwise be taken for a numeric entry.
    out.set = !out.host.empty();
    return out.set;
  }
  // The look-up goes into locals, so a failure leaves the caller's earlier address unchanged.
  uint32_t address = 0;
  uint16_t port = 0;
  if (!ResolveHostPort(v, address, port)) {
    KSReport::error("%s: cannot resolve '%s'.\n", directive, v);
    return false;
  }
  out.host.clear();
  out.address = address;
  out.port = port;
  out.set = true;
  return true;
}

void AddLoginServer(std::vector<ServerAddress>& list, const char* directive, const char* v) {
  if (list.size() >= static_cast<std::size_t>(kMaxLoginServers)) {
    KSReport::warning("%s: more than %d servers; '%s' ignored.\n", directive, kMaxLoginServers, v);
    return;
  }
  ServerAddress s;
  // A refused address takes no slot, so only usable entries count towards kMaxLoginServers.
  if (!ReadAddress(directive, v, true, s)) return;
  list.push_back(s);
}

void AddSearchPathFromConfig(const char* path) {
  for (int i = 0; i < FileManager::numSearchPaths(); ++i)
    if (FileManager::searchPath(i) == path) return;  // already there (the file is read more than once)
  if (std::strlen(path) >= static_cast<std::size_t>(SearchPathInfo::MAX_PATH_LENGTH)) {
    KSReport::warning("FileManagerAddSearchPath: path too long, ignored.\n");
    return;
  }
  // The extra one keeps the last slot free. If the limit were 10, a path would be accepted with 8
  // present but refused with 9.
  if (FileManager::numSearchPaths() + 1 >= FileManager::MAX_SEARCH_PATHS) {
    KSReport::warning("FileManagerAddSearchPath: no room for another search path; '%s' ignored.\n", path);
    return;
  }
  FileManager::addSearchPath(path);
}

// Gives 0 to 5, the index into both highlight arrays. This depends on the six highlight
// enumerators staying next to each other with Innocent first; moving one would shift or overrun
// the slots.
int HighlightIndex(DirectiveId id) {
  return static_cast<int>(id) - static_cast<int>(DirectiveId::HighlightColorInnocent);
}

// The directives a per-character copy never sets: the account-level ones (whenever the reading is
// marked per-character) and, when the copy itself was read, the ones that name paths.
bool IsAccountDirective(DirectiveId id) {
  switch (id) {
    case DirectiveId::RememberAcctPW:
    case DirectiveId::GlobalQueue:
    case DirectiveId::AcctPassword:
    case DirectiveId::NextLoginKey:
    case DirectiveId::TranslationServer:
    case DirectiveId::TranslationServerIPAddress:
    case DirectiveId::TranslationServerTranslatorName:
    case DirectiveId::TranslationServerSystranNFWMarker:
    case DirectiveId::TranslationServerSystranTopicalGlossaries:
    case DirectiveId::TranslationServerSystranDocumentType:
    case DirectiveId::NumPassTries:
    case DirectiveId::ClientLogin:
      return true;
    // A directive added to the enum lands here, so a per-character reading may set it unless it is
    // listed above.
    default:
      return false;
  }
}

bool IsPathDirective(DirectiveId id) {
  return id == DirectiveId::JournalSaveFile || id == DirectiveId::FileManagerAddSearchPath ||
         id == DirectiveId::CdRomDataPath || id == DirectiveId::LoginServerFile;
}

}  // namespace

bool ServerStoredFilesInUse = false;

// The settings are built on the first call and stay at one address. ResetForTests assigns into the
// same object, so references already taken remain valid and see the defaults.
ConfigSettings& Config() {
  static ConfigSettings s;
  return s;
}

void config_settings::ResetForTests() { Config() = ConfigSettings{}; }

// Checks the shape only: four groups of one to three digits, then a comma and a port of four or
// five digits. A port such as 80 therefore fails, and ReadAddress treats the text as a host name.
// Ranges are left to ParseNumericAddress, and text after the port is not looked at.
bool IsNumericAddress(const char* value) {
  if (!value) KSReport::fatal("FILE:%s, Function: IsNumericAddress: val == 0.\n", "config");
  const char* p = value;
  for (int group = 0; group < 4; ++group) {
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
      ++p;
      ++digits;
    }
    if (digits < 1 || digits > 3) return false;
    // The first three groups must end in a dot and the fourth in a comma. A string that ends early
    // fails here, because its NUL matches neither, so the scan never runs past the end.
    if (*p != (group < 3 ? '.' : ',')) return false;
    ++p;
  }
  int digits = 0;
  while (*p >= '0' && *p <= '9') {
    ++p;
    ++digits;
  }
  return digits == 4 || digits == 5;
}

bool ResolveHostPort(const char* value, uint32_t& address, uint16_t& port) {
  // Both outputs are cleared first, so a failed look-up leaves zeros and not the values of an
  // earlier call.
  address = 0;
  port = 0;
  if (!value) return false;
  const char* comma = std::strchr(value, ',');
  std::string host = comma ? std::string(value, static_cast<std::size_t>(comma - value)) : std::string(value);
  std::vector<uint32_t> found = platform::LookupHostIPv4(host);
  if (found.empty()) return false;
  // One round-robin index shared by all look-ups.
  static std::size_t roundRobin = 0;
  // This look-up may return fewer addresses than the last one, so the index is checked before use.
  // With three addresses, successive calls take 0, 1, 2 and then 0 again.
  if (roundRobin >= found.size()) roundRobin = 0;
  address = found[roundRobin++];
  port = PortAfterComma(value);
  return true;
}

bool ResolveServerAddress(const ServerAddress& server, uint32_t& address, uint16_t& port) {
  address = 0;
  port = 0;
  if (!server.set) return false;
  // Numeric entries are returned as stored. Named ones are looked up on every call, so repeated
  // calls for one server may return different addresses as the shared index moves on.
  if (server.host.empty()) {
    address = server.address;
    port = server.port;
    return true;
  }
  // ResolveHostPort takes a single "host,port" text, so the two stored parts are joined again.
  std::string text = server.host + "," + std::to_string(server.port);
  if (!ResolveHostPort(text.c_str(), address, port)) {
    KSReport::error("ResolveServerAddress: cannot resolve the server '%s'.\n", server.host.c_str());
    return false;
  }
  return true;
}

// Scrambled form: up by kUp, or (leaving 7-bit text) down by kDown. Inverse on printable text.
namespace {
// The two shifts add up to 96, the number of codes from 32 to 127, so scrambling rotates within
// that range. 'A' (65) becomes 'H' (72); '~' (126) would reach 133, so it becomes 37.
constexpr int kUp = 7;
constexpr int kDown = 89;
}  // namespace

void ScramblePassword(std::string& text) {
  for (char& ch : text) {
    // Going through unsigned char keeps bytes above 127 from turning negative where char is
    // signed, which would send them down the wrong branch.
    int b = static_cast<unsigned char>(ch);
    int up = b + kUp;
    ch = static_cast<char>(up > 127 ? b - kDown : up);
  }
}

void UnscramblePassword(std::string& text) {
  for (char& ch : text) {
    int c = static_cast<unsigned char>(ch);
    int down = c - kUp;
    // A result below 32 shows that the character was shifted down: 37 - 7 is 30, so 37 + 89
    // restores 126. Bytes outside 32 to 127 do not come back as they were.
    ch = static_cast<char>(down < 32 ? c + kDown : down);
  }
}

// Applies one directive to the settings or to the application object. Calls follow file order, so
// a repeated directive usually overwrites the earlier value, while servers and search paths
// accumulate. The perCharacter flag matters here only for the two login server lists; readConfig
// does the other filtering before it calls.
void ApplyConfigDirective(DirectiveId id, const char* v, bool perCharacter) {
  if (!v) return;
  ConfigSettings& c = Config();
  CApp& app = CApp::Instance();
  switch (id) {
    case DirectiveId::CdRomDataPath: app.cdRomDataPath = std::string(v).substr(0, 259); break;
    case DirectiveId::CacheSize: app.cacheSize = ToInt(v); break;
    case DirectiveId::HdUsage: app.hdUsage = Is(v, "max"); break;
    case DirectiveId::PlayerName:
      // An empty value keeps the current name. Lines from ParseConfigText are never empty, so this
      // matters to other callers.
      if (*v) app.name = v;
      break;
    case DirectiveId::Password:
      if (*v) {
        app.password = v;
        // The file holds the scrambled form and memory the plain one, so the text must be
        // unscrambled exactly once after each assignment.
        UnscramblePassword(app.password);
      }
      break;
    case DirectiveId::Sound: c.sound = OnOrYes(v); break;
    case DirectiveId::SoundVol: c.soundVol = ToInt(v); break;
    case DirectiveId::Music: c.music = OnOrYes(v); break;
    case DirectiveId::MusicVol: c.musicVol = ToInt(v); break;
    case DirectiveId::ObscenityFilter: c.obscenityFilter = OnOrYes(v); break;
    case DirectiveId::FilterPassword:
      if (*v) {
        app.filterPassword = v;
        UnscramblePassword(app.filterPassword);
      }
      break;
    case DirectiveId::PageFlip:
      c.pageFlip = OnOrYes(v);
      // "gdi" here turns page flipping off and selects GDI full screen, but an explicit
      // GDIFullScreen line wins whichever of the two comes first: the flag guards the earlier
      // case, and plain overwriting handles the later one.
      if (!c.gdiFullScreenGiven) c.gdiFullScreen = Is(v, "gdi");
      break;
    case DirectiveId::GDIFullScreen:
      c.gdiFullScreen = OnOrYes(v);
      c.gdiFullScreenGiven = true;
      break;
    case DirectiveId::FrameCounter: c.frameCounter = OnOrYes(v); break;
    case DirectiveId::FullScreen: c.fullScreen = OnOrYes(v); break;
    case DirectiveId::FullScreenRes: c.fullScreenRes = std::string(v).substr(0, 511); break;
    case DirectiveId::GamePlayWindowSize: {
      c.gamePlayWindowSize = std::string(v).substr(0, 511);
      int w = 0, h = 0;
      std::sscanf(v, "%dx%d", &w, &h);  // what does not read stays 0, which is the 640 x 480 screen
      SavedOptionHooks().screenSize(w, h);
      break;
    }
    // The host name is resolved at once, so reading the file may wait for a look-up. A failure
    // keeps the previous server.
    case DirectiveId::EditServer: ReadAddress("EditServer", v, false, c.editServer); break;
    case DirectiveId::UserCentral:
      // Only the numeric form is accepted; a host name is passed over without a message.
      if (IsNumericAddress(v)) ParseNumericAddress(v, c.userCentral);
      break;
    // Read as 64 bits and then narrowed to unsigned, so a key such as 3000000000 is kept, where
    // ToInt would clamp it.
    case DirectiveId::CdKey: c.cdKey = static_cast<uint32_t>(std::strtoll(v, nullptr, 10)); break;
    case DirectiveId::ShowIntroAnim: c.showIntroAnim = OnOrYes(v); break;
    case DirectiveId::Use565:
      c.use565 = OnOrYes(v);
      c.pixelLayout = PixelLayout{};
      break;
    case DirectiveId::EnableMessenger: c.enableMessenger = OnOrYes(v) || Is(v, "true"); break;
    case DirectiveId::KSMessengerPing: c.ksMessengerPing = OnOrYes(v) || Is(v, "true"); break;
    case DirectiveId::AutoLogIn: c.autoLogIn = OnOrYes(v); break;
    case DirectiveId::OrderCacheOnStartup: c.orderCacheOnStartup = OnOrYes(v); break;
    case DirectiveId::OrderCache: {
      bool startup = false;
      std::string_view rest(v);
      for (std::string_view w = NextToken(rest, ","); !w.empty(); w = NextToken(rest, ","))
        startup = startup || (w.size() == 7 && ::strncasecmp(w.data(), "startup", 7) == 0);
      // This is the field OrderCacheOnStartup also sets, so the later of the two lines decides.
      c.orderCacheOnStartup = startup;
      break;
    }
    case DirectiveId::RememberAcctPW: c.rememberAcctPW = OnOrYes(v); break;
    case DirectiveId::GlobalQueue:
      // A line can only switch this on; "off" leaves it as it was.
      if (OnOrYes(v)) c.globalQueue = true;
      break;
    case DirectiveId::LoginServerFile: app.loginServerFile = v; break;
    case DirectiveId::LoginServer:
      // The lists only grow, so reading the base file again for a character would enter every
      // server twice.
      if (!perCharacter) {
        AddLoginServer(c.loginServers, "LoginServer", v);
        // A negative index means that no server is chosen yet; the first accepted one becomes
        // current.
        if (c.currentLoginServer < 0 && !c.loginServers.empty()) c.currentLoginServer = 0;
      }
      break;
    case DirectiveId::BackupLoginServer:
      if (!perCharacter) AddLoginServer(c.backupLoginServers, "BackupLoginServer", v);
      break;
    case DirectiveId::AcctID:
      if (*v) app.acctId = std::string(v).substr(0, 31);
      break;
    case DirectiveId::AcctLastName:
      if (*v) app.acctLastName = std::string(v).substr(0, 31);
      break;
    case DirectiveId::AcctPassword:
      // While the password is to be forgotten, a line still in the file must not bring it back.
      // SaveDirective drops that line under the same flag.
      if (*v && !app.ForgetAccountPassword) {
        app.acctPassword = v;
        UnscramblePassword(app.acctPassword);
      }
      break;
    // Only the low 8 bits are kept: 257 is stored as 1.
    case DirectiveId::NextLoginKey: app.nextLoginKey = static_cast<uint8_t>(ToInt(v)); break;
    case DirectiveId::DefaultChar: {
      int32_t slot = ToInt(v);
      // A slot outside the range is ignored, so the earlier choice stands.
      if (slot >= 0 && slot < kCharacterSlots) app.defaultChar = slot;
      break;
    }
    case DirectiveId::MouseThread: c.mouseThread = OnOrYes(v) || Is(v, "fast"); break;
    case DirectiveId::Mouse:
      // Sets the same flag as MouseThread, but any word other than "slow" or "fast" leaves it
      // alone.
      if (Is(v, "slow")) c.mouseThread = false;
      if (Is(v, "fast")) c.mouseThread = true;
      break;
    case DirectiveId::UseVerData: c.useVerData = OnOrYes(v); break;
    case DirectiveId::JournalSaveFile:
      c.journalSaveFile = v;
      // Naming a file is what turns journal saving on; the SaveJournal directive has no effect
      // when read.
      c.saveJournal = true;
      break;
    case DirectiveId::JournalSaveUnicode: c.journalSaveUnicode = OnOrYes(v); break;
    case DirectiveId::NotorietyQuery: c.notorietyQuery = OnOrYes(v); break;
    case DirectiveId::UseCircleTrans: c.useCircleTrans = OnOrYes(v); break;
    case DirectiveId::CircleTransRadius: c.circleTransRadius = ToInt(v); break;
    case DirectiveId::CircleTransPos: {
      int x = 0, y = 0;
      // Both coordinates are required. A lone "100" changes neither the position nor the flag that
      // says one was given.
      if (std::sscanf(v, "%d,%d", &x, &y) == 2) {
        c.circleTransX = x;
        c.circleTransY = y;
        c.circleTransPosGiven = true;
      }
      break;
    }
    case DirectiveId::FilterPWOn: c.filterPWOn = OnOrYes(v); break;
    case DirectiveId::Footsteps: c.footsteps = OnOrYes(v); break;
    case DirectiveId::ShowTips: c.showTips = OnOrYes(v); break;
    case DirectiveId::LastTip: c.lastTip = ToInt(v); break;
    case DirectiveId::CurrentVer: c.currentVer = ToInt(v); break;
    case DirectiveId::BarkTimeModifier: c.barkTimeModifier = ToInt(v); break;
    case DirectiveId::ScaleBarkTimes: c.scaleBarkTimes = OnOrYes(v); break;
    case DirectiveId::CombatHueColor: c.combatHueColor = ParseColorString(v); break;
    case DirectiveId::FrameSkipping: c.frameSkipping = OnOrYes(v); break;
    case DirectiveId::AllowPathfind: c.allowPathfind = OnOrYes(v); break;
    case DirectiveId::HoldTabForCombat: c.holdTabForCombat = OnOrYes(v); break;
    case DirectiveId::OffsetGumps: c.offsetGumps = OnOrYes(v); break;
    case DirectiveId::AutoArrangeMinimized: c.autoArrangeMinimized = OnOrYes(v); break;
    case DirectiveId::UnicodeSpeech: c.unicodeSpeech = OnOrYes(v); break;
    case DirectiveId::AltKeyModNum: c.altKeyModNum = ToInt(v); break;
    case DirectiveId::Sound8Bit: c.sound8Bit = OnOrYes(v); break;
    case DirectiveId::ReverseSpeakers: c.reverseSpeakers = OnOrYes(v); break;
    case DirectiveId::ChatColorSelfText: c.chatColorSelfText = ParseColorString(v); break;
    case DirectiveId::ChatColorSelfName: c.chatColorSelfName = ParseColorString(v); break;
    case DirectiveId::ChatColorOpsText: c.chatColorOpsText = ParseColorString(v); break;
    case DirectiveId::ChatColorOpsName: c.chatColorOpsName = ParseColorString(v); break;
    case DirectiveId::ChatColorMutedText: c.chatColorMutedText = ParseColorString(v); break;
    case DirectiveId::ChatColorMutedName: c.chatColorMutedName = ParseColorString(v); break;
    case DirectiveId::ChatColorText: c.chatColorText = ParseColorString(v); break;
    case DirectiveId::ChatColorName: c.chatColorName = ParseColorString(v); break;
    case DirectiveId::ChatColorMenuOption: c.chatColorMenuOption = ParseColorString(v); break;
    case DirectiveId::ChatColorInput: c.chatColorInput = ParseColorString(v); break;
    case DirectiveId::ChatColorSystemMessage: c.chatColorSystemMessage = ParseColorString(v); break;
    case DirectiveId::ChatColorConferenceMenuBackground: c.chatColorConferenceMenuBackground = ParseColorString(v); break;
    case DirectiveId::ChatColorCommandMenuBackground: c.chatColorCommandMenuBackground = ParseColorString(v); break;
    case DirectiveId::ChatColorUserListBackground: c.chatColorUserListBackground = ParseColorString(v); break;
    case DirectiveId::ChatColorTextBackground: c.chatColorTextBackground = ParseColorString(v); break;
    case DirectiveId::ChatColorInputBackground: c.chatColorInputBackground = ParseColorString(v); break;
    case DirectiveId::ChatColorDialogBackground: c.chatColorDialogBackground = ParseColorString(v); break;
    case DirectiveId::ChatFontNumber: c.chatFontNumber = ToInt(v); break;
    case DirectiveId::ChatSpaceWidth: c.chatSpaceWidth = ToInt(v); break;
    case DirectiveId::ChatAntiAlias: c.chatAntiAlias = OnOrYes(v); break;
    case DirectiveId::BarkFontNumber: c.barkFontNumber = ToInt(v); break;
    case DirectiveId::ProfileColor1: c.profileColor1 = ParseColorString(v); break;
    case DirectiveId::ProfileColor2: c.profileColor2 = ParseColorString(v); break;
    case DirectiveId::HighlightColorInnocent:
    case DirectiveId::HighlightColorFriend:
    case DirectiveId::HighlightColorCanAttack:
    case DirectiveId::HighlightColorCriminal:
    case DirectiveId::HighlightColorEnemy:
    case DirectiveId::HighlightColorMurderer:
      // Setting the lowest bit means the stored colour is never zero. The same text is also read
      // as a decimal hue below, where "0x35" would give 0 because reading stops at the "x".
      c.highlightColor[HighlightIndex(id)] = ParseColorString(v) | 1;
      c.highlightHue[HighlightIndex(id)] = ToInt(v);
      break;
    case DirectiveId::AssumePlayAsGhost: c.assumePlayAsGhost = OnOrYes(v); break;
    case DirectiveId::UseToolTips: c.useToolTips = OnOrYes(v); break;
    case DirectiveId::ToolTipFont: c.toolTipFont = Clamp(ToInt(v), 0, 2); break;
    // Delays below 100 are raised to 100, and so is text without digits, which reads as 0.
    case DirectiveId::ToolTipPreDelay: c.toolTipPreDelay = std::max(100, ToInt(v)); break;
    case DirectiveId::ToolTipTextColor: c.toolTipTextColor = ParseColorString(v); break;
    case DirectiveId::PopupHelpEnabled:
      c.popupHelpEnabled = false;
      c.popupHelpConfigured = true;
      break;
    case DirectiveId::PopupHelpPreDelay: c.popupHelpPreDelay = std::max(100, ToInt(v)); break;
    case DirectiveId::PopupHelpTextColor: c.popupHelpTextColor = ParseColorString(v); break;
    case DirectiveId::PopupHelpTextFont: c.popupHelpTextFont = Clamp(ToInt(v), 0, 2); break;
    case DirectiveId::PopupHelpSticky: c.popupHelpSticky = OnYesTrueOne(v); break;
    case DirectiveId::PopupHelpPersistant:
      // The test is reversed compared with PopupHelpSticky: anything but these four words switches
      // it on, so an unknown word means on here and off there.
      c.popupHelpPersistant = !(Is(v, "no") || Is(v, "off") || Is(v, "false") || Is(v, "0"));
      break;
    case DirectiveId::PartyMessageColor:
      c.partyMessageColor = ToInt(v);
      // The application object keeps its own 16-bit copy of this colour, so both must be set
      // together.
      app.partyMessageHue = static_cast<uint16_t>(c.partyMessageColor);
      break;
    case DirectiveId::CensorFlesh: c.censorFlesh = OnOrYes(v); break;
    case DirectiveId::CensorBlood: c.censorBlood = OnOrYes(v); break;
    case DirectiveId::CensoredBloodColor: c.censoredBloodColor = ParseColorString(v); break;
    case DirectiveId::TranslationServer: c.translationServer = OnYesTrueOne(v); break;
    case DirectiveId::TranslationServerIPAddress:
      if (!IsNumericAddress(v) || !ParseNumericAddress(v, c.translationServerAddress))
        c.translationServerAddress = ServerAddress{"", 0x7F000001u, 28888, true};
      break;
    case DirectiveId::TranslationServerTranslatorName: c.translationServerTranslatorName = v; break;
    case DirectiveId::TranslationServerSystranNFWMarker: c.translationServerSystranNFWMarker = v; break;
    case DirectiveId::TranslationServerSystranTopicalGlossaries: c.translationServerSystranTopicalGlossaries = v; break;
    case DirectiveId::TranslationServerSystranDocumentType: c.translationServerSystranDocumentType = v; break;
    case DirectiveId::TranslationServerAutomatic: c.translationServerAutomatic = OnYesTrueOne(v); break;
    case DirectiveId::SpamLimit: c.spamLimit = ToInt(v); break;
    case DirectiveId::AllowWindowResize:
      // Both directions are tested by word, so an unknown word leaves the current setting alone.
      if (OnYesTrueOne(v)) c.allowWindowResize = true;
      if (Is(v, "off") || Is(v, "no") || Is(v, "false") || Is(v, "0")) c.allowWindowResize = false;
      break;
    case DirectiveId::FileManagerAddSearchPath: AddSearchPathFromConfig(v); break;
    case DirectiveId::ColoredLighting: c.coloredLighting = OnOrYes(v); break;
    case DirectiveId::ShadedFonts: c.shadedFonts = OnOrYes(v); break;
    case DirectiveId::ClientFirstLaunch: c.clientFirstLaunch = OnOrYes(v); break;
    // Only the upper end is limited: 250 becomes 100, and smaller numbers pass as they are.
    case DirectiveId::SkillReportDiff: c.skillReportDiff = std::min(100, ToInt(v)); break;
    case DirectiveId::ShowIncomingNames: c.showIncomingNames = OnOrYes(v); break;
    case DirectiveId::StatReport: c.statReport = OnOrYes(v); break;
    case DirectiveId::LastServerID: c.lastServerID = std::max(0, ToInt(v)); break;
    case DirectiveId::DarkNights: c.darkNights = OnOrYes(v); break;
    case DirectiveId::AlwaysRun: c.alwaysRun = OnOrYes(v); break;
    case DirectiveId::NewbieDesktop: c.newbieDesktop = OnOrYes(v); break;
    case DirectiveId::FilterWeather: c.filterWeather = OnOrYes(v); break;
    case DirectiveId::TreeCanopies: c.treeCanopies = OnOrYes(v); break;
    case DirectiveId::Desolation: c.desolation = OnOrYes(v); break;
    case DirectiveId::CombatMusic: c.combatMusic = OnOrYes(v); break;
    case DirectiveId::ClientLogin: c.clientLogin = ToInt(v); break;
    case DirectiveId::RuntimeDebugMsg:
      // Only the word "on" counts, not "yes", and no value turns the messages off again.
      if (Is(v, "on")) c.runtimeDebugMsg = true;
      break;
    case DirectiveId::ShiftForContext: c.shiftForContext = OnOrYes(v); break;
    case DirectiveId::QuestionFlags: c.questionFlags = ToInt(v); break;
    // No effect when read.
    case DirectiveId::ObsceneWord:
    case DirectiveId::SavePassword:
    case DirectiveId::UserLanguageCodeString:
    case DirectiveId::SaveJournal:
    case DirectiveId::GMHelpQueueLinesPerRequest:
    case DirectiveId::GMHelpQueueMaxCharactersPerLine:
    case DirectiveId::SaveDesktop:
    case DirectiveId::CancelGumpOpen:
    case DirectiveId::Season:
    case DirectiveId::NumPassTries:
      break;
  }
}

// Loads one configuration file and applies its lines. With perCharacter set, fileName is not used:
// the character's copy is tried first, then the base file. Without it, a null fileName ends in the
// error below and no setting changes.
void CApp::readConfig(const char* fileName, bool perCharacter) {
  std::optional<std::string> text;
  bool markedPerCharacter = false;
  bool fromCopy = false;
  if (perCharacter) {
    // Must come before any line is applied. Otherwise a directive missing from this character's
    // file would keep the value left by an earlier reading.
    if (ServerStoredFilesInUse) ResetConfigDefaults();
    if (std::optional<std::string> copy = PerCharacterFileName("ks.cfg")) {
      // Set as soon as a copy has a name, even if it cannot be read. When the base file stands in
      // for it, account directives are still skipped but path directives are applied, as fromCopy
      // stays false.
      markedPerCharacter = true;
      text = ReadConfigFileText(copy->c_str());
      fromCopy = text.has_value();
    }
    if (!text) text = ReadConfigFileText("ks.cfg");
  } else if (fileName) {
    text = ReadConfigFileText(fileName);
  }
  if (!text) {
    KSReport::error("File:%s, Function:CApp::readConfig: cannot open file ''.\n", "config");
    return;
  }
  for (const ConfigLine& line : ParseConfigText(*text)) {
    if (markedPerCharacter && IsAccountDirective(line.id)) continue;
    if (fromCopy && IsPathDirective(line.id)) continue;
    if (markedPerCharacter && line.id == DirectiveId::FullScreen && !ServerStoredFilesInUse) continue;
    // The caller's flag is passed on, not markedPerCharacter, so login servers are skipped even
    // when no character name was available.
    ApplyConfigDirective(line.id, line.value.c_str(), perCharacter);
  }
  CApp& app = Instance();
  // Runs once per process, after the first reading that found its file; a failed reading returns
  // earlier and leaves it for the next. It has to follow the loop, because it needs clientLogin
  // from the file and overrides the filter value just read.
  if (!app.obscenityResetDone) {
    app.obscenityResetDone = true;
    // The unsigned cast lets only 0 and 1 through: -1 becomes 4294967295 and fails the test.
    if (static_cast<uint32_t>(Config().clientLogin) <= 1u) {
      Config().obscenityFilter = false;
      // Saved as well as set, so that a later reading of the file does not turn the filter on
      // again.
      saveConfigDirective(DirectiveId::ObscenityFilter, "off");
    }
  }
}
