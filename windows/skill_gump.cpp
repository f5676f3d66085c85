/*
 * Shows the player's skills as a scrolling list of groups and skills that can be regrouped, locked
 * and used. SkillListArrived and SkillUpdated fill the window from server data and then call
 * RedrawList, which paints the frame and rebuilds the row buttons. PaintedRows lays out the rows
 * for painting, buttons and hit tests alike, so the three agree. Mouse input runs through
 * clickState, which tells clicks, double clicks and drags apart. Skill rows are named by their
 * position in the sorted order, not by skill number. Groups live in the shared TheSkillGroups()
 * and are saved after a change.
 */
#include "windows/skill_gump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/system_message.h"
#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/shared_callbacks.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "gump/thumb_gump.h"
#include "net/action_packets.h"
#include "windows/item_actions.h"
#include "windows/reading_windows.h"
#include "windows/screen_colour.h"
#include "windows/window_frames.h"
#include "world/last_used.h"
#include "world/obj.h"
#include "world/skill_names.h"

namespace {

constexpr int kWideBackground = 8000, kBackground = 2080, kDefaultWidth = 345, kDefaultHeight = 300;
constexpr int kMinimiseArt = 2093, kResizeArt = 2094, kResizeHoverArt = 2095, kMinimisedArt = 2105;
constexpr int kUpArt = 2084, kDownArt = 2085, kNewGroupArt = 2106, kThumbArt = 2088;
constexpr int kRealOffArt = 210, kRealOnArt = 211;
constexpr int kExpandedArt = 2086, kCollapsedArt = 2087, kLeaderArt = 2101;
constexpr int kUseArt = 2103, kUseHoverArt = 2104;
constexpr int kGroupFont = 6, kSkillFont = 9, kTotalFont = 3;
constexpr int kSkillHue = 648, kTotalHue = 101;
constexpr int kDeleteKey = 0xE02E, kEndKey = 0xE023;
constexpr uint8_t kUseSkillCommand = 0x24;
constexpr int kReportHue = 88;
// A move of 4 pixels on either axis still counts as a click; the fifth starts a drag.
constexpr int kDragSlop = 4;

struct PaintedRow {
  SkillRow row;
  int top;
};

int TextWidth(int font, const std::string& text) {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, text.c_str(), &w, &h, &base);
  return w;
}

int Baseline(int font) {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &base);
  return base;
}

int LineHeight(int font) {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(font, "Aq", &w, &h, &base);
  return h;
}

std::string Tenths(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

std::string SkillNameOf(int skill) {
  const SkillName* n = GetSkillName(skill);
  return n ? n->name : std::string();
}

uint8_t SkillFlags(int skill) {
  const SkillName* n = GetSkillName(skill);
  return n ? n->flag : 0;
}

void FillRect(FrameBitmap* b, int left, int top, int right, int bottom, uint16_t colour) {
  left = std::max(left, 0), top = std::max(top, 0);
  right = std::min<int>(right, b->width), bottom = std::min<int>(bottom, b->height);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) b->pixels[static_cast<std::size_t>(y) * b->width + x] = colour;
}

uint16_t Highlight() { return ScreenColour(static_cast<uint16_t>((169 >> 3) << 10 | (152 >> 3) << 5 | (99 >> 3))); }

CSkillGump* Window(CGump* g) { return dynamic_cast<CSkillGump*>(g); }

// The rows painted from the top row: row k at list top + 2 + 17 k while its text fits above the
// list's bottom.
std::vector<PaintedRow> PaintedRows(const CSkillGump& w) {
  std::vector<PaintedRow> out;
  std::optional<SkillRow> r = w.top;
  // A top row that is no longer listed, say because its group was collapsed, falls back to the
  // first row; RedrawList repairs top itself in the same way.
  if (w.rows.IndexOf(w.top) < 0) r = w.rows.First();
  for (int k = 0; r; r = w.rows.Next(*r), ++k) {
    const int top = w.listTop + 2 + CSkillGump::kRowHeight * k;
    if (top + 15 > w.listBottom - 2) break;
    out.push_back({*r, top});
  }
  return out;
}

// A skill's group as stored, whatever a drag shows.
int StoredGroupOf(const SkillRowModel& rows, int position) {
  const int skill = rows.SkillAt(position);
  if (skill < 0 || skill >= kSkillGroupSkills) return 0;
  const int g = TheSkillGroups().groupOf[skill];
  // -1 is passed on as it stands. Any other number outside the current groups counts as group 0,
  // so the result never points past the last group.
  return g == -1 ? -1 : (g >= 0 && g < TheSkillGroups().count ? g : 0);
}

}  // namespace

