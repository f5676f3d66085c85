/*
 * Runs an object's context menu from request to answer. RequestContextMenu stores the serial and
 * mouse position in the shared PopupMenuState, and ShowPopupMenu accepts entries for that serial
 * only and builds the gump. The gump's constructor reads all of this from the state, so it must be
 * filled in first, and paints a plain and a highlighted picture of the list. Mouse moves copy one
 * highlighted row over the plain picture; releasing the left button on a row sends its tag, and
 * the menu closes.
 */
#include "windows/popup_menu.h"

#include <algorithm>

#include "core/cliloc.h"
#include "core/view_state.h"
#include "gump/background_painters.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/window_packets.h"
#include "net/world_packets.h"
#include "windows/item_actions.h"
#include "world/draw_grid.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"

namespace {

constexpr int kFrameArt = 2620;
constexpr int kMoreUpArt = 5602;
constexpr int kMoreDownArt = 5606;
constexpr uint16_t kTextColour = 0x7FFF;
constexpr uint16_t kSubMenuRequest = 0x13;
constexpr uint16_t kSubMenuChoice = 0x15;

void RedrawMenuObject(uint32_t serial) {
  if (CDynamicObj* o = GetObjectBySerial(serial)) DirtyDrawItem(o);
}

// Grey (flag 0x01) wins over the entry's own hue (flag 0x20), and the highlighted picture ignores
// that hue but keeps the grey.
uint16_t EntryColour(const PopupMenuEntry& e, bool highlightedPicture) {
  if (e.flags & 0x01) return CPopupMenuMgr::kGreyedColour;
  if (!highlightedPicture && (e.flags & 0x20)) return gumpsvc::HueColour(e.hue, 16);
  return kTextColour;
}

void OnPopupMenuMore(CGump*) {
  PopupMenuState& s = PopupMenu();
  if (s.menu && IsLiveObject(s.menu)) delete s.menu;
  // Mode 2 lists the entries that mode 1 leaves out. They are still in the shared state, so no new
  // request is needed.
  s.menu = new CPopupMenuMgr(2);
  s.menu->AddGump(nullptr);
  // Deleting the old menu cleared this flag in its destructor, so it has to be set again.
  s.open = true;
}

}  // namespace

PopupMenuState& PopupMenu() {
  static PopupMenuState s;
  return s;
}

CPopupMenuMgr::CPopupMenuMgr(int mode_) : CGump(0, 0, nullptr, nullptr, 1, 1, 1), mode(mode_) {
  debugName = "framedata CPopupMenuMgr";
  PopupMenuState& s = PopupMenu();
  serial = s.serial;
  gumpsvc::Services& svc = gumpsvc::Get();
  // A letter with a descender and a tall one give the row height; the minimum of 1 keeps RowAt
  // from dividing by zero.
  lineHeight = std::max(svc.unicodeWrapHeight(u"jL", 1000), 1);
  std::vector<std::pair<std::u16string, const PopupMenuEntry*>> shown;
  for (const PopupMenuEntry& e : s.entries) {
    if (mode == 1 && (e.flags & 0x02)) {
      ++hidden;
      continue;
    }
    shown.emplace_back(GetClilocString(static_cast<int32_t>(e.number)), &e);
    // Filled in step with shown, so a row number indexes tags directly. If the second of three
    // entries is hidden, row 1 is the third entry and tags[1] is its tag.
    tags.push_back(e.tag);
    listWidth = std::max(listWidth, svc.unicodeWidth(shown.back().first.c_str()));
  }
  listHeight = static_cast<int32_t>(shown.size()) * lineHeight;
  width = stride = listWidth + 2 * kMargin;
  height = listHeight + 2 * kMargin;
  int32_t buttonW = 0, buttonH = 0;
  if (hidden > 0) {
    svc.gumpSize(kMoreUpArt, buttonW, buttonH);
    auto* more = new CButtonGump(kMargin + 10, listHeight + 2 * kMargin - 5, this, CButtonGump::kPush, 0,
                                 &OnPopupMenuMore, kMoreUpArt, kMoreDownArt);
    more->AddGump(this);
    height += buttonH + kMargin;
  }
  width = std::max(width, 1);
  height = std::max(height, 1);

  FrameBitmap* b = SetFrameBitmap(0, width, height);
  // Without a frame both pictures stay empty, and Highlight returns early.
  if (!b) return;
  DrawFrameBitmap(kFrameArt, b, true);
  // Clears the pixels with odd x and odd y, about one in four. This comes before the text is
  // drawn, so the letters keep all their pixels.
  for (int yy = 1; yy < height; yy += 2)
    for (int xx = 1; xx < width; xx += 2) b->pixels[yy * width + xx] = 0;
  const ScreenRect all{0, 0, width, height};
  for (std::size_t i = 0; i < shown.size(); ++i)
    svc.unicodeDraw(shown[i].first.c_str(), kMargin, kMargin + static_cast<int>(i) * lineHeight,
                    EntryColour(*shown[i].second, false), FrameBitmapTarget(b), all);
  // Saved after the text is drawn, since Highlight restores the whole frame from this copy.
  normal.assign(b->pixels, b->pixels + static_cast<std::size_t>(width) * height);

  // The highlighted picture has the size and row places of the plain one, so a row is copied
  // between equal offsets.
  highlighted.assign(normal.size(), kHighlightFill);
  DrawTarget target = MakeImageTarget(highlighted.data(), width, height);
  for (std::size_t i = 0; i < shown.size(); ++i)
    svc.unicodeDraw(shown[i].first.c_str(), kMargin, kMargin + static_cast<int>(i) * lineHeight,
                    EntryColour(*shown[i].second, true), target, all);

  const ClientSize client = MainClientSize();
  x = s.mouseX;
  y = s.mouseY;
  // With a client width of 800, a menu 200 wide opened at 700 would end at 900, so it moves to
  // 590. A menu too big for the client ends up at 0 through the max below.
  if (x + width > client.width) x = client.width - width - 10;
  if (y + height > client.height) y = client.height - height - 10;
  x = std::max(x, 0);
  y = std::max(y, 0);
}

