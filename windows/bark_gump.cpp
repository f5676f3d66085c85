/*
 * Shows speech, names and system messages as small text windows called barks and keeps them
 * stacked. Each stack is a linked list with the newest bark at its head: nextBark leads to older
 * ones, prevBark to newer ones, and the head lives in the owner or, without an owner, in
 * SystemMessageColumn. Create writes the line to the journal, then Place links, measures,
 * positions and draws the bark and pushes the older ones up. freeX and freeY hold the position
 * before clamping, x and y the one shown. Deleting a bark can re-stack its owner's others and
 * delete more of them, so loops that delete must allow for that.
 */
#include "windows/bark_gump.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "core/language_manager.h"
#include "core/translation_server.h"
#include "core/view_state.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_screen.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "render/graphic_manager.h"
#include "render/pixel_format.h"
#include "windows/criminal_confirm.h"
#include "windows/map_gump.h"
#include "windows/text_manager.h"
#include "windows/window_closing.h"
#include "world/dynamic_obj.h"
#include "world/mobile.h"
#include "world/obj.h"
#include "world/object_manager.h"
#include "world/view_scroll.h"

namespace {

// Turns a measured height into the line count that BarkLifetime uses.
constexpr int kLinePixels = 15;
// One pixel on each side of the text, which is why RenderText draws it at (1, 1).
constexpr int kOutlineGrowth = 2;
// Must not be 0, because SpanBlend565 skips zero pixels as empty.
constexpr uint16_t kOutlineColour = 1;
constexpr uint16_t kPlainUnicodeColour = 0x7FFF;
constexpr std::size_t kNameBytes = 30;
constexpr char kLookPrefix[] = "You see: ";

uint32_t Now() { return gumpsvc::Get().tickCount(); }

// The user's three-letter language code.
void UserLanguage(char out[4]) {
  const char* code = LanguageManager::getUserLanguageCodeString();
  std::memset(out, 0, 4);
  // At most three letters go into four zeroed bytes, so the code stays terminated; a null code
  // leaves it empty.
  if (code) std::memcpy(out, code, strnlen(code, 3));
}

// The pending prefix as 8-bit text, then reset; look is set by the "You see: " prefix.
std::string TakePrefix(bool& look) {
  BarkJournalPrefix& p = TheBarkJournalPrefix();
  std::string prefix;
  if (p.mode == 2) {
    prefix.assign(p.name.c_str(), strnlen(p.name.c_str(), kNameBytes));
    prefix += ": ";
  } else if (p.mode == 3) {
    prefix = kLookPrefix;
    look = true;
  }
  // The pending prefix is shared, so it is cleared whatever its mode was; otherwise the next line
  // would carry this speaker's name.
  p = BarkJournalPrefix{};
  return prefix;
}

// Copies up to kTextLimit characters and reads no further, even if no terminator has come by then.
// Null gives an empty string.
template <typename Char>
std::basic_string<Char> Bounded(const Char* text) {
  std::basic_string<Char> s;
  if (!text) return s;
  std::size_t n = 0;
  while (n < CBarkGump::kTextLimit && text[n]) ++n;
  s.assign(text, n);
  return s;
}

// The owner is an item inside a container (or worn): the bark shows over that container's window.
bool InsideContainer(const CObj* owner) {
  return owner && owner->IsDynamic() && static_cast<const CDynamicObj*>(owner)->container;
}

uint16_t UnicodeColour(int hue) {
  // A colour of 0 would count as an empty pixel when blended, so such a hue gets the plain colour
  // instead.
  const uint16_t c = gumpsvc::HueColour(hue, 30);
  return c ? c : kPlainUnicodeColour;
}

// The covered bark's half-and-half blend, in the back buffer's pixel layout.
void SpanBlend565(uint16_t* dst, const uint16_t* src, int count) {
  // Halving each pixel shifts the lowest bit of one channel into the next; the mask 0x7BEF clears
  // those bits, so the sum cannot carry across channels. The final 1 keeps the result from being
  // 0. White 0xFFFF over black gives 0x7BEF.
  for (int i = 0; i < count; ++i)
    if (src[i]) dst[i] = static_cast<uint16_t>((((dst[i] >> 1) & 0x7BEF) + ((src[i] >> 1) & 0x7BEF)) | 1);
}

// A bark's area: the game area (view-relative barks) or the client area.
ClientSize AreaOf(const CBarkGump* bark) {
  return bark->IsGameViewRelative() ? LogicalScreenSize() : GumpScreenSize();
}

}  // namespace


