/*
 * Shows the shared party table as a window and turns button presses into party requests or a
 * prepared speech line. The still parts are painted into frame 0 and the loot label into frame 1,
 * and Draw repaints a frame only when what it shows has changed. Button ids carry the slot number,
 * so one handler serves all the rows. Leadership decides which buttons and labels exist, and
 * PartyLeadershipChanged adjusts an open window.
 */
#include "social/party_gump.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/system_message.h"
#include "core/view_state.h"
#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_services.h"
#include "gump/thumb_gump.h"
#include "net/extended_senders.h"
#include "social/party_windows.h"
#include "windows/input_window.h"
#include "windows/item_actions.h"
#include "world/party.h"
#include "world/mobile.h"
#include "world/player_object.h"

namespace {

// Slot n has its row at 50 + 25 * n, so the ten rows start at 50 and the last at 275.
constexpr int kRowY = 50, kRowStep = 25;
constexpr int kPlateArt = 1141;
constexpr int kTextFont = 2, kHeadFont = 1, kTextHue = 902;
constexpr int kLabelArt = 4008;

PartyGump* g_party = nullptr;

uint32_t PlayerSerial() {
  const CPlayerMobile* p = ThePlayer();
  return p ? p->serial : 0;
}

// The zero check comes first because serial 0 also marks an empty slot, and a missing player must
// not be looked up as a member.
bool PlayerInParty() { return PlayerSerial() != 0 && IsPartyMember(Party(), PlayerSerial()); }

void Say(const char* text) { ShowSystemMessage(0, 3, text); }

int ArtWidth(int art) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  return w;
}

void DrawText(FrameBitmap* b, int x, int y, int font, const std::string& text) {
  gumpsvc::Services& s = gumpsvc::Get();
  int32_t w = 0, h = 0, baseline = 0;
  // Empty text is measured as a blank. The y passed in is the top of the text, and the baseline is
  // added because drawing starts from there.
  s.calcInfo(font, text.empty() ? " " : text.c_str(), &w, &h, &baseline);
  s.drawString(x, y + baseline, font, kTextHue, text.c_str(), FrameBitmapTarget(b), ScreenRect{0, 0, b->width, b->height});
}

int TextWidth(int font, const std::string& text) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().calcInfo(font, text.c_str(), &w, &h, nullptr);
  return w;
}

// The speech line in party mode, holding the text.
void PreparePartyLine(const std::u16string& text) {
  // Only fills the speech line and switches its mode; nothing is sent from here. Without an input
  // window the call has no effect.
  if (!g_InputWindow) return;
  g_InputWindow->SetText(text);
  g_InputWindow->SetSpeechMode(CInputWindow::kParty);
  g_InputWindow->Redraw();
}

}  // namespace

PartyGump*& ThePartyGump() { return g_party; }

PartyGump::PartyGump() : CGump(0, 0, nullptr, nullptr, 2, 1, 1) {
  debugName = "PartyGump";
  width = ArtWidth(203) + ArtWidth(202) + 455;
  height = kFrameHeight;
  stride = kFrameWidth;
  x = (GetScreenWidth() - width) / 2;
  y = (GetScreenHeight() - height) / 2;
  // Both frames have the same size, so Draw can lay one over the other at the same position.
  SetFrameBitmap(0, kFrameWidth, kFrameHeight);
  SetFrameBitmap(1, kFrameWidth, kFrameHeight);
  g_party = this;
  // Kept so that OK can tell whether the setting differs from the one the window opened with.
  lootAtOpen = Party().canLoot;

  // The id carries the slot: the third row (n = 2) gets id 12 at y 100.
  for (int n = 0; n < 10; ++n) AddButton(kTellFirst + n, 35, kRowY + kRowStep * n, 4029, 4031, 4030);
  AddButton(kMessageParty, 70, 310, 4029, 4031, 4030);
  lootToggle = new CToggleControlGump(70, 335, this, 4002, 4009, kTextFont, kTextHue, "", Party().canLoot, 4002, 4009);
  lootToggle->AddGump(this);
  AddButton(kLeave, 70, 360, 4014, 4016, 4015);
  const int ok = ArtWidth(249);
  AddButton(kOk, (kFrameWidth - ok) / 2 - ok, 430, 249, 248, 247);
  AddButton(kClose, 425 - 3 * ArtWidth(243), 430, 243, 241, 0);
  if (Party().isLeader) {
    AddKickButtons();
    AddLeaderButton();
  }
  Repaint();
}

