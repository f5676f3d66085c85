/*
 * Carries the server choice from the table to the request sent to the login server. The
 * constructor fills a scroll-choice list in time-zone order; a sort rewrites the list's row order,
 * and RefreshList rebuilds the rows from it. Ping results only raise a flag, which the next Draw
 * turns into new rows. A row, OK, the arrow and Enter all end in SelectServer, which stores the
 * choice, sends it and deletes the screen. Callbacks without an owner argument find the screen
 * through the shared login-screen pointer, which the destructor clears.
 */
#include "screens/server_list_gump.h"

#include <cstdio>
#include <string>

#include "core/app.h"
#include "core/cliloc.h"
#include "core/config.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/scroll_choice_gump.h"
#include "gump/thumb_gump.h"
#include "net/login_packets.h"
#include "net/igr_session.h"
#include "net/login_sequence.h"
#include "net/ping_list.h"
#include "net/network.h"
#include "net/session_records.h"
#include "render/graphic_manager.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"
#include "screens/screen_parts.h"
#include "screens/server_sort.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kEnter = 13, kEscape = 27;
constexpr int kTitleMessage = 1044579;
constexpr int kRememberedHue = 1153;
constexpr uint16_t kWhite555 = 0x7FFF;

void StripTrailingSpaces(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// The rows' ping and loss texts of a server the ping list knows (both empty otherwise).
void PingTexts(int position, char (&ping)[CScrollChoiceGump::kNameBytes], char (&loss)[CScrollChoiceGump::kNameBytes]) {
  // The position counts places in the server table and is not the server's index. Both texts start
  // empty, so an early return leaves them valid.
  ping[0] = loss[0] = 0;
  const PingList* list = GetPingList();
  PingHost host;
  if (!list || !list->GetHost(position, host)) return;
  // Four replies taking 250 ms together show 62ms, by integer division. Three replies to four
  // requests show a loss of 25%.
  if (host.replies > 0) std::snprintf(ping, sizeof ping, "%3.1dms", static_cast<int>(host.totalMs / host.replies));
  if (host.requests > 0)
    std::snprintf(loss, sizeof loss, "%3.0f%%",
                  100.0 - static_cast<double>(host.replies) / static_cast<double>(host.requests) * 100.0);
}

void OnPingResults() {
  if (CServerListGump* s = LoginScreens().serverList) s->pingUpdate = 1;
}

// A row of the list was chosen.
void OnRowChosen(int id, const char* name) {
  LoginInfo& info = TheLoginInfo();
  // The row's name is stored first and stays in use if SelectServer finds no table entry for the
  // id.
  info.serverName = name ? name : "";
  if (CServerListGump* s = LoginScreens().serverList) s->SelectServer(id, name);
  // The screen has been deleted by now, so only the login info may be touched. This also trims the
  // name when no screen was registered.
  StripTrailingSpaces(info.serverName);
}

// The list died: without a choice the road goes back to the first screen; with one, the relay to
// the game server follows.
void OnListClosed(bool withoutChoice) {
  if (!withoutChoice) {
    ShowBusyBoxWithoutButton("Connecting... ");
    return;
  }
  if (!g_MainMenuGump) OpenMainMenu();
  NetClose();
  LoginScreenServices().setWindowTitle(nullptr);
}

CServerListGump* AsScreen(CGump* owner) { return static_cast<CServerListGump*>(owner); }

void OnServerListOk(CGump* owner) {
  CServerListGump* s = AsScreen(owner);
  s->visible = 0;
  s->SelectServer(s->chosenIndex);
}

void OnServerListArrow(CGump* owner) {
  CServerListGump* s = AsScreen(owner);
  // An index the table does not hold leaves the screen standing and sends nothing.
  if (!FindServer(TheLoginInfo(), s->rememberedIndex)) return;
  s->visible = 0;
  s->SelectServer(s->rememberedIndex);
}

}  // namespace

CServerListGump::CServerListGump() : CGump(0, 0, nullptr, nullptr, 1, kWidth, kHeight) {
  debugName = "ServerList gump";
  LoginScreens().serverList = this;
  SetFrameBitmap(0, kWidth, kHeight);
  // The callback does no drawing or list work itself; it only sets pingUpdate.
  if (PingList* pings = GetPingList()) pings->SetCallback(&OnPingResults);
  pingUpdate = 0;
  CGumpManager::Focus() = this;

  LoginInfo& info = TheLoginInfo();
  rememberedIndex = Config().lastServerID;
  if (const ServerTableEntry* kept = FindServer(info, rememberedIndex)) {
    Config().lastServerID = rememberedIndex;
    rememberedName = kept->name;
  } else {
    // A stored server that is no longer in the table gives way to the table's first entry. An
    // empty table leaves index 0 and an empty name.
    rememberedIndex = info.serverCount > 0 ? info.servers[0].index : 0;
    const ServerTableEntry* first = FindServer(info, rememberedIndex);
    rememberedName = first ? first->name : "";
  }
  chosenIndex = rememberedIndex;

  list = new CScrollChoiceGump(this, kListFrameArt, 150, 90, 400, 316, nullptr, true, false);
  list->closeOnRightClick = 0;
  list->SetServerListActions({&OnRowChosen, [](int kind) {
                                if (CServerListGump* s = LoginScreens().serverList) s->SortRows(kind);
                              },
                              &OnListClosed});
  // This first sort also fills the rows, and it must follow the creation of the list because
  // SortRows returns at once without one.
  SortRows(static_cast<int>(ServerSortKind::TimeZone));
  list->AddGump(this);

  AddPushButton(this, 150, 390, 1417, 1417, 1417, nullptr);
  arrowButton = AddPushButton(this, 160, 400, 5608, 5609, 5610, &OnServerListArrow, 100015);
  rememberedLabel = AddScreenLabel(this, 240, 418, 160, 30, rememberedName.c_str(), 9, kRememberedHue);
  okButton = AddPushButton(this, 610, 445, 5540, 5541, 5542, &OnServerListOk, 100019);
  backButton = AddPushButton(this, 586, 445, 5537, 5538, 5539, &OnServerListBack, 100018);
}