CSkillGump*& PlayerSkillGump() {
  static CSkillGump* window = nullptr;
  return window;
}

CSkillGump::CSkillGump(int x_, int y_)
    : CGump(x_, y_, nullptr, nullptr, 2, kDefaultWidth, kDefaultHeight), rows(TheSkillGroups(), {}) {
  debugName = "skill gump";
  LoadSkillNames();
  rows.SetOrder(std::span<const uint8_t>(SkillSortIndex()).first(
      std::min<std::size_t>(SkillSortIndex().size(), static_cast<std::size_t>(SkillCount()))));
  const ArtSize wide = SizeOfArt(kWideBackground);
  if (wide.w > 0) {
    backgroundArt = kWideBackground;
    width = stride = wide.w;
  } else {
    backgroundArt = kBackground;
    width = stride = kDefaultWidth;
  }
  height = kDefaultHeight;
  const FrameBitmap* small = FrameFromArt(this, 1, kMinimisedArt);
  minimisedWidth = small->width;
  minimisedHeight = small->height;
  top = rows.First().value_or(SkillRow{true, 0});

  const int H = SizeOfArt(kResizeArt).h, h = height;
  // Has to be set before the RedrawList below, since it decides how many rows are laid out. Resize
  // computes it with the same formula.
  listBottom = h - H - 70;
  auto* minimise = new CButtonGump(137, 0, this, CButtonGump::kPush, 0, &MinimizeOwnerCallback, kMinimiseArt, kMinimiseArt);
  minimise->AddGump(this);
  auto* up = new CButtonGump(294, 56, this, CButtonGump::kAutoRepeat, 0, &OnSkillListScrollUp, kUpArt, kUpArt);
  up->AddGump(this);
  auto* newGroup = new CButtonGump(60, h - 56, this, CButtonGump::kPush, 0, &OnNewSkillGroup, kNewGroupArt, kNewGroupArt);
  newGroup->pixelHitTest = 0;
  newGroup->AddGump(this);
  auto* down = new CButtonGump(294, h - H - 66, this, CButtonGump::kAutoRepeat, 0, &OnSkillListScrollDown, kDownArt,
                               kDownArt);
  down->AddGump(this);
  auto* resize = new CButtonGump(137, h - H - 3, this, CButtonGump::kPush, 0, &OnVerticalResizeButton, kResizeArt, kResizeArt);
  resize->hoverArt = kResizeHoverArt;
  resize->AddGump(this);
  thumb = new CThumbGump(width - 50, 72, true, h - H - 70, this, kThumbArt);
  thumb->SetPosition(0, 1);
  thumb->AddGump(this);
  realToggle = new CToggleControlGump(200, 32, this, kRealOffArt, kRealOnArt, 1, 902, "Show Real", 0, kRealOffArt,
                                      kRealOnArt);
  realToggle->AddGump(this);
  RedrawList();
}

CSkillGump::~CSkillGump() {
  // A rename under way keeps its new name; the field goes with the other children.
  if (editing && groupEditor && IsLiveObject(groupEditor) && selectedGroup >= 0 &&
      selectedGroup < TheSkillGroups().count) {
    const std::string name = groupEditor->Text();
    // Does the storing part of EndGroupEdit without its redraw and without deleting the field. An
    // empty field leaves the old name, and a longer text is cut to 16 characters.
    if (!name.empty()) {
      TheSkillGroups().names[selectedGroup] = name.substr(0, 16);
      SaveSkillGroups();
    }
  }
  if (PlayerSkillGump() == this) PlayerSkillGump() = nullptr;
}

// Fills this window's own copies, which ShownValue, ShownReal and ShownLock read while ownList is
// set; otherwise those take the shared server table. An index outside the server's skills is
// ignored.
void CSkillGump::SetSkill(int skill, uint16_t value, uint16_t realValue, uint8_t lock) {
  if (skill < 0 || skill >= kServerSkillCount) return;
  ownValues[skill] = value;
  ownReal[skill] = realValue;
  ownLocks[skill] = lock;
}

