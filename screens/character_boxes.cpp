/*
 * Runs the two boxes over the character selection: one asks for a password and starts play, the
 * other confirms a deletion and sends the request. Both take the chosen character from the
 * selection gump when OK is pressed, not from the name they were opened with, which is just for
 * display. Closing a box by any route runs the shared destructor, which makes the selection
 * visible again, so code that wants it hidden must hide it after deleting the box.
 */
#include "screens/character_boxes.h"

#include "gump/login_box.h"

#include <cstdio>
#include <string>

#include "core/app.h"
#include "core/config.h"
#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "net/login_packets.h"
#include "net/login_sequence.h"
#include "net/network.h"
#include "render/graphic_manager.h"
#include "screens/login_screens.h"
#include "screens/screen_parts.h"

namespace {

constexpr int kTextFont = 2, kTextHue = 902;
constexpr int kEnter = 13, kEscape = 27;

void ShowSelectionAgain() {
  // The selection may be gone already when a box closes, hence the null test.
  if (CLoginGump* s = LoginScreens().characterSelection) s->visible = 1;
}

// A wrapped text drawn into a box's picture with its top left at (x, y).
void DrawBoxText(CGump* box, int x, int y, const char* text) {
  FrameBitmap* b = box->FrameAt(0);
  if (!b) return;
  // The text wraps at the box width less 120, which leaves 60 on either side for text starting at
  // x 60.
  gumpsvc::Get().drawStringWrap(x, y, kTextFont, kTextHue, text, box->width - 120, FrameBitmapTarget(b),
                                {0, 0, b->width, b->height});
}

// A template, so that each opener gets its own box type back instead of a plain CGump.
template <typename Box>
Box* LinkAtFront(Box* box) {
  box->AddGump(nullptr);
  return box;
}

}  // namespace

// The position is what gets saved, while the key picks the hues; the two are separate numbers and
// must not be swapped. A null name is stored as an empty one.
void RememberCharacterChoice(const char* name, int position, int key) {
  CApp& app = CApp::Instance();
  app.name = name ? name : "";
  app.defaultChar = position;
  const std::string slot = std::to_string(position);
  saveConfigDirective(DirectiveId::PlayerName, app.name.c_str());
  saveConfigDirective(DirectiveId::DefaultChar, slot.c_str());
  saveBaseConfigDirective(DirectiveId::PlayerName, app.name.c_str());
  saveBaseConfigDirective(DirectiveId::DefaultChar, slot.c_str());
  TakeCharacterHues(key);
}

// ---- "Play as"

// ---- What both boxes share

CCharacterBox::CCharacterBox(int x_, int y_, const char* name, int art) : CGump(x_, y_, nullptr, nullptr, 1, 0, 0) {
  debugName = name;
  artId = art;
}

CCharacterBox::~CCharacterBox() { ShowSelectionAgain(); }

void CCharacterBox::HandleLButtonDown(int px, int py) {
  // Raised with the keyboard focus kept, so Enter and Escape still reach the box.
  BringToFront(true);
  dragging = 1;
  pressX = px;
  pressY = py;
}
void CCharacterBox::HandleLButtonUp(int, int) {
  dragging = 0;
  MouseManager::SetCapture(nullptr);
}
void CCharacterBox::HandleMouseDrag(int px, int py) { DragMove(this, dragging, px, py); }
void CCharacterBox::HandleRButtonUp(int, int) { DeleteOnRButtonUp(this); }
// The box is gone after this call, so callers must not touch its members afterwards.
void CCharacterBox::HandleCancel() { delete this; }

// ---- "Play as"

CPlayCharGump::CPlayCharGump(const char* characterName) : CCharacterBox(121, 102, "PlayChar gump", kArt) {
  CopyLoginText(name, characterName);
  gumpsvc::Get().gumpSize(kArt, width, height);
  // Rounds the width up to a multiple of 8: 350 gives 352.
  stride = (width + 7) & ~7;
  // The picture has to exist before DrawBoxText, which draws nothing without one.
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  gumpsvc::Get().drawGump(SpanCopy, kArt, {0, 0, width, height}, 0, 0, FrameBitmapTarget(b));
  DrawBoxText(this, 60, 125, "Password");
  char question[96];
  std::snprintf(question, sizeof question, "Play as %s?", name);
  DrawBoxText(this, 60, 50, question);

  passwordField = new CInputControlGump(60, 130, this, 1141, 0, 0, 30, 1, kTextHue, true, false, 0);
  passwordField->hoverArt = 1142;
  passwordField->activeArt = 1143;
  passwordField->leftMargin = 12;
  passwordField->topMargin = 5;
  passwordField->masked = 1;
  passwordField->active = 1;
  passwordField->AddGump(this);
  AddPushButton(this, 117, 190, 1147, 1149, 1148, &OnPlayCharOk);
  AddPushButton(this, 204, 190, 1144, 1146, 1145, &CloseOwnerCallback);
  CGumpManager::SetFocus(passwordField);
  passwordField->Redraw();
}

int CPlayCharGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }
void CPlayCharGump::HandleAccept() { OnPlayCharOk(this); }

CPlayCharGump* OpenPlayCharBox(const char* characterName) { return LinkAtFront(new CPlayCharGump(characterName)); }

void OnPlayCharOk(CGump* owner) {
  auto* box = static_cast<CPlayCharGump*>(owner);
  CLoginGump* selection = LoginScreens().characterSelection;
  if (!selection || !selection->SelectedName()[0]) {
    box->visible = 0;
    ShowLoginMessageBox("No character to login with.", box, false);
    return;
  }
  LoginInfo& info = TheLoginInfo();
  const int key = selection->SelectedKey();
  // Name, password and key are copied out first, because the password field does not outlive the
  // box deleted below.
  CopyLoginText(info.characterName, selection->SelectedName());
  CopyLoginText(info.characterPassword, box->passwordField->Text());
  info.slot = key;
  RememberCharacterChoice(info.characterName, selection->selected, key);
  delete box;
  PlayCharacter(info.characterName, info.characterPassword, static_cast<uint32_t>(key));
}

// ---- "Permanently delete"

CDeleteCharGump::CDeleteCharGump(const char* characterName) : CCharacterBox(0, 0, "DeleteChar gump", kArt) {
  int32_t W = 0, H = 0;
  gumpsvc::Get().gumpSize(kArt, W, H);
  // The size grows with the frame art: a piece 16 wide gives a box 300 wide.
  width = 2 * W + 268;
  height = 2 * H + 124;
  stride = (width + 7) & ~7;
  x = restoreX = minimisedX = GetScreenHalfWidth() - width / 2;
  y = restoreY = minimisedY = GetScreenHalfHeight() - height / 2;
  DrawFrameBitmap(kArt, SetFrameBitmap(0, width, height), false);
  char question[96];
  char shown[31];
  CopyLoginText(shown, characterName);
  std::snprintf(question, sizeof question, "Permanently delete %s?", shown);
  DrawBoxText(this, 60, 50, question);

  int32_t BW = 0, BH = 0;
  gumpsvc::Get().gumpSize(1150, BW, BH);
  // The row is four button widths, centred: OK, a gap of two, Cancel. With a width of 300 and
  // buttons of 60, OK starts at 30 and Cancel at 210.
  const int okX = (width - 4 * BW) / 2, buttonY = height - 2 * BH;
  AddPushButton(this, okX, buttonY, 1153, 1154, 1155, &OnDeleteCharOk);
  AddPushButton(this, okX + 3 * BW, buttonY, 1150, 1151, 1152, &CloseOwnerCallback);
  // There is no input field here, so the box takes the focus itself to get Enter and Escape
  // through HandleKey.
  CGumpManager::SetFocus(this);
}

CDeleteCharGump::~CDeleteCharGump() {
  // Keeps the manager from holding a focus pointer to a deleted box.
  if (CGumpManager::Focus() == this) CGumpManager::Focus() = nullptr;
}

void CDeleteCharGump::HandleKey(int key) {
  // Accepting deletes the box; the second test reads just the parameter, so it touches no member.
  if (key == kEnter) HandleAccept();
  if (key == kEscape) HandleCancel();
}
void CDeleteCharGump::HandleAccept() { OnDeleteCharOk(this); }

CDeleteCharGump* OpenDeleteCharBox(const char* characterName) { return LinkAtFront(new CDeleteCharGump(characterName)); }

void OnDeleteCharOk(CGump* box) {
  CLoginGump* selection = LoginScreens().characterSelection;
  if (!selection || !selection->SelectedName()[0]) {
    ShowLoginMessageBox("No character to delete.", nullptr, false);
    delete box;
    return;
  }
  const int key = selection->SelectedKey();
  CloseLoginBox();
  delete box;
  ShowBusyBoxWithoutButton("Deleting character... ");
  // The character's stored password, zero-padded; an empty one goes out as 30 zero bytes.
  const LoginInfo& info = TheLoginInfo();
  // A key outside the character table sends an empty password instead of reading past the array.
  const char* password = key >= 0 && key < kCharacterTableSlots ? info.characters[key].password : "";
  PacketBuffer p;
  BuildDeleteCharacter(p, password, static_cast<uint32_t>(key), GetLocalAddress());
  SendPacket(p);
  // Must follow the delete above, whose destructor made the selection visible.
  selection->visible = 0;
}
