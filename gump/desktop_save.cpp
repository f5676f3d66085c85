// Saving the desktop: the open windows' places, the chat layout, the game window, and the open
// containers and spellbooks of the player by depth.
#include <optional>
#include <string>

#include "core/char_folders.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/saved_options.h"
#include "core/view_state.h"
#include "gump/desktop_calls.h"
#include "gump/desktop_file.h"
#include "gump/desktop_files.h"
#include "gump/desktop_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/macro_file.h"
#include "net/game_sock.h"
#include "net/login_info.h"
#include "net/network.h"
#include "platform/window.h"
#include "world/dynamic_obj.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "world/skill_groups.h"

namespace {

constexpr int kLargeRadarGump = 5010;
// Deeper than any chain of containers the world keeps (IsInside walks 64).
constexpr int kMaxContainerDepth = 64;

bool LoggedInToGameServer() {
  const CGameSock* main = NetMainConnection();
  return main && main->loggedIn;
}

// The fields common to window records; what a type does not store on disk is simply not written by
// BuildDesktopFile.
DesktopRecord Placed(uint8_t type, const CGump* g) {
  DesktopRecord r;
  r.type = type;
  r.x = g->x;
  r.y = g->y;
  r.minimised = g->minimised != 0;
  return r;
}

DesktopRecord Sized(uint8_t type, const CGump* g) {
  DesktopRecord r = Placed(type, g);
  r.width = g->width;
  r.height = g->height;
  return r;
}

// The remembered rectangle of a window, and its record (written only for open windows).
DesktopRecord Remembered(uint8_t type, const CGump* g, RememberedRect& rect) {
  // Also updates the rectangle in DesktopState, so building the records changes state as well as
  // reading it.
  rect = {g->x, g->y, g->width, g->height, g->minimised != 0};
  DesktopRecord r = Sized(type, g);
  r.open = true;
  return r;
}

// The holders above an object: 1 for an item the player wears (the backpack), 2 inside that...
int DepthOf(const CObj* o) {
  // Climbs from holder to holder until it reaches something that is not a dynamic object, such as
  // the player. For a bag in the worn backpack: the backpack makes 1, the player 2, and the climb
  // stops. The bound ends a chain that loops; it then returns 65, which no pass of
  // AddContainersByDepth looks for.
  int depth = 0;
  while (o && o->IsDynamic() && depth <= kMaxContainerDepth) {
    o = static_cast<const CDynamicObj*>(o)->container;
    if (o) ++depth;
  }
  return depth;
}

// Walks the whole window list once for each depth, so that outer containers stand in the file
// before what lies inside them and the loader meets the backpack before a bag in it.
void AddContainersByDepth(DesktopFile& file, const CPlayerMobile* player) {
  if (!player) return;
  for (int depth = 1; depth <= kMaxContainerDepth; ++depth) {
    bool wroteContainer = false;
    for (CGump* g = CGumpManager::Head(); g; g = g->next) {
      if (!VALIDATE_PTR(g)) break;
      const bool container = g->IsContainerGump() != 0, book = g->IsSpellbookGump() != 0;
      // The dynamic check also guards the cast to CDynamicObj below.
      if ((!container && !book) || !g->object || !g->object->IsDynamic()) continue;
      // Containers outside the player, such as a chest on the ground, are not saved.
      if (!g->object->IsInside(player) || DepthOf(g->object) != depth) continue;
      DesktopRecord r = Placed(container ? kDskContainer : kDskSpellbook, g);
      r.serial = static_cast<const CDynamicObj*>(g->object)->serial;
      if (book) r.leftPage = static_cast<uint8_t>(DesktopCalls().spellbookLeftPage(g));
      file.records.push_back(r);
      wroteContainer |= container;
    }
    // The first depth without an open container window ends the search; spellbooks alone do not
    // carry it on. With the backpack open and a bag at depth 3 open, but nothing at depth 2, the
    // bag is not written.
    if (!wroteContainer) break;
  }
}

// Paperdolls and status bars of other mobiles are not saved, and without a player none are.
bool IsPlayerWindow(const CGump* g, const CPlayerMobile* player) {
  return player && g->object == static_cast<const CObj*>(player);
}

}  // namespace