uint16_t CSkillGump::ShownValue(int skill) const {
  if (skill < 0 || skill >= kServerSkillCount) return 0;
  return ownList ? ownValues[skill] : ServerSkills().value[skill];
}
uint16_t CSkillGump::ShownReal(int skill) const {
  if (skill < 0 || skill >= kServerSkillCount) return 0;
  return ownList ? ownReal[skill] : ServerSkills().realValue[skill];
}
uint8_t CSkillGump::ShownLock(int skill) const {
  if (skill < 0 || skill >= kServerSkillCount) return 0;
  return ownList ? ownLocks[skill] : ServerSkills().lock[skill];
}

// ---- painting

void CSkillGump::RedrawList() {
  rows.SetOrder(std::span<const uint8_t>(SkillSortIndex()).first(
      std::min<std::size_t>(SkillSortIndex().size(), static_cast<std::size_t>(SkillCount()))));
  if (rows.IndexOf(top) < 0) top = rows.First().value_or(SkillRow{true, 0});
  FrameBitmap* b = FrameAt(0);
  if (!b || b->width != width || b->height != height) b = SetFrameBitmap(0, width, height);
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  const int H = SizeOfArt(kResizeArt).h, top2093 = SizeOfArt(kMinimiseArt).h, h = height;
  DrawScrollBackground(backgroundArt, 2, b, top2093 - 1, H);
  const ScreenRect all{0, 0, b->width, b->height};
  DrawArtInto(2100, 118, top2093 + 10, b, all);
  DrawArtInto(2102, 30, h - H - 56, b, all);
  DrawArtInto(2091, 30, top2093 + 36, b, all);
  DrawArtInto(2091, 31, h - H - 70, b, all);
  PaintRows(b);
  RebuildRowControls();
  int total = 0;
  for (int s = 0; s < kServerSkillCount; ++s) total += ShownReal(s);
  gumpsvc::Get().drawString(width - 110, h - 42, kTotalFont, kTotalHue, Tenths(total).c_str(), FrameBitmapTarget(b),
                            all);
}

void CSkillGump::PaintRows(FrameBitmap* b) {
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  const int baseline = Baseline(kSkillFont);
  const ScreenRect clip{listLeft + 2, listTop + 2, listRight - 2, listBottom - 2};
  const uint16_t highlight = Highlight();
  for (const PaintedRow& pr : PaintedRows(*this)) {
    const int rowBottom = std::min(pr.top + 16, listBottom - 2);
    if (pr.row.group) {
      const int g = pr.row.index;
      if (g < 0 || g >= TheSkillGroups().count) continue;
      const std::string& name = TheSkillGroups().names[g];
      int nameWidth = TextWidth(kGroupFont, name);
      const bool edited = editing && selectedGroup == g;
      // Only a collapsed group is highlighted as the drop target, since the dragged skill has no
      // visible row inside it.
      const bool dropHere = rows.draggedSkill >= 0 && rows.dropGroup == g && !rows.expanded[g];
      if (dropHere || selectedGroup == g) {
        const int hw = nameWidth % 2 == 0 ? nameWidth + 1 : nameWidth;
        FillRect(b, listLeft + 16, pr.top, edited ? listRight - 2 : listLeft + 16 + hw, rowBottom, highlight);
      }
      if (rows.HasSkills(g)) {
        // The arrow starts one pixel above its row, so the clip is raised by one; otherwise the
        // arrow of the first row would lose its top line.
        ScreenRect arrowClip = clip;
        arrowClip.top = std::max(0, clip.top - 1);
        DrawArtInto(rows.expanded[g] ? kExpandedArt : kCollapsedArt, listLeft, pr.top - 1, b, arrowClip);
      }
      if (!edited) {
        s.drawStringEllips(listLeft + 16, pr.top + baseline, kGroupFont, 0, name.c_str(), target, clip);
        TileArtToRight(kLeaderArt, listLeft + 20 + nameWidth, pr.top + 4, listRight - 12, b, clip);
      }
      continue;
    }
    const int skill = rows.SkillAt(pr.row.index);
    if (skill < 0) continue;
    if (pr.row.index == rows.draggedSkill) {
      int right = width - 50;
      if (right % 2 == 0) --right;
      FillRect(b, listLeft + 22, pr.top, right, rowBottom, highlight);
    }
    ScreenRect nameClip = clip;
    nameClip.right = width - 90;
    s.drawStringEllips(listLeft + 22, pr.top + baseline, kSkillFont, kSkillHue, SkillNameOf(skill).c_str(), target,
                       nameClip);
    const std::string value = Tenths(showReal ? ShownReal(skill) : ShownValue(skill));
    const ScreenRect valueClip{0, clip.top, width, clip.bottom};
    s.drawString(width - TextWidth(kSkillFont, value) - 74, pr.top + baseline, kSkillFont, kSkillHue, value.c_str(),
                 target, valueClip);
  }
}

