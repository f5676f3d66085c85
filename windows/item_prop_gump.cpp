/*
 * Shows an object's title and property text as a bark-like label over the object, or at the press
 * point of the window that holds it. MakeItemPropGump replaces an earlier label of the same
 * object, and the constructor links the new one into the bark chain and puts it on the screen.
 * AddLine and SetArguments supply the content, which BuildFrame turns into a bitmap, so they must
 * be called before it. Until the frame exists, Draw, HitTest and FollowOwner do nothing.
 */
#include "windows/item_prop_gump.h"

#include <algorithm>

#include "core/cliloc.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "render/pixel_format.h"
#include "windows/container_gump.h"
#include "windows/paperdoll_gump.h"
#include "windows/text_manager.h"
#include "world/dynamic_obj.h"
#include "world/mobile.h"
#include "world/view_scroll.h"

namespace {

constexpr uint32_t kArgumentsPrefix = 1037009;
constexpr uint32_t kNoProperties = 1038000;
constexpr int kBodyRow = 18;
constexpr int kTitleRows = 36;
constexpr uint16_t kOutlineColour = 1;
// Wide enough that the body line never wraps while it is measured.
constexpr int kUnwrapped = 1 << 20;

std::u16string Cliloc(uint32_t n) { return GetClilocString(static_cast<int32_t>(n)); }

std::u16string Decimal(uint32_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

// Finds the open window showing the item, a paperdoll for a mobile holder or a container window
// for a container. It returns null when the object lies in no holder, or when the holder is no
// longer live.
CGump* FindHolderGump(CObj* item) {
  if (!item || !item->IsDynamic()) return nullptr;
  CObj* holder = static_cast<CDynamicObj*>(item)->container;
  if (!holder || !IsLiveObject(holder)) return nullptr;
  if (holder->IsMobile()) return PaperdollOf(static_cast<CMobile*>(holder));
  if (holder->IsContainer()) return ContainerWindowOf(static_cast<CContainerObj*>(holder));
  return nullptr;
}

CItemPropGump* MakeItemPropGump(uint32_t titleNumber, CObj* object) {
  if (!object) return nullptr;
  CGump* holder = FindHolderGump(object);
  const bool inside = object->IsDynamic() && static_cast<CDynamicObj*>(object)->container;
  // A held item whose holder has no open window gets no label, as there is nowhere to anchor it.
  // An object without a holder goes on with a null window.
  if (inside && !holder) return nullptr;
  for (CBarkGump* b = object->barks; b;) {
    // The next link is read first, because the bark may be deleted before the loop moves on.
    CBarkGump* next = b->nextBark;
    if (b->IsItemPropGump()) delete b;
    b = next;
  }
  return new CItemPropGump(titleNumber, holder, object);
}

CItemPropGump::CItemPropGump(uint32_t title, CGump* holder_, CObj* obj)
    : CBarkGump(obj, kHue, Config().barkFontNumber, holder_, 0, false), titleNumber(title) {
  debugName = "item prop gump";
  wideText = Cliloc(title);
  // Newest in its object's bark chain, as a bark is.
  CBarkGump*& head = ListHead();
  nextBark = head;
  if (head) head->prevBark = this;
  head = this;
  createdTime = gumpsvc::Get().tickCount();
  // A modifier of 100 gives 100 * 4000 / 100 = 4000 ticks. The product is taken in 64 bits and
  // clamped, so a huge modifier cannot overflow and a negative one gives 0.
  lifetime = static_cast<uint32_t>(std::clamp<int64_t>(static_cast<int64_t>(Config().barkTimeModifier) * 4000 / 100, 0,
                                                       INT32_MAX));
  // A window of the screen from the start; it draws and takes the mouse once its frame is built.
  AddGump(nullptr);
}

CItemPropGump::~CItemPropGump() = default;

void CItemPropGump::AddLine(uint32_t number, uint16_t value) {
  // Lines beyond kMaxLines are dropped silently.
  if (lines.size() < kMaxLines) lines.push_back(Line{number, value});
}

void CItemPropGump::SetArguments(const char* text, std::size_t length) {
  arguments.assign(text ? text : "", text ? length : 0);
  argumentsSet = 1;
}

std::u16string CItemPropGump::BodyText() const {
  std::u16string body;
  if (argumentsSet) {
    body += Cliloc(kArgumentsPrefix);
    body += u' ';
    body.append(arguments.begin(), arguments.end());
    body += u' ';
  }
  if (!lines.empty() || !propertyList) {
    body += u'[';
    if (!propertyList) {
      body += Cliloc(kNoProperties);
    } else {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) body += u'/';
        body += Cliloc(lines[i].number);
        // The value 0xFFFF means the line has no number to show.
        if (lines[i].value != 0xFFFF) body += u": " + Decimal(lines[i].value);
      }
    }
    body += u']';
  }
  return body;
}

