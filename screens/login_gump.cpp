/*
 * Shows the account's characters in five slots and turns a choice among them into a play, create
 * or delete request. AddCharacter and RemoveCharacter keep names, list keys and count packed from
 * slot 0, so a position below count is a filled slot. Mouse clicks on a slot and the arrow keys
 * end in SelectPosition, which holds the one mark; Play and OnLoginDelete then work on the marked
 * position. A position says where a character stands on the screen, while its key is what goes to
 * the server, and the two can differ. Opening a follow-up box or page hides this screen instead of
 * deleting it.
 */
#include "screens/login_gump.h"

#include "gump/login_box.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/app.h"
#include "core/cliloc.h"
#include "core/config.h"
#include "gump/background_painters.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "net/client_sock.h"
#include "net/connection_loss.h"
#include "net/game_sock.h"
#include "net/login_packets.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "net/server_file_manager.h"
#include "screens/character_boxes.h"
#include "screens/login_screen_hooks.h"
#include "screens/login_screens.h"
#include "screens/screen_parts.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kSlotYs[CLoginGump::kSlots] = {150, 190, 230, 270, 310};
constexpr int kSlotHue = 902, kSlotHoverHue = 696, kSlotMarkedHue = 35;
constexpr int kEmptySlotTooltip = 100023, kFilledSlotTooltip = 100022;
constexpr int kNameChars = 30;
constexpr int kEndKey = 0xE023, kUpKey = 0xE026, kDownKey = 0xE028;
constexpr int kEnter = 13, kEscape = 27;
constexpr int kServerFilesMessage = 1043323;
constexpr uint16_t kServerFilesColour = 0x7BDE;

CLoginGump* AsScreen(CGump* owner) { return static_cast<CLoginGump*>(owner); }
void OnPlayButton(CGump* owner) { AsScreen(owner)->Play(); }
void OnNewButton(CGump* owner) { AsScreen(owner)->NewCharacter(); }

// The name goes through a local buffer of 30 characters plus the terminator, so the field gets a
// bounded copy and not a pointer into another slot's text.
void SetSlotText(CFramedInputControlGump* f, const char* text) {
  char bounded[kNameChars + 1];
  CopyLoginText(bounded, text);
  f->SetText(bounded);
}

}  // namespace

CLoginGump::CLoginGump() : CGump(0, 0, nullptr, nullptr, 1, kWidth, kHeight) {
  debugName = "Login gump";
  artId = kArt;
  tooltipId = -1;
  // The remembered slot may be out of range for this screen, and slots[selected] is used below
  // without a test: -1 becomes 0, and 7 becomes 4.
  selected = std::clamp(TheLoginInfo().slot, 0, kSlots - 1);
  int32_t W = 0, H = 0;
  gumpsvc::Get().gumpSize(kFrameArt, W, H);
  FrameBitmap* b = SetFrameBitmap(0, kWidth, kHeight);
  // The measured frame piece (W by H) sets the layout, so the slots stay centred: with W = 20 the
  // frame runs from x 160 to 520 and the slots from 200 to 480, which leaves 40 on both sides.
  DrawFrameRect(160, 70, 2 * W + 320, 2 * H + 255, kFrameArt, b, false);

  AddScreenLabel(this, W + 220, H + 60, 320, 30, "Character Selection", 2, 847)->tooltipId = -1;
  for (int i = 0; i < kSlots; ++i) {
    auto* f = new CFramedInputControlGump(W + 180, kSlotYs[i], this, CInputControlGump::Size{280, 30}, 0, kNameChars,
                                          5, kSlotHue, true, true, false);
    f->editor.readOnly = true;
    f->hoverHue = kSlotHoverHue;
    f->activeHue = kSlotMarkedHue;
    f->leftMargin = 22;
    f->tooltipId = kEmptySlotTooltip;
    // A slot stays hidden until AddCharacter fills it.
    f->visible = 0;
    f->Redraw();
    f->AddGump(this);
    slots[i] = f;
  }
  slots[selected]->active = 1;
  slots[selected]->Redraw();

  newButton = AddPushButton(this, W + 180, 350, 5533, 5534, 5535, &OnNewButton, 100025);
  deleteButton = AddPushButton(this, W + 398, 350, 5530, 5531, 5532, &OnLoginDelete, 100024);
  playButton = AddPushButton(this, 610, 445, 5540, 5541, 5542, &OnPlayButton, 100027);
  backButton = AddPushButton(this, 586, 445, 5537, 5538, 5539, &ReconnectLoginServer, 100026);
  // Without server files there is no check box and the pointer stays null, so Play and Draw test
  // it first.
  if (ServerFileManager::IsEnabled()) {
    serverFileCheck = new CToggleControlGump(200, 420, this, 210, 211, 1, kSlotHue, "",
                                             ServerFileManager::GetUserChoice() ? 1 : 0, 210, 211);
    serverFileCheck->AddGump(this);
  }
  AddLoginFrameButtons(this);
  // Enter, Escape and the arrow keys reach the screen.
  CGumpManager::SetFocus(this);
}