void CSkillGump::RebuildRowControls() {
  std::vector<CGump*> old;
  for (CGump* c = firstChild; c; c = c->next) {
    auto* button = dynamic_cast<CButtonGump*>(c);
    if (c->IsSkillStateButton() || (button && button->reportFlag)) old.push_back(c);
  }
  // Deleted only after the walk, because the next pointer of a deleted child could no longer be
  // followed.
  for (CGump* c : old) delete c;
  for (const PaintedRow& pr : PaintedRows(*this)) {
    if (pr.row.group) continue;
    const int skill = rows.SkillAt(pr.row.index);
    if (skill < 0 || skill >= kServerSkillCount) continue;
    auto* lock = new SkillStateButton(skill, ShownLock(skill), typeOneWindow);
    lock->x = listRight + 24;
    lock->y = pr.top;
    lock->AddGump(this);
    // Bit 1 of the skill's flags gives it a use button. reportFlag also marks the button as a row
    // control for the next rebuild, and buttonId carries the skill number.
    if (SkillFlags(skill) & 1) {
      auto* use = new CButtonGump(listLeft + 8, pr.top + 1, this, CButtonGump::kPush, 0, &OnUseSkill, kUseArt, kUseArt);
      use->hoverArt = kUseHoverArt;
      use->reportFlag = 1;
      use->buttonId = skill;
      use->AddGump(this);
    }
  }
}

void CSkillGump::PlaceThumb() {
  if (thumb) thumb->SetPosition(scrollPosition, rows.RowCount());
}

void CSkillGump::Draw(const ScreenRect& dirty) { DrawFrameAndChildren(this, dirty); }

int CSkillGump::HitTest(int px, int py) { return FramePixelHit(this, px, py); }

// ---- rows under the pointer

std::optional<SkillRow> CSkillGump::HitTestRow(int px, int py) {
  if (px < listLeft + 2 || px > listRight - 2 || py < listTop + 2 || py > listBottom - 2) return std::nullopt;
  for (const PaintedRow& pr : PaintedRows(*this)) {
    if (py < pr.top || py >= pr.top + kRowHeight) continue;
    if (pr.row.group) {
      const int g = pr.row.index;
      if (g < 0 || g >= TheSkillGroups().count) return std::nullopt;
      const int w = TextWidth(kGroupFont, TheSkillGroups().names[g]);
      if (px >= listLeft + 2 && px < listLeft + 2 + w + 50) {
        hitRowTop_ = pr.top;
        return pr.row;
      }
      return std::nullopt;
    }
    const int skill = rows.SkillAt(pr.row.index);
    const std::string text = SkillNameOf(skill) + " - " + std::to_string(ShownValue(skill)) + "%";
    const int extra = (SkillFlags(skill) & 2) ? 30 : 0;
    if (px >= listLeft + 22 && px < listLeft + 22 + TextWidth(kSkillFont, text) + extra) return pr.row;
    return std::nullopt;
  }
  return std::nullopt;
}

// ---- mouse

void CSkillGump::HandleLButtonDown(int px, int py) {
  BringToFront(CGumpManager::Focus() == this);
  buttonHeld = 1;
  pressX = px;
  pressY = py;
  // clickState is 0 with no click pending, 1 after a first press, and 2 when a second press comes
  // before HandleMouseTick has timed out the first.
  if (clickState == 1) {
    clickState = 2;
  } else {
    clickState = 1;
    pressTime = gumpsvc::Get().tickCount();
  }
  const std::optional<SkillRow> hit = HitTestRow(px, py);
  pressedGroupRow = hit && hit->group;
  pressedSkillRow = hit && !hit->group;
  pressedIndex = hit ? hit->index : 0;
  // A press on a group does not wait for a double click: state 0 lets the release call SingleClick
  // at once. It also means that no drag starts from a group row.
  if (pressedGroupRow) clickState = 0;
}

// Runs once the pointer has left the slop or the button was held past the double click time. On a
// skill row it begins moving that skill, with its stored group as the first target; elsewhere it
// moves the window, marked by draggedSkill -1 and dropGroup -2.
void CSkillGump::StartDrag() {
  dragging = 1;
  clickState = 0;
  EndGroupEdit();
  if (pressedSkillRow) {
    rows.draggedSkill = pressedIndex;
    rows.dropGroup = StoredGroupOf(rows, pressedIndex);
    RedrawList();
  } else {
    rows.draggedSkill = -1;
    rows.dropGroup = -2;
  }
}

