// Choosing and loading the desktop file when the player enters the world.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/game_clock.h"
#include "core/ks_report.h"
#include "core/view_state.h"
#include "gump/desktop_calls.h"
#include "gump/desktop_file.h"
#include "gump/desktop_files.h"
#include "gump/desktop_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/macro_file.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "net/gms_socket.h"
#include "net/login_info.h"
#include "net/server_file_manager.h"
#include "platform/files.h"
#include "world/dynamic_obj.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "world/skill_groups.h"
#include "world/skill_names.h"

DesktopCallTable& DesktopCalls() { return HookTableInstance<DesktopCallTable>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_desktopCallsMadeAtLoad = (DesktopCalls(), true);

namespace {

constexpr int kBackpackLayer = 21;
constexpr int kJournalGump = 7, kOptionsGump = 5000, kLargeRadarGump = 5010, kSmallRadarGump = 5011;

// Walks the window list from the front until the test accepts a window. The walk ends at a pointer
// that fails validation, because its next link cannot be followed.
template <typename Test>
bool AnyTopLevel(Test test) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    if (!VALIDATE_PTR(g)) break;
    if (test(g)) return true;
  }
  return false;
}

bool MessengerLinkUp() { return g_GMSSock && g_GMSSock->IsOpen(); }

// Takes only the five values the remembered rectangles hold; the open flag is left to the caller.
RememberedRect RectOf(const DesktopRecord& r) { return {r.x, r.y, r.width, r.height, r.minimised}; }

// A reopen record of a loaded record; false when the list is full (the record is then not acted on).
bool ListForReopening(const DesktopRecord& r, uint32_t serial) {
  // Used for paperdoll, skills, container and spellbook records. Where such a record has a size it
  // came from a u16, so the casts lose nothing; for the others it is 0.
  DesktopReopenRecord rec;
  rec.type = r.type;
  rec.serial = serial;
  rec.minimised = r.minimised;
  rec.leftPage = r.leftPage;
  rec.width = static_cast<uint16_t>(r.width);
  rec.height = static_cast<uint16_t>(r.height);
  rec.x = r.x;
  rec.y = r.y;
  if (DesktopState::Instance().AddReopenRecord(rec)) return true;
  KSReport::warning("CGumpManager::LoadDesktop: more than %d windows to reopen; the window of record type %d is left "
                    "out.\n",
                    kMaxReopenRecords, r.type);
  return false;
}

// Lists the window's place under its serial and queues the serial to be asked for. Both are
// needed: ReopenNextContainer works from the queue, while PlaceReopenedContainer finds the
// position in the list.
void ReopenContainer(const DesktopRecord& r, CPlayerMobile* player) {
  DesktopState& d = DesktopState::Instance();
  uint32_t serial = r.serial;
  // The default layout is not tied to this character, so its container serial means nothing here
  // and the worn backpack's serial takes its place. Without a backpack the record is skipped.
  // Spellbook records keep the serial from the file.
  if (r.type == kDskContainer && d.defaultLayout) {
    CDynamicObj* pack = player ? player->Equipment(kBackpackLayer) : nullptr;
    if (!pack) return;
    serial = pack->serial;
  }
  if (!ListForReopening(r, serial)) return;
  // For a player in an alternative human body the place is listed, but no request is queued.
  if (!player || !player->IsAltHumanBody()) d.QueueContainer(serial);
}

void PlaceGameWindow(const DesktopRecord& r) {
  DesktopState& d = DesktopState::Instance();
  // Only these two pairs change the logical screen; 800 x 480, for example, leaves it alone,
  // though the window is still placed with that client size below.
  const bool known = (r.width == 640 && r.height == 480) || (r.width == 800 && r.height == 600);
  if (known) {
    DesktopCalls().setScreenSize(r.width, r.height);
  } else {
    KSReport::trace("CGumpManager::LoadDesktop: a game window of %d x %d; the logical screen keeps its size.\n",
                    r.width, r.height);
  }
  platform::WindowPoint& view = GameViewOffset();
  // Full screen uses no view offset, so the saved one is dropped there.
  view = IsFullScreen() ? platform::WindowPoint{} : platform::WindowPoint{r.x, r.y};
  // The offset stays inside the screen.
  CGumpManager::RecreateDC();
  // In full screen the main window is not moved, and gameWindowUnplaced stays true as OpenDesktop
  // set it.
  if (IsFullScreen()) return;
  DesktopCalls().placeGameWindow(r.windowX, r.windowY, r.width, r.height, r.type == kDskGameWindow && r.maximised);
  d.gameWindowUnplaced = false;
}