// An item in a live window uses the point pressed there, turned into screen coordinates. Otherwise
// the object's text anchor is moved from world to screen by adding the view offset and subtracting
// the scroll.
void CItemPropGump::Anchor(int32_t& ax, int32_t& ay) const {
  if (owningWindow && IsLiveObject(owningWindow)) {
    ax = owningWindow->pressX;
    ay = owningWindow->pressY;
    owningWindow->GumpToScreenCoords(ax, ay);
    return;
  }
  ax = ay = 0;
  if (owner && IsLiveObject(owner) && owner->IsDynamic()) static_cast<CDynamicObj*>(owner)->GetTextAnchor(ax, ay);
  ax += GameViewOffset().x - TheViewScroll().x;
  ay += GameViewOffset().y - TheViewScroll().y;
}

void CItemPropGump::BuildFrame() {
  gumpsvc::Services& s = gumpsvc::Get();
  gumpsvc::UnicodeTextScope scope(Config().barkFontNumber);
  const std::u16string title = wideText;
  const std::u16string body = BodyText();
  const int titleWidth = s.unicodeWidth(title.c_str());
  int32_t bodyWidth = 0, bodyHeight = 0;
  if (!body.empty()) s.unicodeCalcInfoWrap(body.c_str(), kUnwrapped, &bodyWidth, &bodyHeight);
  // The wider of title and body sets the width, with 4 pixels to spare; both are centred in it
  // when drawn.
  width = stride = std::max<int32_t>(titleWidth, bodyWidth) + 4;
  height = kTitleRows + std::max<int32_t>(bodyHeight, 0);
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  TextManager::AddUnicodeText(title.c_str(), kHue);
  if (!body.empty()) TextManager::AddUnicodeText(body.c_str(), kHue);
  TheBarkJournalPrefix() = BarkJournalPrefix{};
  if (b) {
    const DrawTarget target = FrameBitmapTarget(b);
    const ScreenRect all{0, 0, width, height};
    s.unicodeDraw(title.c_str(), (width - titleWidth) / 2, 0, gumpsvc::HueColour(kHue, 30), target, all);
    if (!body.empty())
      s.unicodeDraw(body.c_str(), (width - bodyWidth) / 2, kBodyRow, Use565() ? 0xFFFF : 0x7FFF, target, all);
    DrawBarkOutline(b->pixels, b->width, b->height, kOutlineColour);
  }
  // From here on the label draws and takes the mouse; a negative index means no frame yet.
  frameIndex = 0;
  int32_t ax = 0, ay = 0;
  Anchor(ax, ay);
  // The anchor is the middle of the bottom edge: for a 100 x 54 label anchored at (300, 200) the
  // corner is (250, 146).
  x = freeX = ax - width / 2;
  y = freeY = ay - height;
  // It stands newest in its object's stack, as a bark does.
  PushOlderBarksUp(height);
  ClampStack(this);
}

// Repeats BuildFrame's placement from a fresh anchor but leaves freeX and freeY as they were.
void CItemPropGump::FollowOwner() {
  if (frameIndex < 0) return;
  int32_t ax = 0, ay = 0;
  Anchor(ax, ay);
  x = ax - width / 2;
  y = ay - height;
}

// Covered by a later bark it fades as a bark does.
void CItemPropGump::Draw(const ScreenRect& dirty) {
  if (frameIndex < 0) return;
  CBarkGump::Draw(dirty);
}

int CItemPropGump::HitTest(int px, int py) { return frameIndex >= 0 && FramePixel(CurrentBitmap(), px, py) != 0; }

// The object is gone after this call, so the caller must not touch it again; the same holds for
// Update once the lifetime has passed.
void CItemPropGump::HandleRButtonUp(int, int) { delete this; }

void CItemPropGump::HandleMouseMove(int, int) { BringToFront(true); }

void CItemPropGump::Update() {
  if (timed && gumpsvc::Get().tickCount() - createdTime > lifetime) delete this;
}