// Picks the group under the pointer: a group row names itself, another skill row its stored group,
// and empty space the skill's own group, so a release there leaves it where it was. Over the
// dragged row the last target stays.
void CSkillGump::UpdateDropGroup(int px, int py) {
  const int before = rows.dropGroup;
  const int own = StoredGroupOf(rows, rows.draggedSkill);
  const std::optional<SkillRow> hit = HitTestRow(px, py);
  if (!hit) {
    rows.dropGroup = own;
  } else if (hit->group) {
    rows.dropGroup = hit->index;
  } else if (hit->index != rows.draggedSkill) {
    rows.dropGroup = StoredGroupOf(rows, hit->index);
  }
  if (rows.dropGroup != before) RedrawList();
}

void CSkillGump::HandleMouseDrag(int px, int py) {
  if (buttonHeld && clickState != 0 && (std::abs(px - pressX) > kDragSlop || std::abs(py - pressY) > kDragSlop))
    StartDrag();
  if (buttonHeld && dragging && !pressedSkillRow) {
    // The coordinates are relative to the window, so after a move the press point lies under the
    // pointer again and the next difference is a fresh step.
    MoveGump(px - pressX, py - pressY);
    return;
  }
  if (dragging && rows.draggedSkill >= 0) UpdateDropGroup(px, py);
}

void CSkillGump::HandleMouseTick() {
  // A press that outlives the double click time is decided here: still held it becomes a drag,
  // already released it is a single click at the place of the press.
  if (clickState == 1 && gumpsvc::Get().tickCount() - pressTime > gumpsvc::Get().doubleClickTime()) {
    clickState = 0;
    if (buttonHeld) {
      StartDrag();
    } else {
      SingleClick(pressX, pressY);
      return;
    }
  }
  // The pointer is asked for anew instead of waiting for a drag event, so the list goes on
  // scrolling, one row per tick, while the pointer rests above or below it.
  if (dragging && rows.draggedSkill >= 0) {
    int mx = 0, my = 0;
    MouseManager::GetMousePos(mx, my);
    ScreenToGumpCoords(mx, my);
    if (my < listTop) {
      ScrollOne(false);
    } else if (my > listBottom) {
      ScrollOne(true);
    }
  }
}

// State 1 is left alone on release, since a second press or the timeout in HandleMouseTick decides
// what the click was. A drag ends in Drop, a double click restores a minimised window, and state 0
// without a drag is the immediate click of a group row.
void CSkillGump::HandleLButtonUp(int px, int py) {
  buttonHeld = 0;
  if (dragging) {
    dragging = 0;
    clickState = 0;
    if (rows.draggedSkill >= 0) Drop();
    RedrawList();
    PlaceThumb();
  } else if (clickState == 2) {
    clickState = 0;
    if (minimised) Restore();
  } else if (clickState == 0) {
    SingleClick(px, py);
  }
  MouseManager::ReleaseCaptureOf(this);
}

void CSkillGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }

void CSkillGump::SingleClick(int px, int py) {
  const std::optional<SkillRow> hit = HitTestRow(px, py);
  if (hit && hit->group) {
    const int g = hit->index;
    // Up to listLeft + 20 the click is on the arrow and folds or unfolds the group. Further right
    // it selects the name, and a click on a name already selected starts the rename.
    if (px <= listLeft + 20) {
      EndGroupEdit();
      if (rows.HasSkills(g)) {
        rows.expanded[g] = !rows.expanded[g];
        // IndexOf is negative for a top row that is no longer listed; 0 then matches RedrawList,
        // which falls back to the first row.
        scrollPosition = std::max(0, rows.IndexOf(top));
        RedrawList();
        PlaceThumb();
      }
      return;
    }
    // Read before EndGroupEdit, which sets selectedGroup to -1.
    const bool wasSelected = selectedGroup == g;
    EndGroupEdit();
    if (wasSelected) {
      BeginGroupEdit(g);
    } else {
      selectedGroup = g;
      CGumpManager::SetFocus(this);
      RedrawList();
    }
    return;
  }
  EndGroupEdit();
}