// Acts on one record. Windows that can be made at once are placed here; the paperdoll, the skills
// window, containers and spellbooks are only asked for, so their places go into the reopen list
// first. The remaining records fill remembered layouts in DesktopState, some of which also open
// their window.
void ApplyRecord(const DesktopRecord& r, CPlayerMobile* player) {
  DesktopState& d = DesktopState::Instance();
  switch (r.type) {
    case kDskPaperdoll:
      // Listed before it is asked for, so that the place is known when the window comes. With a
      // full list it is not asked for at all.
      if (ListForReopening(r, 0)) DesktopCalls().requestOwnPaperdoll();
      break;
    case kDskStatus:
      // The minimised flag picks the small bar instead of minimising a full one.
      if (CGump* bar = DesktopCalls().openPlayerStatusBar(r.minimised)) {
        bar->x = r.x;
        bar->y = r.y;
        d.statusBar = bar;
      }
      break;
    case kDskText: {
      CGump* journal = CGumpManager::OpenGump(nullptr, kJournalGump);
      if (!journal) {
        KSReport::warning(
            "CGumpManager::LoadDesktop, case 'DSK_TEXT': Prevented client crash by testing for return value from "
            "'CGumpManager::OpenGump(NULL,7,NULL,FALSE);'. It is NULL!\n");
        break;
      }
      // Size and minimising come first and the position last, so that the saved position stands
      // whatever the earlier calls do to it.
      journal->Resize(r.width, r.height, 0);
      if (r.minimised) journal->Minimize();
      journal->x = r.x;
      journal->y = r.y;
      break;
    }
    case kDskContainer:
    case kDskSpellbook:
      ReopenContainer(r, player);
      break;
    case kDskSkills:
      if (ListForReopening(r, 0)) DesktopCalls().requestSkillsWindow();
      break;
    case kDskClientCfg: {
      CGump* options = CGumpManager::OpenGump(nullptr, kOptionsGump);
      if (!options) {
        KSReport::warning(
            "CGumpManager::LoadDesktop, case 'DSK_CLIENTCFG': Prevented client crash by testing for return value from "
            "'CGumpManager::OpenGump(NULL,5000,NULL,FALSE);'. It is NULL!\n");
        break;
      }
      if (r.minimised) options->Minimize();
      options->x = r.x;
      options->y = r.y;
      break;
    }
    case kDskFighting: {
      // A minimised window is made at 0, 0, minimised, and only then moved to its saved place;
      // otherwise it is made in place directly.
      CGump* fighting = DesktopCalls().makeFightingWindow(r.minimised ? 0 : r.x, r.minimised ? 0 : r.y);
      if (!fighting) break;
      if (r.minimised) {
        fighting->Minimize();
        fighting->x = r.x;
        fighting->y = r.y;
      }
      // The hook hands back a window that is not linked, so it must be linked here to be in the
      // window list.
      fighting->AddGump(nullptr);
      break;
    }
    case kDskSpellIcon:
      DesktopCalls().makeSpellIcon(r.x, r.y, r.spell);
      break;
    case kDskObjectHelp:
      // No window is opened; only the position is kept, and the next save writes it back.
      d.objectHelpX = r.x;
      d.objectHelpY = r.y;
      break;
    case kDskChat:
      // The layout is remembered even when the chat was closed. The window is asked for only if it
      // was open at the save and none is open now.
      d.chat = {r.x, r.y, r.width, r.height, r.rightColumnWidth, r.inputAreaHeight, r.minimised};
      if (r.open && !AnyTopLevel([](CGump* g) { return g->IsChatGump() != 0; })) DesktopCalls().requestOpenChat();
      break;
    case kDskOldGameWindow:
    case kDskGameWindow:
      PlaceGameWindow(r);
      break;
    case kDskGMChat:
      // The open flag is not acted on: the GM chat is not reopened, only its rectangle is kept.
      d.gmChat = RectOf(r);
      break;
    case kDskMsgHome:
      d.messengerHome = RectOf(r);
      // Opened only while the messenger connection is up and no such window exists, so a second
      // load does not make a duplicate. The rectangle above is kept in either case.
      if (r.open && MessengerLinkUp() && !AnyTopLevel([](CGump* g) { return DesktopCalls().isMessengerHome(g); }))
        DesktopCalls().openMessengerHome();
      break;
    case kDskMsgList:
      d.messageList = RectOf(r);
      if (r.open && MessengerLinkUp() && !AnyTopLevel([](CGump* g) { return DesktopCalls().isMessageList(g); }))
        DesktopCalls().openMessageList();
      break;
    case kDskRadar:
      if (CGump* radar = CGumpManager::OpenGump(nullptr, r.large ? kLargeRadarGump : kSmallRadarGump)) {
        radar->x = r.x;
        radar->y = r.y;
        d.radar = radar;
      }
      break;
    default:
      break;
  }
}

}  // namespace