// The head of the stack of barks without an owner, returned by reference so that Place and the
// destructor can relink it.
CBarkGump*& SystemMessageColumn() {
  static CBarkGump* newest = nullptr;
  return newest;
}

// With a modifier of 100, three lines last 100 * 3 * 4000 / 100 = 12000 ms when times are scaled,
// and 4000 ms when not. A negative modifier counts as 0 and a line count below 1 as 1. The result
// is capped before it is narrowed to 32 bits.
uint32_t BarkLifetime(int32_t lines) {
  const int64_t modifier = std::max<int64_t>(Config().barkTimeModifier, 0);
  const int64_t counted = Config().scaleBarkTimes ? std::max<int32_t>(lines, 1) : 1;
  const int64_t ms = modifier * counted * 4000 / 100;
  return static_cast<uint32_t>(std::min<int64_t>(ms, std::numeric_limits<uint32_t>::max()));
}

// ---------------------------------------------------------------------------------------------
// Construction

CBarkGump::CBarkGump(CObj* owner_, int hue_, int font_, CGump* window, int sticky_, bool look)
    : CGump(0, 0, nullptr, owner_, 1, 0, 0), sticky(sticky_), owningWindow(window), owner(owner_),
      hue(static_cast<int16_t>(hue_)), font(static_cast<int16_t>(font_)), inContainer(InsideContainer(owner_)),
      lookAnswer(look) {
  debugName = "bark gump";
  UserLanguage(language);
}

CBarkGump* CBarkGump::Create(CObj* owner, const char* text, int hue, int font, CGump* window, int sticky) {
  bool look = false;
  std::string line = TakePrefix(look);
  std::string own = Bounded(text);
  // The prefix goes into the journal line alone; the bark shows only the text itself.
  line += own;
  TextManager::AddText(line.c_str(), hue);
  // An item in a container without an open window gets no bark, so callers must expect null. The
  // journal has the line by then.
  if (InsideContainer(owner) && !FindHolderGump(owner)) return nullptr;
  auto* b = new CBarkGump(owner, hue, font, window, sticky, look);
  // The text has to be set before Place, which measures and draws it at once.
  b->text = std::move(own);
  b->Place();
  return b;
}

CUnicodeBarkGump::CUnicodeBarkGump(CObj* owner_, int hue_, int font_, CGump* window, bool look)
    : CBarkGump(owner_, hue_, font_, window, 0, look) {
  debugName = "unicode bark gump";
}

CUnicodeBarkGump* CUnicodeBarkGump::Create(CObj* owner, const char16_t* text, int hue, int font, const char* lang,
                                           CGump* window) {
  bool look = false;
  const std::string prefix = TakePrefix(look);
  std::u16string line;
  // Going through unsigned char keeps bytes above 0x7F in the range 0x80 to 0xFF instead of
  // sign-extending them.
  for (unsigned char c : prefix) line.push_back(c);
  std::u16string own = Bounded(text);
  line += own;
  TextManager::AddUnicodeText(line.c_str(), hue);
  if (InsideContainer(owner) && !FindHolderGump(owner)) return nullptr;
  auto* b = new CUnicodeBarkGump(owner, hue, font, window, look);
  b->wideText = std::move(own);
  // This code replaces the user's language set by the constructor, and SingleClick later names it
  // as the source language. A missing one counts as "enu".
  const char* code = lang && *lang ? lang : "enu";
  std::memset(b->language, 0, sizeof b->language);
  std::memcpy(b->language, code, strnlen(code, 3));
  b->Place();
  return b;
}

CBarkGump*& CBarkGump::ListHead() { return owner ? owner->barks : SystemMessageColumn(); }

CBarkGump* CBarkGump::Oldest() {
  CBarkGump* b = this;
  // The guard ends the walk should the list ever run in a circle.
  for (int guard = 0; b->nextBark && guard < 10000; ++guard) b = b->nextBark;
  return b;
}