void CSkillGump::Drop() {
  const int p = rows.draggedSkill, d = rows.dropGroup;
  const int skill = rows.SkillAt(p);
  const int own = StoredGroupOf(rows, p);
  rows.draggedSkill = -1;
  rows.dropGroup = -2;
  if (skill < 0 || skill >= kSkillGroupSkills) return;
  // If the dragged skill was the top row, the view keeps its place: in a group with positions 5
  // and 9, when 5 leaves, 9 becomes top. Without a later skill the next group's header does, and
  // without a next group top follows the skill.
  if (!top.group && top.index == p) {
    int next = -1;
    for (int q = p + 1; q < rows.SkillCount() && next < 0; ++q)
      if (StoredGroupOf(rows, q) == own) next = q;
    if (next >= 0) {
      top = {false, next};
    } else if (own + 1 < TheSkillGroups().count) {
      top = {true, own + 1};
    }
  }
  TheSkillGroups().groupOf[skill] = d;
  if (rows.IndexOf(top) < 0) top = rows.First().value_or(SkillRow{true, 0});
  scrollPosition = std::max(0, rows.IndexOf(top));
  SaveSkillGroups();
}

// ---- groups

void CSkillGump::BeginGroupEdit(int g) {
  if (g < 0 || g >= TheSkillGroups().count) return;
  selectedGroup = g;
  editTop_ = hitRowTop_;
  groupEditor = new CInputControlGump(listLeft + 13, editTop_ - 8, this,
                                      InputControlSize{listRight - listLeft + 1, LineHeight(kGroupFont) + 4}, 0, 16,
                                      kGroupFont, 0, true, false, false);
  groupEditor->SetText(TheSkillGroups().names[g].c_str());
  groupEditor->AddGump(this);
  // The window hands its focus to its own field: that is no loss of focus that ends the rename.
  focusToField_ = true;
  CGumpManager::SetFocus(groupEditor);
  focusToField_ = false;
  groupEditor->HandleKey(kEndKey);
  editing = 1;
  RedrawList();
}

// Stores and saves the name of a running rename, or merely drops the selection when there is none.
// Scrolling and dragging call it first, because the field stands at a fixed y and would not follow
// the rows.
void CSkillGump::EndGroupEdit() {
  if (editing) {
    // Both marks are cleared before the field is deleted, so a nested call during the deletion
    // takes the other branch and cannot delete the field twice.
    editing = 0;
    CInputControlGump* field = groupEditor;
    groupEditor = nullptr;
    if (field && IsLiveObject(field)) {
      const std::string name = field->Text();
      if (!name.empty() && selectedGroup >= 0 && selectedGroup < TheSkillGroups().count)
        TheSkillGroups().names[selectedGroup] = name.substr(0, 16);
      delete field;
    }
    selectedGroup = -1;
    RedrawList();
    SaveSkillGroups();
  } else if (selectedGroup >= 0) {
    selectedGroup = -1;
    RedrawList();
  }
}

void CSkillGump::NewGroup() {
  EndGroupEdit();
  SkillGroups& groups = TheSkillGroups();
  if (groups.count > kMaxSkillGroups - 1) {
    CGumpManager::ShowMessageBox("Too many skill groups.", this, false, false);
    return;
  }
  const int g = groups.count;
  groups.names[g] = "New Group";
  rows.expanded[g] = false;
  ++groups.count;
  top = {true, g};
  scrollPosition = std::max(0, rows.IndexOf(top));
  PlaceThumb();
  RedrawList();
  SaveSkillGroups();
}

void CSkillGump::DeleteSelectedGroup() {
  const int g = selectedGroup;
  SkillGroups& groups = TheSkillGroups();
  if (g < 0 || g >= groups.count) return;
  // Group 0 must stay, since it takes in the skills of a deleted group.
  if (g == 0) {
    CGumpManager::ShowMessageBox("Cannot delete this group.", this, false, false);
    return;
  }
  // With five groups and group 2 deleted, the skills of 2 go to group 0 and those of 3 and 4 move
  // to 2 and 3. Names and expanded states shift the same way, while a stored -1 is left as it is.
  int moved = 0;
  for (int s = 0; s < kSkillGroupSkills; ++s) {
    if (groups.groupOf[s] == g) {
      groups.groupOf[s] = 0;
      ++moved;
    } else if (groups.groupOf[s] > g) {
      --groups.groupOf[s];
    }
  }
  for (int i = g; i + 1 < groups.count; ++i) {
    groups.names[i] = groups.names[i + 1];
    rows.expanded[i] = rows.expanded[i + 1];
  }
  rows.expanded[groups.count - 1] = false;
  --groups.count;
  EndGroupEdit();
  RedrawList();
  // The list has changed its length, so the top row is chosen again from the thumb's place on its
  // track; the thumb itself stays put.
  if (thumb) ScrollTo(thumb->y - thumb->minY, thumb->maxY - thumb->minY);
  SaveSkillGroups();
  if (moved > 0) ShowSystemMessage(0, 3, "Skills moved to Miscellaneous.");
}