CPopupMenuMgr::~CPopupMenuMgr() {
  PopupMenuState& s = PopupMenu();
  // In case the state already points to another menu, only the registered one clears it.
  if (s.menu == this) {
    s.menu = nullptr;
    s.open = false;
  }
  if (CPlayerMobile* p = ThePlayer(); p && p->hoverGump == this) {
    p->hoverGump = nullptr;
    p->hoverSerial = 0;
  }
}

int CPopupMenuMgr::RowAt(int px, int py) const {
  // The margins and the strip below the list, where the button for more entries sits, belong to no
  // row.
  if (px < kMargin || px >= kMargin + listWidth || py < kMargin || py >= kMargin + listHeight) return -1;
  const int r = (py - kMargin) / lineHeight;
  return r < static_cast<int>(tags.size()) ? r : -1;
}

void CPopupMenuMgr::Highlight(int r) {
  if (r == row) return;
  row = r;
  FrameBitmap* b = FrameAt(0);
  if (!b || normal.size() != static_cast<std::size_t>(width) * height) return;
  // Restoring the whole plain picture removes the previous row's highlight; with row -1 nothing is
  // laid over it.
  std::copy(normal.begin(), normal.end(), b->pixels);
  if (r < 0) return;
  const int top = kMargin + r * lineHeight;
  for (int yy = top; yy < std::min(top + lineHeight, static_cast<int>(height)); ++yy)
    std::copy(highlighted.begin() + yy * width, highlighted.begin() + (yy + 1) * width, b->pixels + yy * width);
}

void CPopupMenuMgr::HandleMouseMove(int px, int py) {
  MouseManager::SetCursor(0);
  if (CPlayerMobile* p = ThePlayer()) {
    p->hoverGump = this;
    // The object is marked for redraw only when the hover serial changes, not on each mouse move.
    if (p->hoverSerial != serial) {
      p->hoverSerial = serial;
      RedrawMenuObject(serial);
    }
  }
  Highlight(RowAt(px, py));
}

void CPopupMenuMgr::HandleMouseMoveAway() {
  Highlight(-1);
  RedrawMenuObject(serial);
}

void CPopupMenuMgr::HandleLButtonUp(int px, int py) {
  const int r = RowAt(px, py);
  // The choice is sent only while the object still exists; the menu closes either way.
  if (r >= 0 && GetObjectBySerial(serial)) {
    PacketBuffer p;
    BuildExtendedCommand(p, kSubMenuChoice);
    PacketPut32(p, serial);
    PacketPut16(p, tags[static_cast<std::size_t>(r)]);
    SendWindowPacket(p);
  }
  ClosePopupMenu();
}

void CPopupMenuMgr::HandleRButtonUp(int, int) { ClosePopupMenu(); }

void RequestContextMenu(uint32_t serial) {
  PacketBuffer look;
  BuildSingleClick(look, serial);
  SendWindowPacket(look);
  // The single click above goes out even when context menus are off.
  if (!ContextMenusEnabled()) return;
  // Must run before the serial is replaced, because closing redraws the object of the stored
  // serial.
  ClosePopupMenu();
  PopupMenuState& s = PopupMenu();
  MouseManager::GetMousePos(s.mouseX, s.mouseY);
  s.serial = serial;
  PacketBuffer p;
  BuildExtendedCommand(p, kSubMenuRequest);
  PacketPut32(p, serial);
  SendWindowPacket(p);
}

void ShowPopupMenu(uint32_t serial, std::vector<PopupMenuEntry> entries) {
  PopupMenuState& s = PopupMenu();
  // An answer for any serial but the last one requested is dropped, as is one whose object is
  // gone.
  if (serial != s.serial || !GetObjectBySerial(serial)) return;
  if (entries.size() > PopupMenuState::kMaxEntries) entries.resize(PopupMenuState::kMaxEntries);
  // An open menu holds its own tags and pictures, so its entries can be replaced before it is
  // closed.
  s.entries = std::move(entries);
  ClosePopupMenu();
  s.menu = new CPopupMenuMgr(1);
  s.menu->AddGump(nullptr);
  s.open = true;
}

void ClosePopupMenu() {
  PopupMenuState& s = PopupMenu();
  s.open = false;
  RedrawMenuObject(s.serial);
  if (s.menu && IsLiveObject(s.menu)) delete s.menu;
  // The destructor already does this for a registered live menu; this line covers a pointer that
  // is no longer live.
  s.menu = nullptr;
}

bool IsPopupMenuOpen() {
  const PopupMenuState& s = PopupMenu();
  return s.open && s.menu && IsLiveObject(s.menu);
}

bool PopupMenuHitTest(int px, int py) {
  if (!IsPopupMenuOpen()) return false;
  const ScreenRect r = PopupMenu().menu->ScreenRectOf();
  return RectHoldsPoint(r, px, py);
}

void ClosePopupMenuOutside(int px, int py) {
  // A point inside the menu leaves it open, so the gump's own handlers can take the click.
  if (IsPopupMenuOpen() && !PopupMenuHitTest(px, py)) ClosePopupMenu();
}