// Finds the point a bark stands on; on false, ax and ay keep their values. For an item in a
// container it is the press point in that container's window. In the world it is the middle of the
// owner's box, 4 pixels below its top and relative to the view: a box from 100 to 140 with the
// view at 20 gives x = 100.
bool CBarkGump::OwnerAnchor(int32_t& ax, int32_t& ay) const {
  if (!owner) return false;
  if (inContainer) {
    CGump* window = FindHolderGump(owner);
    if (!window) return false;
    const ScreenRect r = window->ScreenRectOf();
    ax = r.left + window->pressX;
    ay = r.top + window->pressY;
    return true;
  }
  const ViewScroll& view = TheViewScroll();
  ax = (owner->box.left + owner->box.right) / 2 - view.x;
  ay = owner->box.top - view.y + 4;
  if (owner->IsMobile()) ay += static_cast<const CMobile*>(owner)->effectMarginY;
  return true;
}

void CBarkGump::MeasureText(int wrapWidth, int32_t& w, int32_t& h, int32_t& lines) {
  w = h = 0;
  gumpsvc::Get().calcInfoWrap(font, text.c_str(), wrapWidth, &w, &h);
  lines = h / kLinePixels;
}

void CUnicodeBarkGump::MeasureText(int wrapWidth, int32_t& w, int32_t& h, int32_t& lines) {
  // RenderText opens the same font scope, so the text is measured and drawn in one font.
  const gumpsvc::UnicodeTextScope barkFont(Config().barkFontNumber);
  w = h = 0;
  gumpsvc::Get().unicodeCalcInfoWrap(wideText.c_str(), wrapWidth, &w, &h);
  w += kOutlineGrowth;
  h += kOutlineGrowth;
  // The outline's two pixels seldom change the count: 45 pixels of text become 47, still three
  // lines.
  lines = h / kLinePixels;
}

// Rounds the room down to whole lines, taking the height of "Aq" as one line: 100 pixels at a
// pitch of 18 give 90. At least one line is kept, and a measured pitch of 0 becomes 1 to avoid
// dividing by zero.
int32_t CBarkGump::FittingHeight(int32_t room) {
  int32_t w = 0, pitch = 0;
  gumpsvc::Get().calcInfoWrap(font, "Aq", kOwnedWrapWidth, &w, &pitch);
  pitch = std::max<int32_t>(pitch, 1);
  return std::max(pitch, room / pitch * pitch);
}

int32_t CUnicodeBarkGump::FittingHeight(int32_t room) {
  const gumpsvc::UnicodeTextScope barkFont(Config().barkFontNumber);
  int32_t w = 0, pitch = 0;
  gumpsvc::Get().unicodeCalcInfoWrap(u"Aq", kOwnedWrapWidth, &w, &pitch);
  pitch = std::max<int32_t>(pitch, 1);
  // The outline is taken off before rounding and added again after: 100 pixels at a pitch of 18
  // give 98 / 18 * 18 + 2 = 92.
  return std::max(pitch, (room - kOutlineGrowth) / pitch * pitch) + kOutlineGrowth;
}

void CBarkGump::Place() {
  const int wrap = owner ? kOwnedWrapWidth : kSystemWrapWidth;
  CBarkGump*& head = ListHead();
  // The new bark becomes the head of its stack; PushOlderBarksUp and ClampStack below rely on this
  // link.
  nextBark = head;
  if (head) head->prevBark = this;
  head = this;

  int32_t px = 0, py = 0;
  if (!owner) {
    // A system line starts at the left edge, its bottom the column gap above the lower end of the
    // screen or the client area, whichever is shorter.
    py = std::min(GetScreenHeight(), MainClientSize().height) - SystemColumnGap();
  } else {
    OwnerAnchor(anchorX, anchorY);
    px = anchorX;
    py = anchorY;
    // A look the player clicked for answers where the click was; the names the client asks for by
    // itself (incoming mobiles) stand over their owners.
    const bool clicked = GameView() && owner->IsDynamic() &&
                         static_cast<const CDynamicObj*>(owner)->serial == GameView()->lookSerial;
    if (lookAnswer && !inContainer && !owner->IsCorpse() && clicked) {
      px = GameView()->pressPointX;
      py = GameView()->pressPointY;
    }
  }
  int32_t w = 0, h = 0, lines = 0;
  MeasureText(wrap, w, h, lines);
  const ClientSize area = AreaOf(this);
  const int right = area.width - 1, bottom = area.height - 1;
  // A text taller than the area shows the whole lines that fit: the rest would run past the
  // area's bottom, over whatever lies there (the journal keeps it whole).
  if (h > area.height) h = std::min<int32_t>(h, FittingHeight(area.height));
  int32_t nx = owner ? px - w / 2 : px;
  // Kept before clamping, so that FollowOwner can add the owner's movement without losing what the
  // edge cut off. In an area 640 wide, a 100-pixel bark anchored at 620 has freeX 570 but is shown
  // at 539.
  freeX = nx;
  if (nx + w > right) nx = right - w;
  // Tested after the right edge, so a bark wider than the area starts at 0 and loses its right
  // end.
  if (nx < 0) nx = 0;
  int32_t ny = py - h;
  freeY = ny;
  if (ny + h > bottom) ny = bottom - h;
  if (ny < 0) ny = 0;
  x = restoreX = minimisedX = nx;
  y = restoreY = minimisedY = ny;
  width = stride = w;
  height = h;
  // An empty text can measure 0, but the bitmap still gets at least one pixel each way.
  SetFrameBitmap(0, std::max(w, 1), std::max(h, 1));
  RenderText(hue);

  PushOlderBarksUp(h);
  // May delete the oldest barks of the stack, but not the one passed in.
  ClampStack(this);
  createdTime = Now();
  lifetime = BarkLifetime(lines);
  AddGump(nullptr);
}

