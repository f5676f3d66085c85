/*
 * Shows a mobile's hit points, mana, stamina and other figures in a bar with a full and a small
 * form. New figures are copied into each bar's record, redraw is set, and Refresh paints three
 * frames: the full art, the small art and an overlay used by both forms. Draw then only blits the
 * current form's frame, the overlay and the children that belong to that form. A shared table
 * tracks the open bars, and the constructor and destructor keep it in step. A bar can outlive its
 * mobile, since it keeps the serial and takes the mobile back by it.
 */
#include "windows/status_gump.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/character_names.h"
#include "core/ks_report.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "net/extended_senders.h"
#include "net/network.h"
#include "net/world_packets.h"
#include "scene/figure_rules.h"
#include "windows/criminal_confirm.h"
#include "windows/target_gump.h"
#include "windows/targeting_state.h"
#include "windows/text_manager.h"
#include "windows/world_requests.h"
#include "world/mobile.h"
#include "world/party.h"
#include "world/player_object.h"

namespace {

// The slots below kPartySlots are for party members and the rest for other mobiles. A bar that got
// no slot is found only through the list of all bars, so searches go through that list.
struct Table {
  CStatusGump* slot[CStatusGump::kSlots] = {};
  int count = 0;
  std::vector<CStatusGump*> all;  // every status bar, table slot or none
  CStatusGump* draggedOut = nullptr;
};
Table& T() {
  static Table t;
  return t;
}

constexpr char kReuseMessage[] =
    "You have too many non-party status bars open, reusing old status bar for new one.";
constexpr uint16_t kTextHue = 902;
constexpr int kPartySpellButton = 0, kPartyHealButton = 1;

int RoundUp8(int v) { return (v + 7) & ~7; }

FrameBitmap* Fresh(CGump* g, int i, int w, int h) { return g->SetFrameBitmap(i, std::max(w, 1), std::max(h, 1)); }

// The hue is set just before the draw because the span function gets no hue of its own. A hue of 0
// or less copies the art's own colours.
void DrawArt(FrameBitmap* b, int art, int x, int y, int hue, const ScreenRect& clip) {
  if (!b) return;
  SpanFunc span = SpanCopyTransparent;
  if (hue > 0) {
    gumpsvc::SetSpanHue(hue);
    span = SpanHueTransparent;
  }
  gumpsvc::Get().drawGump(span, art, clip, x, y, FrameBitmapTarget(b));
}

ScreenRect Whole(const FrameBitmap* b) { return b ? ScreenRect{0, 0, b->width, b->height} : ScreenRect{}; }

int Baseline(int font) {
  int32_t w = 0, h = 0, baseline = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &baseline);
  return baseline;
}

// The row is the top of the line, and the font's baseline is added to it for drawString. A width
// of 0 clips to the frame alone.
void Text(FrameBitmap* b, int x, int row, int font, int hue, const char* text, int width = 0) {
  if (!b) return;
  ScreenRect clip = Whole(b);
  if (width > 0) clip.right = std::min(clip.right, x + width);
  gumpsvc::Get().drawString(x, row + Baseline(font), font, hue, text, FrameBitmapTarget(b), clip);
}

void Clear(FrameBitmap* b) {
  if (b) std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
}

void MinimiseBarCallback(CGump* owner);