// The size is checked before the load, so an oversized file is never brought into memory. Exactly
// 1 MiB is still accepted.
std::optional<std::vector<uint8_t>> ReadDesktopFile(const std::string& name) {
  const std::optional<std::string> actual = FileManager::findFile(name.c_str());
  if (!actual) return std::nullopt;
  const int64_t size = platform::FileSize(*actual, false);
  if (size > static_cast<int64_t>(kMaxDesktopFileBytes)) {
    KSReport::error("CGumpManager::OpenDesktop: '%s' is larger than %zu bytes; it is not read.\n", name.c_str(),
                    kMaxDesktopFileBytes);
    return std::nullopt;
  }
  // An empty file (what a server that keeps no desktop for the character sends) is no file.
  std::vector<uint8_t> bytes;
  if (size <= 0 || FileManager::load(name.c_str(), bytes, true) <= 0) return std::nullopt;
  return bytes;
}

// Slots count from 0 and file names from 1, so slot 2 gives "desktop.ks3".
std::optional<std::string> SlotDesktopFileName(int slot) {
  if (slot < 0 || slot >= kCharacterTableSlots) return std::nullopt;
  char name[16];
  std::snprintf(name, sizeof name, "desktop.ks%d", slot + 1);
  return std::string(name);
}

// Applies a file's records in file order. DesktopState's defaultLayout must be set beforehand,
// since both the serial check and the container handling depend on it.
void CGumpManager::LoadDesktop(std::span<const uint8_t> bytes) {
  const std::optional<DesktopFile> file = ParseDesktopFile(bytes);
  if (!file) return;
  DesktopState& d = DesktopState::Instance();
  CPlayerMobile* player = ThePlayer();
  const uint32_t playerSerial = player ? player->serial : 0;
  // A desktop saved for another character is ignored; the default layout is accepted whatever its
  // serial.
  if (file->serial != playerSerial && !d.defaultLayout) return;
  if (file->cutShort) KSReport::warning("CGumpManager::LoadDesktop: the last record is cut short; it is left out.\n");
  d.reopen.clear();
  // Set before the records are applied and taken back below if none of them listed a window to
  // reopen.
  d.reopenActive = true;
  for (const DesktopRecord& r : file->records) ApplyRecord(r, player);
  if (d.reopen.empty()) d.reopenActive = false;
}

// Loads the character's settings, picks a desktop file and applies it. The order of choice is the
// per-character file, the slot file, then the default layout. Returns true when the desktop was
// treated as the default layout, even if no file was found.
bool CGumpManager::OpenDesktop() {
  DesktopState& d = DesktopState::Instance();
  // Now, not the last game tick's sample: the first request comes 3 s after the entry itself.
  d.lastRequest = gumpsvc::Get().tickCount();
  // Holds until PlaceGameWindow has placed the main window, so it stays true if the file has no
  // game window record.
  d.gameWindowUnplaced = true;
  LoadMacros();
  LoadSkillGroups();
  LoadSkillNames();
  CApp::LoadCharData();
  MusicManager::EnableMusic(Config().music);
  SoundManager::EnableSound(Config().sound);
  if (Config().sound) SoundManager::SetVolume(Config().soundVol);

  std::optional<std::vector<uint8_t>> bytes;
  // ReadDesktopFile gives none for an empty or oversized file too, so such a file also falls
  // through to the slot's.
  if (std::optional<std::string> own = PerCharacterFileName(kDesktopFileName)) bytes = ReadDesktopFile(*own);
  if (!bytes)
    if (std::optional<std::string> slot = SlotDesktopFileName(TheLoginInfo().slot)) bytes = ReadDesktopFile(*slot);
  const bool serverStored = ServerFileManager::IsEnabled() && ServerFileManager::GetUserChoice();
  // ApplyRecord sets these two again if the file has their records; clearing them first keeps no
  // pointer from an earlier desktop.
  d.statusBar = nullptr;
  d.radar = nullptr;
  if (bytes && !serverStored) {
    d.defaultLayout = false;
    d.placeNextPaperdoll = false;
  } else {
    // With desktops kept by the server this branch runs even when a file was read. Those bytes are
    // then used, and "desktop.nwb" is read only when there are none.
    if (!bytes) bytes = ReadDesktopFile(kDefaultDesktopFileName);
    d.defaultLayout = true;
    d.placeNextPaperdoll = true;
    Config().newbieDesktop = true;
    // Must come before LoadDesktop, because PlaceGameWindow does not place the main window while
    // in full screen.
    if (Config().fullScreen) DesktopCalls().enterWindowedMode();
  }
  if (bytes) LoadDesktop(*bytes);
  return d.defaultLayout;
}