// ---- scrolling

void CSkillGump::ScrollOne(bool down) {
  EndGroupEdit();
  const std::optional<SkillRow> next = down ? rows.Next(top) : rows.Prev(top);
  if (!next) return;
  top = *next;
  scrollPosition = std::max(0, rows.IndexOf(top));
  RedrawList();
  PlaceThumb();
}

// Does not move the thumb, because the position handed in is the thumb's own.
void CSkillGump::ScrollTo(int position, int range) {
  if (range <= 0) range = 1;
  // Scales the thumb's place to a row number: 50 of 200 with 40 rows gives row 10. The product is
  // 64-bit against overflow, and at full range, where n equals the row count, the walk stops at
  // the last row.
  const int n = static_cast<int>(static_cast<int64_t>(std::max(position, 0)) * rows.RowCount() / range);
  std::optional<SkillRow> r = rows.First();
  if (!r) return;
  for (int i = 0; i < n; ++i) {
    const std::optional<SkillRow> next = rows.Next(*r);
    if (!next) break;
    r = next;
  }
  top = *r;
  scrollPosition = std::max(0, rows.IndexOf(top));
  RedrawList();
}

void CSkillGump::HandleScroll(int position, int range, CGump*) {
  EndGroupEdit();
  ScrollTo(position, range);
}

void CSkillGump::Resize(int w, int h, int) {
  // Rounds the width up to a multiple of 8, so 345 becomes 352. Controls beyond the middle of the
  // old size move with the right or bottom edge: when the height grows from 300 to 400, a button
  // at y 244 goes to 344 and one at y 0 stays.
  w = (w + 7) & ~7;
  const int dw = w - width, dh = h - height, halfW = width / 2, halfH = height / 2;
  for (CGump* c = firstChild; c; c = c->next) {
    if (c->IsThumbGump()) {
      auto* t = static_cast<CThumbGump*>(c);
      t->maxY = std::max(t->minY, t->maxY + dh);
      t->y = std::min(t->y, t->maxY);
      continue;
    }
    if (c->x > halfW) c->x += dw;
    if (c->y > halfH) c->y += dh;
  }
  width = stride = w;
  height = h;
  SetFrameBitmap(0, width, height);
  listBottom = height - SizeOfArt(kResizeArt).h - 70;
  RedrawList();
  PlaceThumb();
}

void CSkillGump::HandleKey(int key) {
  if (key == kDeleteKey && selectedGroup >= 0) DeleteSelectedGroup();
}

void CSkillGump::HandleChildNotify(CGump* child) {
  if (child != realToggle) return;
  // The flag flips with each notice and is not read from the toggle, so a notice that got lost
  // would leave the two out of step.
  showReal = showReal ? 0 : 1;
  RedrawList();
}

// ---- buttons

void OnNewSkillGroup(CGump* window) {
  if (CSkillGump* w = Window(window)) w->NewGroup();
}
void OnSkillListScrollUp(CGump* window) {
  if (CSkillGump* w = Window(window)) w->ScrollOne(false);
}
void OnSkillListScrollDown(CGump* window) {
  if (CSkillGump* w = Window(window)) w->ScrollOne(true);
}
void OnUseSkill(CGump* window) {
  if (!window) return;
  const int skill = window->pressedButtonId;
  char text[32];
  // Sends the skill number and a 0 as text, so skill 21 gives "21 0". The number comes from the
  // window and not from the button, as the callback receives only the owner.
  std::snprintf(text, sizeof text, "%d %d", skill, 0);
  SendTextCommandPacket(kUseSkillCommand, text);
  LastSkillUsed() = skill;
}

// ---- the lock button

SkillStateButton::SkillStateButton(int skill_, uint8_t state, int typeOneWindow)
    : CSimpleButtonGump(ArtOf(state), ArtOf(state), ArtOf(state), nullptr, 0), skill(skill_), typeOne(typeOneWindow) {
  debugName = "skill state button";
  // The state goes into the shared server table because Draw and the click handler read it from
  // there, not from the button.
  if (skill >= 0 && skill < kServerSkillCount) ServerSkills().lock[skill] = state;
}