PartyGump::~PartyGump() {
  if (g_party == this) g_party = nullptr;
}

// Creates a push button as a child of this window. HandleButtonPress tells the buttons apart by
// the id given here.
CButtonGump* PartyGump::AddButton(int id, int bx, int by, int up, int down, int hover) {
  auto* b = new CButtonGump(bx, by, this, CButtonGump::kPush, 0, &CallHandleButtonPress, up, down);
  b->hoverArt = hover;
  b->buttonId = id;
  b->reportFlag = 1;
  b->AddGump(this);
  return b;
}

void PartyGump::AddKickButtons() {
  for (int n = 0; n < 10; ++n) {
    // Existing buttons are kept, so a second call while the player already leads adds no
    // duplicates.
    if (kickButtons[n]) continue;
    kickButtons[n] = AddButton(kKickFirst + n, 80, kRowY + kRowStep * n, 4017, 4019, 4018);
    kickButtons[n]->tooltipId = -1;
  }
  Repaint();
}

void PartyGump::RemoveKickButtons() {
  for (CButtonGump*& b : kickButtons) {
    delete b;
    // Cleared so that AddKickButtons can create the button again. Deleting one that is already
    // null does nothing.
    b = nullptr;
  }
  Repaint();
}

void PartyGump::AddLeaderButton() {
  if (addButton) return;
  addButton = AddButton(kAddMember, 70, 385, 4008, 4010, 4009);
  addButton->tooltipId = -1;
  Repaint();
}

void PartyGump::RemoveLeaderButton() {
  delete addButton;
  // Must be null again, or AddLeaderButton would take the deleted button for a live one.
  addButton = nullptr;
  Repaint();
}

// Frame 0: the background, a plate per slot with "[n] name", the column heads and the labels.
void PartyGump::Repaint() {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  // Starts from pixel 0, which HitTest counts as outside the window, so parts the background
  // leaves unpainted do not catch the mouse.
  for (int i = 0; i < b->width * b->height; ++i) b->pixels[i] = 0;
  DrawFrameRect(0, 0, kFrameWidth, kFrameHeight, kFrameArt, b, false);
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  int32_t pw = 0, ph = 0;
  s.gumpSize(kPlateArt, pw, ph);
  const int plateX = (kFrameWidth - pw) / 2 + 45;
  for (int n = 0; n < 10; ++n) {
    const int py = kRowY + kRowStep * n;
    s.drawGump(&SpanCopyTransparent, kPlateArt, all, plateX, py, target);
    char text[48];
    // The name is cut to 30 characters. The longest result, "[10] " with 30 characters and the
    // terminator, takes 36 of the 48 bytes.
    std::snprintf(text, sizeof text, "[%d] %.30s", n + 1, Party().slots[n].name);
    DrawText(b, plateX + (pw - TextWidth(kTextFont, text)) / 2, py + (ph - 18) / 2, kTextFont, text);
  }
  DrawText(b, (kFrameWidth - TextWidth(kTextFont, "Party Manifest")) / 2, 18, kTextFont, "Party Manifest");
  DrawText(b, 40, 30, kHeadFont, "Tell");
  const bool leads = Party().isLeader != 0;
  if (leads) DrawText(b, 80, 30, kHeadFont, "Kick");
  const int labelX = ArtWidth(kLabelArt) + 80;
  DrawText(b, labelX, 307, kTextFont, "Send the party a message");
  // The same button leaves or disbands, and only its label depends on who leads.
  if (leads) {
    DrawText(b, labelX, 360, kTextFont, "Disband the party");
    DrawText(b, labelX, 385, kTextFont, "Add New Member");
  } else {
    DrawText(b, labelX, 360, kTextFont, "Leave the party");
  }
  // Marks the loot label as not painted, so the next Draw paints it again.
  lootShown_ = -1;
  // Remembers what was just painted. Draw compares against this, so it must be taken after each
  // repaint or the frame would be painted again on every draw.
  painted_ = PaintedState();
}

// Frame 1: the loot label, after the toggle's state.
void PartyGump::PaintLootLabel() {
  FrameBitmap* b = FrameAt(1);
  const int state = lootToggle ? lootToggle->state : 0;
  // The label is painted only when the toggle's state differs from the one last shown. A missing
  // toggle counts as 0.
  if (!b || state == lootShown_) return;
  for (int i = 0; i < b->width * b->height; ++i) b->pixels[i] = 0;
  DrawText(b, ArtWidth(kLabelArt) + 80, 334, kTextFont, state ? "Party can loot me" : "Party CANNOT loot me");
  lootShown_ = state;
}