// Window records come first in list order, then chat, game window, containers by depth and object
// help. Along the way it refreshes the chat layout and the remembered rectangles of the windows
// that are open, so that closed ones keep their last values.
DesktopFile BuildDesktopRecords() {
  DesktopState& d = DesktopState::Instance();
  CPlayerMobile* player = ThePlayer();
  DesktopFile file;
  file.serial = player ? player->serial : 0;
  bool chatOpen = false;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    if (!VALIDATE_PTR(g)) break;
    if (g->IsPaperdollGump() && IsPlayerWindow(g, player)) {
      file.records.push_back(Placed(kDskPaperdoll, g));
    } else if (g->IsStatusGump() && IsPlayerWindow(g, player)) {
      file.records.push_back(Placed(kDskStatus, g));
    } else if (g->IsTextGump()) {
      file.records.push_back(Sized(kDskText, g));
    } else if (g->IsSpellIconGump()) {
      DesktopRecord r = Placed(kDskSpellIcon, g);
      r.spell = static_cast<uint8_t>(DesktopCalls().spellOfIcon(g));
      file.records.push_back(r);
    } else if (g->IsSkillGump()) {
      file.records.push_back(Sized(kDskSkills, g));
    } else if (g->IsOptionsGump()) {
      file.records.push_back(Placed(kDskClientCfg, g));
    } else if (g->IsFightingGump()) {
      file.records.push_back(Placed(kDskFighting, g));
    } else if (g->IsGMChatGump()) {
      file.records.push_back(Remembered(kDskGMChat, g, d.gmChat));
    } else if (g->IsChatGump()) {
      ChatLayout& c = d.chat;
      // Only the remembered layout is updated here; the record itself is made after the loop. The
      // two column values start at 0 and the hook fills them in.
      c = {g->x, g->y, g->width, g->height, 0, 0, g->minimised != 0};
      DesktopCalls().chatColumns(g, c.rightColumnWidth, c.inputAreaHeight);
      chatOpen = true;
    } else if (g->IsRadarGump()) {
      DesktopRecord r = Placed(kDskRadar, g);
      // The radar's payload has no minimised byte, so the flag is cleared to match what parsing
      // would give back.
      r.minimised = false;
      r.large = g->artId == kLargeRadarGump;
      file.records.push_back(r);
    } else if (DesktopCalls().isMessengerHome(g)) {
      file.records.push_back(Remembered(kDskMsgHome, g, d.messengerHome));
    } else if (DesktopCalls().isMessageList(g)) {
      file.records.push_back(Remembered(kDskMsgList, g, d.messageList));
    }
  }
  // Written on each save, open or not, so that the layout of a closed chat survives; the open flag
  // tells the loader whether to ask for the window.
  DesktopRecord chat;
  chat.type = kDskChat;
  chat.x = d.chat.x;
  chat.y = d.chat.y;
  chat.width = d.chat.width;
  chat.height = d.chat.height;
  chat.rightColumnWidth = d.chat.rightColumnWidth;
  chat.inputAreaHeight = d.chat.inputAreaHeight;
  chat.minimised = d.chat.minimised;
  chat.open = chatOpen;
  file.records.push_back(chat);

  DesktopRecord window;
  window.type = kDskGameWindow;
  // x and y are the game view's offset, while windowX and windowY are the main window's corner on
  // the desktop.
  window.x = GameViewOffset().x;
  window.y = GameViewOffset().y;
  DesktopCalls().gameWindowPosition(window.windowX, window.windowY);
  // The main window's client area (the screen the renderer draws, which the window's size gives).
  window.width = MainClientSize().width;
  window.height = MainClientSize().height;
  window.maximised = platform::IsMaximised();
  file.records.push_back(window);

  AddContainersByDepth(file, player);

  // Comes from the remembered position, not from an open window, so it is written each time.
  DesktopRecord help;
  help.type = kDskObjectHelp;
  help.x = d.objectHelpX;
  help.y = d.objectHelpY;
  file.records.push_back(help);
  return file;
}

// Saves the macros, skill groups and options, and the desktop when a file name can be had. Does
// nothing without a logged-in game connection.
void CGumpManager::SaveDesktop() {
  if (!LoggedInToGameServer()) return;
  std::optional<std::string> name;
  if (HaveCharacterNames()) {
    name = PerCharacterFileName(kDesktopFileName);
    if (!MakePerCharacterFolders()) {
      KSReport::error("CGumpManager::SaveDesktop: the character's folder cannot be made; the desktop is not saved.\n");
      // Without the folder only the desktop is given up, with no fallback to the slot file; the
      // settings below are still saved.
      name.reset();
    }
  } else {
    name = SlotDesktopFileName(TheLoginInfo().slot);
    if (!name)
      KSReport::warning("CGumpManager::SaveDesktop: no character names and character slot %d; no desktop is saved.\n",
                        TheLoginInfo().slot);
  }
  SaveMacros();
  SaveSkillGroups();
  SaveConfigOptions();
  if (name) {
    // The bytes are built in full before the file is touched. Without a name this is skipped, and
    // the remembered rectangles are not refreshed either.
    const std::vector<uint8_t> bytes = BuildDesktopFile(BuildDesktopRecords());
    // A failed write leaves the old file as it was (the file manager reports it).
    if (!FileManager::writeFileAtomically(name->c_str(), bytes))
      KSReport::error("CGumpManager::SaveDesktop: '%s' is not written; the old desktop stays.\n", name->c_str());
  }
  // Runs whether or not a desktop was written.
  DesktopCalls().forgetMessengerRecords();
}