CLoginGump::~CLoginGump() {
  // The pointer and the focus are cleared only if they still name this screen; a newer screen may
  // have taken them over already.
  if (LoginScreens().characterSelection == this) LoginScreens().characterSelection = nullptr;
  if (CGumpManager::Focus() == this) CGumpManager::Focus() = nullptr;
}

// One slot needs bit 0x04 set and bit 0x01 clear: flags 0x04 give 1, while 0x05 and 0x00 give 5.
int CLoginGump::SlotLimit() const {
  const uint32_t flags = LoginState().featureFlags;
  return (flags & 0x04) && !(flags & 0x01) ? 1 : kSlots;
}

const char* CLoginGump::SelectedName() const {
  return selected >= 0 && selected < count ? slots[selected]->Text() : "";
}
int CLoginGump::SelectedKey() const { return KeyAt(selected); }
// Tested against count, not kSlots, so a marked but empty slot also answers -1.
int CLoginGump::KeyAt(int position) const { return position >= 0 && position < count ? keys[position] : -1; }

void CLoginGump::AddCharacter(const char* name, int key) {
  if (!name || !name[0]) return;
  if (count >= kSlots) {
    KSReport::warning("CLoginGump::AddCharacter: all %d slots are filled; a further character is left out.\n", kSlots);
    return;
  }
  // The next free slot is the one at count, because the filled slots have no gaps.
  CFramedInputControlGump* f = slots[count];
  SetSlotText(f, name);
  f->visible = 1;
  f->tooltipId = kFilledSlotTooltip;
  f->Redraw();
  if (f->Focused()) f->HandleKey(kEndKey);
  keys[count] = key;
  ++count;
  // With a limit of 1 the New button goes after the first character, otherwise after the fifth.
  if (count >= SlotLimit()) newButton->visible = 0;
}

void CLoginGump::RemoveCharacter(int key) {
  int at = -1;
  // Only filled positions are searched, so a key of -1 never matches a free slot. If a key occurs
  // twice, the first one goes.
  for (int i = 0; i < count; ++i)
    if (keys[i] == key) {
      at = i;
      break;
    }
  if (at < 0) return;
  // The names below move up one slot each; a moved name still fills its slot (and keeps that
  // slot's tooltip).
  for (int i = at; i + 1 < count; ++i) {
    SetSlotText(slots[i], slots[i + 1]->Text());
    slots[i]->tooltipId = kFilledSlotTooltip;
    slots[i]->Redraw();
    keys[i] = keys[i + 1];
  }
  // After the move the last filled slot is a leftover copy and is emptied. Removing key 5 from
  // keys 3, 5, 7 gives 3, 7, 7 in the loop and 3, 7, -1 here, with count 2.
  CFramedInputControlGump* last = slots[count - 1];
  last->SetText("");
  last->editor.readOnly = true;
  last->visible = 0;
  last->Redraw();
  keys[count - 1] = -1;
  --count;
  if (count < SlotLimit()) newButton->visible = 1;
}

int CLoginGump::PositionOf(const CGump* child) const {
  for (int i = 0; i < kSlots; ++i)
    if (slots[i] == child) return i;
  return -1;
}

void CLoginGump::SelectPosition(int position) {
  // Out-of-range positions are ignored, so callers may pass -1 from PositionOf for a child that is
  // no slot, or selected - 1 at the top slot.
  if (position < 0 || position >= kSlots || position == selected) return;
  CFramedInputControlGump* old = selected >= 0 && selected < kSlots ? slots[selected] : nullptr;
  selected = position;
  if (old) {
    old->active = 0;
    old->Redraw();
  }
  slots[position]->active = 1;
  slots[position]->Redraw();
}

void CLoginGump::HandleChildSelect(CGump* child) { SelectPosition(PositionOf(child)); }

void CLoginGump::HandleChildActivate(CGump* child) {
  const int position = PositionOf(child);
  if (position < 0) return;
  SelectPosition(position);
  // Positions from count on hold no character, so activating one starts a new character.
  if (selected >= count) {
    NewCharacter();
    return;
  }
  Play();
}

