// The desktop file's and the macros' calls into the windows and the program.
#include <algorithm>

#include "app/main_window.h"
#include "app/war_mode.h"
#include "app/window_size_rules.h"
#include "app/wire_parts.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/desktop_calls.h"
#include "gump/gump_manager.h"
#include "gump/tooltip_gump.h"
#include "platform/window.h"
#include "screens/quit_game.h"
#include "gump/macro_text.h"
#include "net/chat_packets.h"
#include "net/extended_senders.h"
#include "net/message_store.h"
#include "net/network.h"
#include "social/chat_gump.h"
#include "social/mail_windows.h"
#include "social/messenger_home_gump.h"
#include "social/window_openers.h"
#include "windows/book_gump.h"
#include "windows/fighting_gump.h"
#include "windows/macro_calls.h"
#include "windows/reading_windows.h"
#include "windows/spell_icon_gump.h"
#include "windows/status_gump.h"
#include "windows/world_requests.h"
#include "world/last_used.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "world/spell_table.h"

namespace {

// Asks the server to open the chat (an empty name).
void RequestOpenChat() {
  PacketBuffer p;
  BuildOpenChat(p, u"");
  SendPacket(p);
}

// Without a player it returns null and sends nothing. Otherwise the bar is added first and the
// status request for the player's serial goes out after it.
CGump* OpenPlayerStatusBar(bool small) {
  CPlayerMobile* player = ThePlayer();
  if (!player) return nullptr;
  auto* bar = new CStatusGump(player, small);
  bar->AddGump(nullptr);
  SendStatusRequest(player->serial);
  return bar;
}

// The saved window on the work area: its client size within the window's limits, its corner
// where the whole window can be seen.
void PlaceGameWindow(int x, int y, int width, int height, bool maximised) {
  // The point's x and y are used here as the work area's width and height, not as a corner.
  const platform::WindowPoint work = platform::WorkArea();
  // In the world the window may take any size (the world entry allows resizing right after).
  const ClientSize size = ClientSizeWhileResizing({width, height}, true, LogicalScreenSize(), {work.x, work.y});
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. On a work
  // area 1920 wide, an 800 wide window saved at x 1500 moves to 1120; a window wider than the work
  // area goes to 0.
  x = std::clamp(x, 0, std::max(0, work.x - size.width));
  y = std::clamp(y, 0, std::max(0, work.y - size.height));
  MoveGameWindow(x, y, size.width, size.height);
  // Comes after the move, so that the saved size and corner are set before the window is
  // maximised.
  if (maximised) platform::MaximiseWindow();
}

}  // namespace

// Fills the two call tables, the tooltip factory and the macros' spell names. The table entries
// are only stored here: no window opens and no packet is sent until one of them is called.
void WireDesktopAndMacros() {
  DesktopCallTable& d = DesktopCalls();
  d.requestOwnPaperdoll = &RequestOwnPaperdoll;
  d.openPlayerStatusBar = &OpenPlayerStatusBar;
  d.sendUseRequest = &SendUseRequest;
  d.requestSkillsWindow = &RequestSkillsWindow;
  // Only constructs the window, whereas the spell icon entry below also calls AddGump before
  // returning.
  d.makeFightingWindow = [](int x, int y) -> CGump* { return new CFightingGump(x, y); };
  d.makeSpellIcon = [](int x, int y, int spell) -> CGump* {
    auto* icon = new CSpellIconGump(x, y, spell);
    icon->AddGump(nullptr);
    return icon;
  };
  d.requestOpenChat = &RequestOpenChat;
  d.openMessengerHome = &OpenMessengerHome;
  d.openMessageList = &OpenMessageList;
  d.forgetMessengerRecords = [] {
    ClearAddressTable();
    ClearMessageTable();
  };
  // The kind is tested before the static_cast, which checks nothing at run time. Null or another
  // kind of gump gives 0, as in the book page entry below.
  d.spellOfIcon = [](CGump* g) { return g && g->IsSpellIconGump() ? static_cast<CSpellIconGump*>(g)->Spell() : 0; };
  d.spellbookLeftPage = [](CGump* g) { return g && g->IsBookGump() ? static_cast<CBookGump*>(g)->LeftPage() : 0; };
  d.chatColumns = [](CGump* g, int32_t& rightColumnWidth, int32_t& inputAreaHeight) {
    // The two outputs are written only when g is the current chat window; otherwise they keep what
    // the caller put there, so it must set them beforehand.
    if (ChatGump* chat = TheChatGump(); chat && g == chat) {
      rightColumnWidth = chat->rightColumnWidth;
      inputAreaHeight = chat->inputAreaHeight;
    }
  };
  // Compares identity, not kind. Without the test of g, a null would match whenever
  // TheMessengerHome() is null; the message list entry follows the same rule.
  d.isMessengerHome = [](CGump* g) { return g && g == TheMessengerHome(); };
  d.isMessageList = [](CGump* g) { return g && g == TheMessageList(); };
  d.setScreenSize = &ApplyGamePlayWindowSize;
  d.enterWindowedMode = &EnterWindowedMode;
  d.placeGameWindow = &PlaceGameWindow;
  d.gameWindowPosition = [](int32_t& x, int32_t& y) {
    const platform::WindowPoint p = GetGameWindowPos();
    x = p.x;
    y = p.y;
  };

  CGumpManager::SetTooltipFactory(&MakeToolTipGump);

  MacroCallTable& m = MacroCalls();
  // Passes -1 to toggle, as the Tab key does when it is not held for combat; 1 and 0 ask for a
  // fixed state.
  m.toggleWarMode = [] { RequestWarMode(-1); };
  m.pasteClipboard = &PasteClipboardText;
  m.quitGame = &QuitGame;
  m.lastSkillUsed = [] { return LastSkillUsed(); };
  m.lastSpellCast = [] { return LastSpellCast(); };
  m.requestSkillsWindow = &RequestSkillsWindow;
  m.requestOpenChat = &RequestOpenChat;
  m.openMessageList = &OpenMessageList;
  m.openPartyGump = [] { OpenPartyGump(); };
  m.openPartyChat = [] { OpenPartyChat(); };
  m.sendWrestleDisarm = &SendWrestleDisarm;
  m.sendWrestleStun = &SendWrestleStun;
  std::vector<std::string> spells;
  // Pushed in index order from 0, so a name's place in the list equals the number SpellName takes.
  for (int i = 0; i < kSpellCount; ++i) spells.push_back(SpellName(i));
  SetMacroSpellNames(std::move(spells));
}