// What frame 0 shows: the slots' names and who leads.
std::string PartyGump::PaintedState() const {
  std::string state(1, Party().isLeader ? 'L' : 'M');
  // strnlen stops at the array's end if a name fills it without a terminator. The line break keeps
  // the slots apart: "ab", "c" and "a", "bc" would otherwise give the same string.
  for (const PartyMemberTable::Slot& s : Party().slots) state.append(s.name, strnlen(s.name, sizeof s.name)).push_back('\n');
  return state;
}

void PartyGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  // Compares with the table on each draw, so a changed name or leader shows up without anyone
  // calling Repaint.
  if (PaintedState() != painted_) Repaint();
  PaintLootLabel();
  const ScreenRect r = ScreenRectOf();
  // Frame 1 goes over frame 0, and the child buttons are drawn over both.
  for (int f = 0; f < 2; ++f)
    if (const FrameBitmap* b = FrameAt(f)) BlitFrameBitmap(b, r.left, r.top, b->width, b->height, dirty, SpanCopyTransparent);
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

int PartyGump::HitTest(int px, int py) { return FramePixel(FrameAt(minimised ? 1 : 0), px, py) != 0; }

void PartyGump::HandleLButtonDown(int px, int py) { StartDragMove(this, dragging_, px, py); }
void PartyGump::HandleLButtonUp(int, int) { dragging_ = 0; }
void PartyGump::HandleMouseDrag(int px, int py) { DragMove(this, dragging_, px, py); }
void PartyGump::HandleRButtonUp(int, int) { DeleteOnRButtonUp(this); }

void PartyGump::HandleButtonPress(int id) {
  PartyMemberTable& t = Party();
  if (id >= kTellFirst && id < kTellFirst + 10) {
    const int n = id - kTellFirst;
    if (!t.slots[n].serial) return Say("There is no one in that party slot.");
    // The line starts with the slot number as the plate shows it: id 12 is index 2 and gives "3 ".
    const std::string number = std::to_string(n + 1) + " ";
    PreparePartyLine(std::u16string(number.begin(), number.end()));
  } else if (id >= kKickFirst && id < kKickFirst + 10) {
    // Copied out of the table because the loop below clears the slot it came from.
    const uint32_t serial = t.slots[id - kKickFirst].serial;
    if (!serial) return Say("There is no one in that party slot.");
    if (!t.isLeader) return Say("You are not the party leader. You shouldn't have this button.");
    SendPartyRemoveMember(serial);
    // The slot is emptied here right after the request, so the plate loses the name without
    // waiting for a new member list.
    for (PartyMemberTable::Slot& s : t.slots)
      if (s.serial == serial) s = PartyMemberTable::Slot{};
    Repaint();
  } else if (id == kAddMember) {
    // No request goes out while a target cursor is already waiting.
    if (!TargetCursorWaits()) SendPartyAddMember(0);
  } else if (id == kMessageParty) {
    if (!PlayerInParty()) return Say("You are not in a party.");
    // A blank takes the place of the slot number that a tell starts with.
    PreparePartyLine(u" ");
  } else if (id == kLeave) {
    if (!PlayerInParty()) return Say("You are not in a party.");
    // Leaving is a request to remove the player's own serial. The table is not changed here, so
    // the names stay until it is updated elsewhere.
    SendPartyRemoveMember(PlayerSerial());
    Repaint();
  } else if (id == kClose) {
    // Closes without copying the toggle into the table, unlike OK.
    delete this;
  } else if (id == kOk) {
    // The choice is stored even outside a party, but sent only to a party and only when it
    // changed. Opened at 0 and set to 1, it sends 1; switched back to 0 before OK, it sends
    // nothing.
    t.canLoot = lootToggle ? lootToggle->state : t.canLoot;
    if (PlayerInParty() && t.canLoot != lootAtOpen) {
      SendPartyCanLoot(t.canLoot);
      lootAtOpen = t.canLoot;
    }
    delete this;
  }
}

// Without an open manifest nothing needs doing, since the constructor reads the leadership itself.
// The buttons follow the argument while the labels follow the table; if the table changes only
// after this call, the next Draw repaints them.
void PartyLeadershipChanged(bool leads) {
  PartyGump* g = ThePartyGump();
  if (!g) return;
  if (leads) {
    g->AddKickButtons();
    g->AddLeaderButton();
  } else {
    g->RemoveKickButtons();
    g->RemoveLeaderButton();
  }
}