void CBarkGump::PushOlderBarksUp(int h) {
  for (CBarkGump* o = nextBark; o; o = o->nextBark) {
    const int bottom = AreaOf(o).height - 1;
    // freeY may go below 0 while y stops there: from 10, a push of 15 gives freeY -5 and y 0.
    // ClampStack takes a negative freeY of the oldest bark as the sign that the stack has hit the
    // top.
    o->freeY -= h;
    o->y = std::max(o->freeY, 0);
    if (o->y + o->height > bottom + 1) o->y = bottom + 1 - o->height;
  }
}

void CBarkGump::RenderText(int drawHue) {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  gumpsvc::Get().drawStringWrap(0, 0, font, drawHue, text.c_str(), std::max<int>(width, 1), FrameBitmapTarget(b),
                                ScreenRect{0, 0, b->width, b->height});
}

void CUnicodeBarkGump::RenderText(int drawHue) {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  const gumpsvc::UnicodeTextScope barkFont(Config().barkFontNumber);
  // The wrap width leaves out the outline's growth, so the lines break within the width that was
  // measured for the text.
  gumpsvc::Get().unicodeDrawWrap(wideText.c_str(), std::max<int>(width - kOutlineGrowth, 1), 1, 1,
                                 UnicodeColour(drawHue), FrameBitmapTarget(b), ScreenRect{0, 0, b->width, b->height});
  // The outline works on the bitmap's pixels, so the text must be there first.
  DrawBarkOutline(b->pixels, b->width, b->height, kOutlineColour);
}

// ---------------------------------------------------------------------------------------------
// Stacking and following

void CBarkGump::ClampStack(CBarkGump* bark) {
  if (!bark) return;
  CBarkGump* newest = bark->ListHead();
  if (!newest) return;
  int total = 0;
  for (CBarkGump* b = newest; b; b = b->nextBark) total += b->height;
  const int bottom = (bark->IsGameViewRelative() ? GetScreenHeight() : GumpScreenSize().height) - 1;
  CBarkGump* oldest = newest->Oldest();
  // With three barks of 40 and a bottom of 99, the total of 120 drops to 80 after one deletion.
  // Stopping at the given bark keeps the caller's pointer valid.
  while (total > bottom && oldest != bark) {
    CBarkGump* newer = oldest->prevBark;
    total -= oldest->height;
    WorldTeardownFlags& flags = TeardownFlags();
    const bool was = flags.deletingBarks;
    // Keeps the destructor from re-stacking, which would enter this function again in the middle
    // of the loop. The earlier value is put back afterwards in case an outer deletion had set it.
    flags.deletingBarks = true;
    delete oldest;
    flags.deletingBarks = was;
    oldest = newer;
  }
  newest = bark->ListHead();
  if (oldest->freeY < 0) {
    oldest->y = 0;
    // From the top down: the oldest sits at 0 and each newer bark starts where the older one ends.
    for (CBarkGump* b = oldest->prevBark; b; b = b->prevBark) b->y = b->nextBark->y + b->nextBark->height;
  } else if (newest->freeY + newest->height > bottom + 1) {
    // From the bottom up: the newest rests on the lower edge and each older bark stands on the one
    // after it.
    newest->y = bottom - newest->height + 1;
    for (CBarkGump* b = newest->nextBark; b; b = b->nextBark) b->y = b->prevBark->y - b->height;
  }
}