// Gives the slot for a new bar, or -1 for none: the player outside a party, or a party member when
// the party slots are full. Other mobiles get the first free slot after the party's.
int TakeSlot(const CMobile* m) {
  Table& t = T();
  const bool party = m && IsPartyMember(Party(), m->serial);
  if (m && m->IsPlayer() && !party) return -1;
  if (party) {
    for (int i = 0; i < CStatusGump::kPartySlots; ++i)
      if (!t.slot[i]) return i;
    return -1;
  }
  for (int i = CStatusGump::kPartySlots; i < CStatusGump::kSlots; ++i)
    if (!t.slot[i]) return i;
  // With no slot free, the bar in the last one is closed. Its destructor empties the slot and
  // takes it off the list before the new bar is entered.
  delete t.slot[CStatusGump::kSlots - 1];
  ShowSystemMessage(0, 3, kReuseMessage);
  return CStatusGump::kSlots - 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction and closing

CStatusGump::CStatusGump(CMobile* m, bool small) : CGump() {
  debugName = "status gump";
  mobile_ = m;
  // The serial is kept beside the pointer because ForgetObject clears the pointer, and Reattach
  // needs the serial to know the mobile again.
  serial_ = m ? m->serial : 0;
  object = m;
  if (m) ObjectWindows::Watch(m, this);
  Table& t = T();
  slot = TakeSlot(m);
  if (slot >= 0) t.slot[slot] = this;
  ++t.count;
  t.all.push_back(this);

  int32_t fw = 0, fh = 0, sw = 0, sh = 0;
  gumpsvc::Get().gumpSize(kFullArt, fw, fh);
  gumpsvc::Get().gumpSize(m && m->IsPlayer() ? kPlayerSmallArt : kMobileSmallArt, sw, sh);
  width = stride = RoundUp8(fw);
  height = fh;
  minimisedWidth = sw;
  minimisedHeight = sh;

  int mx = 0, my = 0;
  MouseManager::GetMousePos(mx, my);
  const ClientSize client = GumpScreenSize();
  const int w = small ? minimisedWidth : width, h = small ? minimisedHeight : height;
  // Centres the bar on the mouse, then pulls it back inside the screen. With a client 800 wide, a
  // bar 200 wide and the mouse at 790, x is 690, which passes the edge and becomes 598. A bar
  // wider than the screen starts at 0.
  x = std::max(0, mx - w / 2);
  y = std::max(0, my - h / 2);
  if (x + w >= client.width - 1) x = std::max(0, client.width - 2 - w);
  if (y + h >= client.height - 1) y = std::max(0, client.height - 2 - h);
  minimised = small ? 1 : 0;
  restoreX = minimisedX = x;
  restoreY = minimisedY = y;

  // Frame 0 is the full form and frame 1 the small one. Frame 2 is the overlay, as large as the
  // larger of each dimension so that it covers either form. The frames must exist before
  // AddPartyButtons, which may paint.
  frameCount = 3;
  frames = new GumpFrame[3]();
  Fresh(this, 0, width, height);
  Fresh(this, 1, minimisedWidth, minimisedHeight);
  Fresh(this, 2, std::max(width, minimisedWidth), std::max(height, minimisedHeight));

  if (IsPartyBar()) AddPartyButtons();
  Refresh();
  if (!small) {
    auto* b = new CButtonGump(CButtonGump::Rect{240, 112, 263, 136}, this, CButtonGump::kPush, 0, &MinimiseBarCallback);
    b->shownWhenMinimised = 0;
    b->AddGump(this);
  }
}

CStatusGump::~CStatusGump() {
  Table& t = T();
  // The server is told to stop only when no target window and no other bar still shows this
  // serial. This bar is still in the list here, so the search skips it.
  if (serial_ && !IsTargetGumpShown(serial_)) {
    bool another = false;
    for (CStatusGump* g : t.all)
      if (g != this && g->serial_ == serial_) another = true;
    if (!another) SendCloseStatus(serial_);
  }
  if (slot >= 0 && slot < kSlots && t.slot[slot] == this) t.slot[slot] = nullptr;
  --t.count;
  // Unlinks the bar from its group and docked neighbours while its own links can still be read.
  LeaveGroup();
  // A bar being dragged may have snapped to this one. Dropping that link keeps it from docking to
  // a closed bar on release.
  for (CStatusGump* g : t.all)
    if (g->snapPartner == this) {
      g->snapPartner = nullptr;
      g->snapSide = 0;
    }
  std::erase(t.all, this);
  if (t.draggedOut == this) t.draggedOut = nullptr;
  if (CPlayerMobile* p = ThePlayer(); p && p->hoverGump == this) {
    p->hoverGump = nullptr;
    p->hoverSerial = 0;
  }
}

bool CStatusGump::IsPartyBar() const { return serial_ && IsPartyMember(Party(), serial_); }

void CStatusGump::ForgetObject(const CObj* obj) {
  if (obj != static_cast<const CObj*>(mobile_)) return;
  mobile_ = nullptr;
  object = nullptr;
}

// Takes back a mobile only if it has the bar's serial. It marks the bar for painting but does not
// paint: the caller's Refresh does that.
void CStatusGump::Reattach(CMobile* m) {
  if (mobile_ == m || !m || m->serial != serial_) return;
  mobile_ = m;
  object = m;
  ObjectWindows::Watch(m, this);
  redraw = 1;
}

void CStatusGump::AddPartyButtons() {
  if (!IsPartyBar()) return;
  // A child button with reportFlag set means the pair is already there, so a repeated call adds
  // nothing.
  for (CGump* c = firstChild; c; c = c->next)
    if (c->IsButtonGump() && static_cast<CButtonGump*>(c)->reportFlag) return;  // already there
  const struct {
    int id, x, y, art;
  } kButtons[] = {{kPartySpellButton, 16, 20, 2360}, {kPartyHealButton, 16, 33, 2361}};
  for (const auto& k : kButtons) {
    auto* b = new CButtonGump(k.x, k.y, this, CButtonGump::kPush, 0, &CallHandleButtonPress, k.art, 2362);
    b->buttonId = k.id;
    b->reportFlag = 1;
    b->shownWhenMinimised = 1;
    b->AddGump(this);
  }
  redraw = 1;
  Refresh();
}

void CStatusGump::HandleButtonPress(int id) {
  if (id == kPartySpellButton) {
    SendWindowTextCommand(0x56, "29");
  } else if (id == kPartyHealButton) {
    SendWindowTextCommand(0x56, "11");
    // Arms the bar so that a later Refresh which finds the target cursor up answers it with this
    // bar's mobile.
    targetPending = 1;
  }
}

void CStatusGump::Minimise(bool small) {
  if (small == (minimised != 0)) return;
  if (small)
    Minimize();
  else
    Restore();
  // Both forms paint into the same overlay, so the old form's text and bars must go before the new
  // form is shown.
  Clear(FrameAt(2));
  redraw = 1;
  Refresh();
}

namespace {
void MinimiseBarCallback(CGump* owner) {
  if (owner && owner->IsStatusGump()) static_cast<CStatusGump*>(owner)->Minimise(true);
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Painting

int BarFillWidth(int fullWidth, uint32_t current, uint32_t maximum) {
  // Gives the last filled column, one less than the scaled width: for a width of 100, 50 of 100
  // gives 49 and 100 of 100 gives 99. A current value of 0 would give -1 and is raised to 0. A
  // zero maximum, or a current value above the maximum, counts as full.
  int64_t w = fullWidth - 1;
  if (maximum != 0 && current <= maximum) w = static_cast<int64_t>(fullWidth) * current / maximum - 1;
  return static_cast<int>(std::max<int64_t>(w, 0));
}

void CStatusGump::Refresh() {
  if (!mobile_) return;
  // This comes before the redraw test so that a waiting target is answered even when nothing needs
  // painting. The flag is cleared first, so one press picks one target.
  if (targetPending && TargetCursorUp()) {
    targetPending = 0;
    PickTarget(mobile_);
  }
  if (!redraw) return;
  redraw = 0;
  const bool party = IsPartyBar();
  FrameBitmap* full = FrameAt(0);
  Clear(full);
  DrawArt(full, kFullArt, 0, 0, 0, Whole(full));
  // A party bar gets no small art here, and HitTest therefore takes its whole small rectangle
  // instead of looking at pixels.
  if (!party) {
    FrameBitmap* small = FrameAt(1);
    Clear(small);
    if (mobile_->IsPlayer()) {
      DrawArt(small, mobile_->warMode ? kPlayerWarSmallArt : kPlayerSmallArt, 0, 0, 0, Whole(small));
    } else {
      // Only the last two digits count, so 103 is treated as 3. Values 3 and 4 keep the art's own
      // colours.
      const int n = mobile_->notoriety % 100;
      DrawArt(small, kMobileSmallArt, 0, 0, n == 3 || n == 4 ? 0 : GetNotorietyHue(mobile_), Whole(small));
    }
  }
  FrameBitmap* overlay = FrameAt(2);
  Clear(overlay);
  // Without a name the overlay stays blank. A rename also empties the name, so the open field lets
  // the bars go on being painted.
  if (record.name[0] == 0 && !renameField) return;
  if (minimised) {
    PaintBars(overlay);
    PaintSmallName(overlay);
  } else {
    PaintFullTexts(overlay);
  }
}

// A party member and the player get three bars, another mobile only its hit points. Flag 0x04 wins
// over 0x08 when both are set; a party bar shows them by hue, the others by a different fill art.
// The mobile must be set, which Refresh has checked.
void CStatusGump::PaintBars(FrameBitmap* overlay) {
  const bool party = IsPartyBar();
  const uint8_t flags = mobile_->statusFlags;
  struct Bar {
    int y;
    uint16_t current, maximum;
    int fillArt;
    int hue;
  };
  Bar bars[3];
  int n = 0;
  if (party) {
    bars[n++] = {20, record.hitPoints, record.maxHitPoints, kPartyFillArt, flags & 0x04 ? 368 : flags & 0x08 ? 53 : 0};
    bars[n++] = {33, record.mana, record.maxMana, kPartyFillArt, 1153};
    bars[n++] = {46, record.stamina, record.maxStamina, kPartyFillArt, 16};
  } else {
    const int hitsFill = flags & 0x04 ? kPoisonedFillArt : flags & 0x08 ? kFlag8FillArt : kFillArt;
    if (mobile_->IsPlayer()) {
      bars[n++] = {12, record.hitPoints, record.maxHitPoints, hitsFill, 0};
      bars[n++] = {25, record.mana, record.maxMana, kFillArt, 0};
      bars[n++] = {38, record.stamina, record.maxStamina, kFillArt, 0};
    } else {
      bars[n++] = {38, record.hitPoints, record.maxHitPoints, hitsFill, 0};
    }
  }
  const int barArt = party ? kPartyBarArt : kBarArt;
  for (int i = 0; i < n; ++i) {
    const Bar& b = bars[i];
    DrawArt(overlay, barArt, 34, b.y, 0, Whole(overlay));
    const int fill = BarFillWidth(kBarWidth, b.current, b.maximum);
    int32_t fw = 0, fh = 0;
    gumpsvc::Get().gumpSize(b.fillArt, fw, fh);
    // The fill art is drawn from the same corner at full size and cut off by the clip. A fill of
    // 49 shows columns 34 to 82, and a fill of 0 shows nothing.
    DrawArt(overlay, b.fillArt, 34, b.y, b.hue, ScreenRect{34, b.y, 34 + fill, b.y + fh});
  }
}

// The player's own bar outside a party gets no name in the small form.
void CStatusGump::PaintSmallName(FrameBitmap* overlay) {
  if (IsPartyBar()) {
    const char* name = mobile_->IsPlayer() ? "[* SELF *]" : record.name;
    Text(overlay, 16, 4, 3, GetNotorietyHue(mobile_), name);
  } else if (!mobile_->IsPlayer()) {
    Text(overlay, 16, 14, 1, kTextHue, record.name);
  }
}

void CStatusGump::PaintFullTexts(FrameBitmap* overlay) {
  // The longest pair, 65535/65535, takes 11 characters and fits with room to spare.
  char s[32];
  Text(overlay, 86, 43, 1, kTextHue, record.name, 260);
  Text(overlay, 86, 98, 1, kTextHue, record.female ? "F" : "M");
  const uint16_t stats[3] = {record.strength, record.dexterity, record.intelligence};
  const uint16_t pairs[3][2] = {{record.hitPoints, record.maxHitPoints},
                                {record.mana, record.maxMana},
                                {record.stamina, record.maxStamina}};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(s, sizeof s, "%u", stats[i]);
    Text(overlay, 86, 62 + 12 * i, 1, kTextHue, s);
    std::snprintf(s, sizeof s, "%u/%u", pairs[i][0], pairs[i][1]);
    Text(overlay, 173, 62 + 12 * i, 1, kTextHue, s);
  }
  std::snprintf(s, sizeof s, "%u", record.gold);
  Text(overlay, 173, 98, 1, kTextHue, s);
  std::snprintf(s, sizeof s, "%u", record.armour);
  Text(overlay, 86, 110, 1, kTextHue, s);
  std::snprintf(s, sizeof s, "%u", record.weight);
  Text(overlay, 173, 110, 1, kTextHue, s);
}

void CStatusGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  const int w = minimised ? minimisedWidth : width, h = minimised ? minimisedHeight : height;
  BlitFrameBitmap(FrameAt(minimised ? 1 : 0), sx, sy, w, h, dirty, SpanCopyTransparent);
  BlitFrameBitmap(FrameAt(2), sx, sy, w, h, dirty, SpanCopyTransparent);
  // Children are drawn from last to first, so the first child ends up on top.
  for (CGump* c = lastChild; c; c = c->prev)
    if (ChildShown(c)) c->Draw(dirty);
}

// A button belongs to the one form its flag names. Any other child, such as the rename field,
// shows only in the small form.
bool CStatusGump::ChildShown(const CGump* c) const {
  return c->IsButtonGump() ? c->shownWhenMinimised == minimised : minimised != 0;
}

// The record, the hues and the fills are painted into the frames by Refresh; Draw shows the
// form's frame and the overlay, and the children of the form shown.
bool CStatusGump::AddDrawStamp(DrawStamp& stamp) {
  // A derived class could draw something else, so its stamp is refused. What is added below must
  // follow what Draw uses, or a change on screen would leave the stamp the same.
  if (!IsExactly<CStatusGump>(*this)) return false;
  stamp.Add(static_cast<uint64_t>(visible));
  if (!visible) return true;
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  const int w = minimised ? minimisedWidth : width, h = minimised ? minimisedHeight : height;
  // Packs two coordinates into one value. The cast to 32 bits keeps a negative y from spreading
  // into the upper half: x 1 and y -1 give 0x00000001FFFFFFFF.
  stamp.Add((uint64_t(uint32_t(sx)) << 32) | uint32_t(sy));
  stamp.Add((uint64_t(uint32_t(w)) << 32) | uint32_t(h));
  stamp.Add(static_cast<uint64_t>(minimised));
  stamp.AddBitmap(FrameAt(minimised ? 1 : 0));
  stamp.AddBitmap(FrameAt(2));
  for (CGump* c = lastChild; c; c = c->prev) {
    if (!VALIDATE_PTR(c)) return false;
    const bool shown = ChildShown(c);
    // Hidden children are stamped too, as a 0, so showing or hiding one changes the stamp.
    stamp.Add(static_cast<uint64_t>(shown));
    if (shown && !c->AddDrawStamp(stamp)) return false;
  }
  return true;
}

// A bar whose mobile has gone is not hit: it waits for the mobile to come back (or a close-all).
int CStatusGump::HitTest(int px, int py) {
  if (px < 0 || py < 0 || !mobile_) return 0;
  const int w = minimised ? minimisedWidth : width, h = minimised ? minimisedHeight : height;
  if (px >= w || py >= h) return 0;
  if (minimised && IsPartyBar()) return 1;
  // A pixel of 0 is transparent, so a point counts if either the form's art or the overlay has
  // something there.
  return FramePixel(FrameAt(minimised ? 1 : 0), px, py) != 0 || FramePixel(FrameAt(2), px, py) != 0;
}

// ---------------------------------------------------------------------------------------------
// Renaming

void CStatusGump::BeginRename() {
  if (renameField) return;
  renameField = new CInputControlGump(13, 12, this, CInputControlGump::Size{minimisedWidth - 32, 16}, 0,
                                      kNameFieldLimit, 1, kTextHue, true, false, false);
  renameField->SetText(record.name);
  renameField->AddGump(this);
  // The field has taken its copy of the name by now. Emptying the record's name keeps
  // PaintSmallName from drawing it underneath the field.
  record.name[0] = 0;
  redraw = 1;
  Refresh();
}

void CStatusGump::HandleAccept() {
  if (!renameField) return;
  const char* name = renameField->Text();
  // A nonzero result means the name is refused; the field stays open with its text so that it can
  // be corrected.
  if (CheckCharacterName(name)) {
    CGumpManager::ShowMessageBox("Unacceptable name.", nullptr, false, false);
    return;
  }
  PacketBuffer p;
  // The name points at the field's own text, so the packet is built before the focus is released.
  // The record is not changed here.
  BuildRenameMobile(p, serial_, name);
  SendPacket(p);
  CGumpManager::ReleaseFocus();
}

// ---------------------------------------------------------------------------------------------
// The table and the status packets

CStatusGump* StatusBarInSlot(int slot) { return slot >= 0 && slot < CStatusGump::kSlots ? T().slot[slot] : nullptr; }
int StatusBarCount() { return T().count; }
// Returns a reference, so callers set and clear the dragged bar through it.
CStatusGump*& DraggedOutStatusBar() { return T().draggedOut; }

CStatusGump* FindStatusBar(const CMobile* m) {
  if (!m) return nullptr;
  for (CStatusGump* g : T().all)
    if (g->Mobile() == m) return g;
  return nullptr;
}

namespace {
// Every bar of the mobile (bars that lost it meanwhile take it back by its serial).
template <class F>
void ForEachBarOf(CMobile* m, F f) {
  if (!m) return;
  // The list is copied because closing a bar changes the original. The copy may then hold bars
  // already deleted, so each is looked up in the registry before it is touched.
  const std::vector<CStatusGump*> bars = T().all;  // a repaint may close a bar
  for (CStatusGump* g : bars) {
    if (!PointerRegistry::Instance().Contains(g)) continue;
    // A bar that lost its mobile is reattached first, so the test below accepts it and it gets the
    // update too.
    if (!g->Mobile() && g->Serial() == m->serial) g->Reattach(m);
    if (g->Mobile() == m) f(*g);
  }
}
}  // namespace

void StatusBarsTakeRecord(CMobile* m, const StatusRecord& r, bool rename) {
  ForEachBarOf(m, [&](CStatusGump& g) {
    g.record = r;
    // Ends the name by force, since it is later read as a C string.
    g.record.name[sizeof g.record.name - 1] = 0;
    g.redraw = 1;
    g.Refresh();
    // The rename comes last because the field is filled from the record just stored.
    if (rename) g.BeginRename();
  });
}

// Only the groups marked as present are copied; the others keep their last values.
void StatusBarsTakeValues(CMobile* m, const StatusValues& v) {
  ForEachBarOf(m, [&](CStatusGump& g) {
    if (v.hasHits) {
      g.record.hitPoints = v.hitPoints;
      g.record.maxHitPoints = v.maxHitPoints;
    }
    if (v.hasMana) {
      g.record.mana = v.mana;
      g.record.maxMana = v.maxMana;
    }
    if (v.hasStamina) {
      g.record.stamina = v.stamina;
      g.record.maxStamina = v.maxStamina;
    }
    g.redraw = 1;
    g.Refresh();
  });
}

void RefreshStatusBarsOf(CMobile* m) {
  ForEachBarOf(m, [](CStatusGump& g) {
    g.redraw = 1;
    g.Refresh();
  });
}

// Each destructor takes its bar off the list, which is what ends the loop. The table is replaced
// only after that, as the destructors still use it.
void status_bars::ResetForTests() {
  Table& t = T();
  while (!t.all.empty()) delete t.all.back();
  t = Table{};
}