void CLoginGump::Play() {
  // Covers a mark on an empty slot, which can happen when the remembered slot lies beyond the
  // characters the account has now.
  if (selected < 0 || selected >= count || !slots[selected]->Text()[0]) {
    visible = 0;
    ShowLoginMessageBox("No character to login with.", this, false);
    return;
  }
  // The check box counts however the character is played (the Play button, Enter or a double click).
  if (serverFileCheck) ServerFileManager::SetUserChoice(serverFileCheck->state != 0);
  const int key = keys[selected];
  const char* name = slots[selected]->Text();
  LoginInfo& info = TheLoginInfo();
  // The key indexes the character table, so its range is tested before the lookup; -1 or a key
  // past the table counts as having no password.
  const bool hasPassword = key >= 0 && key < kCharacterTableSlots && info.characters[key].password[0];
  if (hasPassword) {
    // A character with a password is not played here: the box opened for its name takes over.
    OpenPlayCharBox(name);
  } else {
    CopyLoginText(info.characterName, name);
    // The stored password is emptied too, so that one left from an earlier character does not stay
    // beside this name.
    CopyLoginText(info.characterPassword, "");
    info.slot = key;
    RememberCharacterChoice(info.characterName, selected, key);
    PlayCharacter(info.characterName, "", static_cast<uint32_t>(key));
  }
  visible = 0;
}

void CLoginGump::NewCharacter() {
  // Here the screen stays visible and the box gets no screen, unlike the other messages, which
  // hide the screen and hand it over.
  if (count >= kSlots) {
    ShowLoginMessageBox("You already have 5 characters.", nullptr, false);
    return;
  }
  // Reached through the shared pointer, which ShowCharacterSelection therefore sets before it
  // calls this method.
  if (CLoginGump* s = LoginScreens().characterSelection) s->visible = 0;
  // The hook may answer null when there is no creation page; the null is stored as well, and a
  // message box is opened with the hidden screen.
  CGump* page = LoginScreenServices().openProfessionPage();
  LoginScreens().professionPage = page;
  if (!page)
    ShowLoginMessageBox("A new character cannot be made with this client; please choose one of your characters.",
                        LoginScreens().characterSelection, false);
}

void CLoginGump::Draw(const ScreenRect& dirty) {
  // The check box's label is laid into the picture when the screen is first drawn (the Unicode
  // fonts are loaded then, not while the character list is being read).
  if (serverFileCheck && !serverFileLabelDrawn) {
    // The flag is set once because the label becomes part of the frame bitmap; later draws show it
    // from there.
    serverFileLabelDrawn = 1;
    const std::u16string text = GetClilocString(kServerFilesMessage);
    gumpsvc::Get().unicodeDraw(text.c_str(), 230, 420, kServerFilesColour, FrameBitmapTarget(FrameAt(0)),
                               {0, 0, kWidth, kHeight});
  }
  CGump::Draw(dirty);
}

int CLoginGump::HitTest(int px, int py) { return HitTestBitmapRect(this, px, py); }
void CLoginGump::HandleLButtonUp(int, int) { MouseManager::SetCapture(nullptr); }
void CLoginGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }

void CLoginGump::HandleMouseMove(int, int) {
  for (CFramedInputControlGump* f : slots) f->Redraw();
  ResetCursor(0);
}

void CLoginGump::HandleKey(int key) {
  switch (key) {
    case kEnter: HandleAccept(); break;
    case kEscape: HandleCancel(); break;
    case kUpKey: SelectPosition(selected - 1); break;
    case kDownKey:
      // Down stops at the last filled slot: with 3 characters the mark goes no further than
      // position 2. Up needs no test, as SelectPosition ignores -1.
      if (selected + 1 < count) SelectPosition(selected + 1);
      break;
    default: break;
  }
}

void CLoginGump::HandleAccept() { Play(); }
void CLoginGump::Update() { KeepKeyboardFocus(this); }

void CLoginGump::HandleCancel() {
  // From here on no member may be touched; the rest works on shared state only. The destructor has
  // already given up the focus and the pointer before the main menu is built.
  delete this;
  // Sent out before the connection closes.
  SendLogoutRequest(NetMainConnection());
  OpenMainMenu();
  LoginScreens().characterSelection = nullptr;
  ConnectionLossNoticeFlag() = false;
  LoginState().gameServer = 0;
  NetClose();
  LoginScreenServices().setWindowTitle(nullptr);
}

void OnLoginDelete(CGump* screen) {
  auto* s = static_cast<CLoginGump*>(screen);
  s->visible = 0;
  // SelectedName gives "" for a mark beyond the characters, so this one test also covers an empty
  // slot.
  if (s->SelectedName()[0]) {
    OpenDeleteCharBox(s->SelectedName());
  } else {
    ShowLoginMessageBox("No character to delete.", s, false);
  }
}