void CBarkGump::FollowOwner() {
  // The player's own barks, those in containers and system lines stay where they were placed.
  if (!owner || owner->IsPlayer() || inContainer) return;
  int32_t ax = 0, ay = 0;
  OwnerAnchor(ax, ay);
  // Adding the anchor's movement, rather than setting a position, keeps the bark's centring and
  // its height in the stack: an anchor going from 200 to 210 moves freeX by 10.
  freeX += ax - anchorX;
  freeY += ay - anchorY;
  anchorX = ax;
  anchorY = ay;
  const ClientSize area = AreaOf(this);
  x = std::max(0, std::min(freeX, area.width - 1 - width));
  y = std::max(0, std::min(freeY, area.height - 1 - height));
}

void BarksFollow(CObj* object) {
  if (!object || !object->barks) return;
  for (CBarkGump* b = object->barks; b; b = b->nextBark) b->FollowOwner();
  CBarkGump::ClampStack(object->barks);
}

void RepositionAllBarks() {
  // The heads are collected first because ClampStack deletes gumps, which would break a walk along
  // the manager's list. A bark without a prevBark is the newest of its stack.
  std::vector<CBarkGump*> heads;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsBarkGump() && !static_cast<CBarkGump*>(g)->prevBark) heads.push_back(static_cast<CBarkGump*>(g));
  for (CBarkGump* head : heads) {
    if (!PointerRegistry::Instance().Contains(head)) continue;
    for (CBarkGump* b = head; b; b = b->nextBark) b->FollowOwner();
    // System lines have no owner to follow, so their stack is left as it is.
    if (head->owner) CBarkGump::ClampStack(head);
  }
}

void ExpireBarks(uint32_t now) {
  // The next gump is kept in the manager's shared walk pointer and read again after each delete,
  // since a bark's destructor can delete others of its stack and a local copy might then point at
  // one of them. The old value is restored at the end for a walk already under way.
  CGump*& walk = CGumpManager::ListWalkNext();
  CGump* saved = walk;
  for (CGump* g = CGumpManager::Head(); g; g = walk) {
    walk = g->next;
    if (g->IsBarkGump() && !g->IsItemPropGump() && static_cast<CBarkGump*>(g)->Expired(now)) delete g;
  }
  walk = saved;
}

void CloseBarksOwnedBy(const CGump* window) {
  // Barks without an owning window hold null there, so a null argument would match all of them.
  if (!window) return;
  std::vector<CGump*> owned;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsBarkGump() && static_cast<CBarkGump*>(g)->owningWindow == window) owned.push_back(g);
  // Closing one bark can close others of its stack (the re-stack after it): each goes only while it
  // still lives.
  for (CGump* g : owned)
    if (PointerRegistry::Instance().Contains(g)) delete g;
}