int SkillStateButton::ArtOf(uint8_t state) { return state == 0 ? 2436 : state == 1 ? 2438 : 2092; }

void SkillStateButton::Draw(const ScreenRect& dirty) {
  if (!visible || skill < 0 || skill >= kServerSkillCount) return;
  normalArt = hoverArt = pressedArt = ArtOf(ServerSkills().lock[skill]);
  Redraw();
  int sx = 0, sy = 0;
  GumpToScreenCoords(sx, sy);
  gumpsvc::Get().drawGump(SpanCopyTransparent, normalArt, dirty, sx, sy, CGumpManager::CurrentTarget());
}

void SkillStateButton::HandleLButtonUp(int, int) {
  pressed = 0;
  if (skill >= 0 && skill < kServerSkillCount) {
    uint8_t& state = ServerSkills().lock[skill];
    // A click steps from 0 to 1 to 2 and back to 0. state refers to the table entry, so the packet
    // below carries the new value; with typeOne set the entry is sent unchanged.
    if (!typeOne) state = state == 0 ? 1 : state == 1 ? 2 : 0;
    PacketBuffer p;
    BuildSkillLock(p, static_cast<uint16_t>(skill), state);
    SendWindowPacket(p);
  }
  MouseManager::ReleaseCaptureOf(this);
}

// ---- the skill packets

void ReportSkillChange(int skill, int newValue) {
  if (skill < 0 || skill >= kServerSkillCount) return;
  // The difference is taken from the table's stored value, so this has to run before the new value
  // is written there.
  const int diff = newValue - ServerSkills().value[skill];
  if (diff == 0) return;
  int32_t& sum = SkillReportAccumulators()[skill];
  sum += diff;
  // Small changes add up until they reach the configured step, and opposite ones cancel. With a
  // step of 10, three gains of 4 give 4, 8 and 12: the third shows the message, which names that
  // last gain of 0.4%, and the sum starts again at 0.
  if (std::abs(sum) < Config().skillReportDiff) return;
  sum = 0;
  char text[256];
  std::snprintf(text, sizeof text,
                diff > 0 ? "Your skill in %s has increased by %.1f%%.  It is now %.1f%%."
                         : "Your skill in %s has decreased by %.1f%%.  It is now %.1f%%.",
                SkillNameOf(skill).c_str(), std::abs(diff) / 10.0, newValue / 10.0);
  ShowSystemMessage(kReportHue, 3, text);
}

void SkillUpdated(const SkillEntry& e) {
  CSkillGump* w = PlayerSkillGump();
  if (!w) return;
  w->SetListMode(0);
  w->SetSkill(e.index, e.value, e.realValue, e.lock);
  w->RedrawList();
}

// Kind 0 fills the player's window if one is open, and kind 1 opens a separate window with its own
// values. The entries are all stored before the redraw, so the buttons are not rebuilt for each
// skill.
void SkillListArrived(int kind, std::span<const SkillEntry> entries) {
  // While a request is pending, an open window is brought back into view, or a new one is made and
  // registered. Clearing the flag keeps later lists from doing so again.
  if (GetSkillGumpPending()) {
    if (CSkillGump* open = PlayerSkillGump()) {
      if (open->minimised) open->Restore();
      open->ClampToScreen();
      open->BringToFront(false);
    } else {
      auto* made = new CSkillGump(100, 100);
      made->AddGump(nullptr);
      PlayerSkillGump() = made;
    }
    SetSkillGumpPending(false);
  }
  CSkillGump* own = nullptr;
  if (kind == 1) {
    own = new CSkillGump(100, 100);
    // Set before the redraw at the end, which hands it to the new lock buttons, so that they send
    // their state without changing it.
    own->typeOneWindow = 1;
    own->SetListMode(1);
    own->AddGump(nullptr);
  }
  for (const SkillEntry& e : entries) {
    if (kind == 0 && PlayerSkillGump()) {
      PlayerSkillGump()->SetListMode(0);
      PlayerSkillGump()->SetSkill(e.index, e.value, e.realValue, e.lock);
    } else if (own) {
      own->SetSkill(e.index, e.value, e.realValue, e.lock);
    }
  }
  if (PlayerSkillGump()) PlayerSkillGump()->RedrawList();
  if (own) own->RedrawList();
}