// The title is made when the screen is first drawn: a Unicode text loads the Unicode fonts, which a
// screen made while the server list is read need not wait for.
void CServerListGump::BuildTitle() {
  title = new CUnicodeInputControlGump(155, 70, this, CInputControlGump::Size{300, 30}, 0, 80, 1, 902, false, false,
                                       false);
  title->colour = kWhite555;
  title->editor.readOnly = true;
  title->SetText(GetClilocString(kTitleMessage).c_str());
  title->AddGump(this);
}

CServerListGump::~CServerListGump() {
  if (PingList* pings = GetPingList()) {
    // The callback is removed before the ping list is shut down, so no result is reported to a
    // screen being destroyed.
    pings->ClearCallback();
    ShutdownPingList();
  }
  if (LoginScreens().serverList == this) LoginScreens().serverList = nullptr;
  if (CGumpManager::Focus() == this) CGumpManager::Focus() = nullptr;
}

void CServerListGump::SortRows(int sortKind) {
  if (!list) return;
  const ServerSortKind kind = static_cast<ServerSortKind>(sortKind);
  list->orderCount =
      SortServerTable(TheLoginInfo(), kind, GetPingList(), list->sortOrder, CScrollChoiceGump::kMaxChoices);
  RefreshList();
  // The marker is read after the refresh, when ids[0] already belongs to the new first row. An
  // empty list stores -1.
  if (sortKind >= 0 && sortKind < 3) list->sortMarkers[sortKind] = list->count > 0 ? list->ids[0] : -1;
  list->Redraw();
}

void CServerListGump::RefreshList() {
  if (!list || list->orderCount <= 0) return;
  const LoginInfo& info = TheLoginInfo();
  list->ClearChoices();
  list->topIndex = 0;
  for (int i = 0; i < list->orderCount; ++i) {
    // The sort order holds table positions, while a row carries the server's own index. If
    // position 2 holds index 7, the ping is looked up with 2 and the row gets 7, the id by which
    // SelectServer finds the entry.
    const int position = list->sortOrder[i];
    const ServerTableEntry& server = info.servers[position];
    char ping[CScrollChoiceGump::kNameBytes], loss[CScrollChoiceGump::kNameBytes];
    PingTexts(position, ping, loss);
    list->AddChoice(server.index, server.name, 0, ping, loss);
  }
  if (list->thumb) list->thumb->SetPosition(0, list->count);
  list->Redraw();
}

void CServerListGump::SelectServer(int index, const char*) {
  LoginInfo& info = TheLoginInfo();
  // The used flag is tested too, so a free slot with a matching index is not taken. Without a
  // match serverName keeps its earlier value.
  for (int i = 0; i < info.serverCount && i < kServerTableCapacity; ++i)
    if (info.servers[i].used && info.servers[i].index == index) {
      info.serverName = info.servers[i].name;
      break;
    }
  saveConfigDirective(DirectiveId::LastServerID, std::to_string(index).c_str());
  // Trimming comes before the name is copied to the session record and the application, so both
  // get it without trailing spaces.
  StripTrailingSpaces(info.serverName);
  if (SessionRecord* record = CurrentSession()) {
    record->shardName = info.serverName;
    record->hasShardName = true;
  }
  PacketBuffer p;
  BuildSelectServer(p, static_cast<uint16_t>(index));
  SendPacket(p);
  info.serverIndex = index;
  info.creation.serverIndex = static_cast<uint8_t>(index);
  Config().lastServerID = index;
  CApp::Instance().shardName = info.serverName;
  // The list's end tells the road that a server was chosen.
  if (list) list->closedWithoutChoice = 0;
  // The object is gone after this line: callers must not use the screen again, and everything read
  // from it has to be read earlier.
  delete this;
}

void CServerListGump::Draw(const ScreenRect& dirty) {
  if (!title) BuildTitle();
  if (pingUpdate) {
    // Several ping results between two drawings cost one rebuild, which also scrolls the list back
    // to its top.
    pingUpdate = 0;
    RefreshList();
  }
  CGump::Draw(dirty);
}

int CServerListGump::HitTest(int px, int py) {
  // The hit area reaches past the 640 by 480 frame, to x 839 and y 629.
  return px >= 0 && px < width + 200 && py >= 0 && py < height + 150;
}

void CServerListGump::HandleKey(int key) {
  // Accepting deletes the screen, so the test after it may read only the key parameter and no
  // member.
  if (key == kEnter) HandleAccept();
  // Escape goes back to the first screen as Back does.
  if (key == kEscape) OnServerListBack(this);
}

void CServerListGump::HandleAccept() { SelectServer(rememberedIndex); }
void CServerListGump::Update() { KeepKeyboardFocus(this); }

void OnServerListBack(CGump*) {
  KSIGR::StopAllSessions();
  CServerListGump* screen = LoginScreens().serverList;
  // Without a registered screen a call stops the sessions but opens no menu.
  if (!screen) return;
  delete screen;
  LoginScreens().serverList = nullptr;
  OpenMainMenu();
}