CBarkGump::~CBarkGump() {
  // The owner may have been destroyed before its bark, so it is used only if the registry still
  // lists it.
  CObj* o = owner && PointerRegistry::Instance().Contains(owner) ? owner : nullptr;
  // A living owner has its own head and a bark without an owner uses the system column; for an
  // owner that is gone there is no head left to correct.
  CBarkGump** head = o ? &o->barks : owner ? nullptr : &SystemMessageColumn();
  if (prevBark)
    prevBark->nextBark = nextBark;
  else if (head && *head == this)
    *head = nextBark;
  if (nextBark) nextBark->prevBark = prevBark;
  prevBark = nextBark = nullptr;
  owner = nullptr;
  // The remaining barks close the gap, except while ClampStack is deleting, during teardown or
  // while a gump's children are being deleted. System lines are not moved.
  if (o && o->barks && !TeardownFlags().deletingBarks && !TeardownFlags().teardown &&
      !CGumpManager::DeletingChildren()) {
    BarksFollow(o);
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool IsCovered(const CBarkGump* bark) {
  if (!bark) KSReport::fatal("IsCovered: pBark == NULL\n");
  const ScreenRect r = bark->ScreenRectOf();
  // Gumps before this one in the list lie in front of it, so the walk stops at the bark. Only
  // other visible barks count as cover, not ordinary windows.
  for (const CGump* g = CGumpManager::Head(); g && g != bark; g = g->next)
    if (g->IsBarkGump() && g->visible && RectsOverlap(g->ScreenRectOf(), r)) return true;
  return false;
}

void CBarkGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  const ScreenRect r = ScreenRectOf();
  if (!RectsOverlap(r, dirty)) return;
  // An uncovered bark is copied as it is; a covered one is blended with what lies beneath, by the
  // routine for the pixel format in use.
  const SpanFunc span = !IsCovered(this) ? SpanCopyTransparent : Use565() ? SpanBlend565 : SpanTranslucent;
  BlitFrameBitmap(FrameAt(0), r.left, r.top, width, height, dirty, span);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CBarkGump::HandleMouseMove(int, int) {
  if (CGumpManager::Head() != this) BringToFront(true);
  // The flag lets the text be redrawn once on entry instead of at each mouse move.
  if (!hoverHued_ && IsBarkClickable(this) && !IsItemPropGump()) {
    hoverHued_ = true;
    RenderText(kHoverHue);
  }
}

void CBarkGump::HandleMouseMoveAway() {
  if (hoverHued_ && IsBarkClickable(this)) RenderText(hue);
  hoverHued_ = false;
}

void CBarkGump::HandleLButtonDown(int px, int py) {
  pressX = px;
  pressY = py;
  clicks.Press(px, py);
}

// A held press does not move the bark; it only swallows the release.
void CBarkGump::HandleMouseTick() {
  // A single click is reported by the tick and not by the release, which leaves time for a second
  // press to make it a double click.
  if (clicks.Tick() == ClickMachine::Event::SingleClick) SingleClick();
}

void CBarkGump::HandleLButtonUp(int, int) {
  if (clicks.Release() == ClickMachine::Event::DoubleClick && owner && (owner->IsMobile() || owner->IsCorpse()) &&
      GameView())
    GameView()->OnDoubleClick(owner);
  MouseManager::SetCapture(nullptr);
}

// The object is gone after this, so nothing may touch the bark once the call returns.
void CBarkGump::HandleRButtonUp(int, int) { delete this; }

void CBarkGump::SingleClick() {
  if (!owner || !(owner->IsMobile() || owner->IsCorpse())) return;
  // A pick that asks the criminal question first ends the click there.
  const bool asks = TargetCursorUp() && TargetNeedsConfirmation(owner);
  PickTargetObject(owner);
  if (asks) return;
  // Translation on demand: speech is not translated as it arrives, so a click asks for it.
  if (Config().translationServerAutomatic || !LanguageTranslationServer::setSourceLanguageCode(language)) return;
  std::u16string shown = wideText;
  if (IsAsciiText()) {
    shown.clear();
    for (unsigned char c : text) shown.push_back(c);
  }
  // The serial is passed on instead of the pointer, because the owner may be gone when the answer
  // comes; RequestTranslatedBark looks it up again.
  const uint32_t serial = owner->IsDynamic() ? static_cast<CDynamicObj*>(owner)->serial : 0;
  LanguageTranslationServer::requestTranslation(nullptr, shown.c_str(), &RequestTranslatedBark, nullptr,
                                                static_cast<int32_t>(serial));
}

void RequestTranslatedBark(void*, int32_t value, const char16_t* prefix, const char16_t* text) {
  CDynamicObj* object = GetObjectBySerial(static_cast<uint32_t>(value));
  // An answer for an object that no longer exists is dropped.
  if (!object || !text) return;
  if (prefix && *prefix) {
    BarkJournalPrefix& p = TheBarkJournalPrefix();
    // Mode 2 makes TakePrefix put "name: " before the journal line. The name is cut to kNameBytes
    // characters and each keeps only its low byte.
    p.mode = 2;
    p.name.clear();
    for (const char16_t* c = prefix; *c && p.name.size() < kNameBytes; ++c) p.name.push_back(static_cast<char>(*c & 0xFF));
  }
  char lang[4];
  UserLanguage(lang);
  // The text is now in the user's language, so the bark is marked with that code.
  object->AddUnicodeBark(text, CBarkGump::kHoverHue, Config().barkFontNumber, lang, nullptr);
}

// ---------------------------------------------------------------------------------------------
// System lines

void DeliverUnicodeSystemBark(int hue, int font, const char16_t* text, const char* language) {
  // Drops a prefix left pending by something else, so that a system line does not appear under a
  // speaker's name.
  TheBarkJournalPrefix() = BarkJournalPrefix{};
  CUnicodeBarkGump::Create(nullptr, text, hue, font, language, nullptr);
}

void DeliverSystemBark(int hue, int font, const char* text) {
  TheBarkJournalPrefix() = BarkJournalPrefix{};
  CBarkGump::Create(nullptr, text, hue, font, nullptr, 0);
}
