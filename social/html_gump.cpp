/*
 * Paints a framed window with title, message and header lines into its own bitmap, and places
 * buttons and one main content child over it. Buttons, texts and boxes are set first,
 * RaiseMinimumToFitContents may then raise the smallest size, and Relayout applies a size, places
 * the children and repaints. Draw only copies the finished bitmap and draws the children, so a
 * changed title or header value shows after the next PaintFrame.
 */
#include "social/html_gump.h"

#include <algorithm>

#include "gump/background_painters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/html_box.h"
#include "gump/mouse_manager.h"
#include "media/sound_manager.h"
#include "net/message_store.h"
#include "social/chat_grips.h"

namespace {

constexpr int kListSound = 81;
constexpr int kGripArt = 2703;
constexpr uint16_t kTitleColour = 0x7FFF, kTextColour = 0x6F7B, kLabelColour = 0x5EF7;
constexpr int kTitleFont = 1, kTextFont = 0;
constexpr const char16_t* kHeaderLabels[4] = {u"TO: ", u"FROM: ", u"DATE: ", u"SUBJECT: "};

struct StandardArt {
  int up, down, hover;
};
// The art of each slot (0 the grip, 1 minimise, 2 close, 14 the check box).
constexpr StandardArt kSlotArt[HTMLGump::kSlots] = {
    {kGripArt, kGripArt, kGripArt}, {2710, 2711, 2711}, {2708, 2709, 2709}, {4023, 4025, 4024}, {4020, 4022, 4021},
    {4014, 4016, 4015},            {4029, 4031, 4030}, {4014, 4016, 4015}, {4017, 4019, 4018}, {4002, 4004, 4003},
    {4005, 4007, 4006},            {4026, 4028, 4027}, {4011, 4013, 4012}, {4008, 4010, 4009}, {211, 210, 210},
};

void Size(int art, int32_t& w, int32_t& h) { gumpsvc::Get().gumpSize(art, w, h); }
int Width(int art) {
  int32_t w = 0, h = 0;
  Size(art, w, h);
  return w;
}
int Height(int art) {
  int32_t w = 0, h = 0;
  Size(art, w, h);
  return h;
}

}  // namespace

void MessengerButtonPressed(CGump* owner) { CallHandleButtonPress(owner); }

HTMLGump::HTMLGump(int x, int y, int w, int h) : ChatWindowBase(x, y, w, h, kMailbagArt) {
  debugName = "HTMLGump";
}

HTMLGump::~HTMLGump() = default;

// Returns null for a slot out of range or already filled. The position counts only for slots other
// than grip, minimise and close, which have fixed corners.
CButtonGump* HTMLGump::AddStandardButton(int slot, int position) {
  if (slot < 0 || slot >= kSlots || buttons_[slot]) return nullptr;
  const StandardArt& art = kSlotArt[slot];
  ButtonCallback callback = &CallHandleButtonPress;
  if (slot == kGrip) callback = &OnMessengerGrip;
  if (slot == kMinimise) callback = &MinimizeOwnerCallback;
  if (slot == kClose) callback = &CloseOwnerCallback;
  auto* b = new CButtonGump(0, 0, this, slot == kCheckBox ? CButtonGump::kToggle : CButtonGump::kPush, 0, callback,
                            art.up, art.down);
  b->hoverArt = art.hover;
  // The slot doubles as the button id, and the report flag is set just for the buttons that use
  // the general press callback.
  b->buttonId = slot;
  b->reportFlag = callback == &CallHandleButtonPress ? 1 : 0;
  b->AddGump(this);
  buttons_[slot] = b;
  positions_[slot] = position;
  // The button was made at 0, 0, and placing covers only stored buttons, so this comes after the
  // slot is filled.
  PlaceButtons();
  return b;
}

// The frame goes back to 0 either way, so a button disabled while pressed does not stay drawn
// pressed.
void HTMLGump::EnableButton(int slot, bool on) {
  if (CButtonGump* b = Button(slot)) {
    b->disabled = on ? 0 : 1;
    b->currentFrame = 0;
  }
}

// Positions 1, 3, 4 and 5 spread four equal buttons over the row, 2 is the centre, and 6 to 9 are
// the inner four of six, between 1 and 5. With width 400, buttons of 30 and a side piece of 20,
// the first set gives x 25, 131, 239 and 345, and the inner four 89, 153, 217 and 281. The sums
// assume that the row's buttons share the width b.
int HTMLGump::ButtonX(int position, int b) const {
  const int bw = Width(2602), w = width;
  switch (position) {
    case 1: return bw + 5;
    case 2: return (w - b) / 2;
    case 3: return b + (w - 2 * bw - 4 * b - 10) / 3 + bw + 5;
    case 4: return w - 2 * b - (w - 2 * bw - 4 * b - 10) / 3 - bw - 5;
    case 5: return w - b - bw - 5;
    case 6:
    case 7:
    case 8:
    case 9: {
      const int k = position - 5;
      return k * b + k * (w - 2 * bw - 6 * b - 10) / 5 + bw + 5;
    }
    default: return (w - b) / 2;
  }
}

void HTMLGump::PlaceButtons() {
  const int bottomY = height - Height(2602);
  for (int slot = 0; slot < kSlots; ++slot) {
    CButtonGump* b = buttons_[slot];
    if (!b) continue;
    if (slot == kGrip) {
      b->x = width - Width(2608) / 2 - b->width;
      b->y = height - Height(2608) / 2 - b->height;
    } else if (slot == kClose) {
      b->x = width - Width(2602) / 2 - b->width;
      b->y = 12;
    } else if (slot == kMinimise) {
      const CButtonGump* close = buttons_[kClose];
      b->x = (close ? close->x : width - Width(2602) / 2) - b->width;
      b->y = 12;
    } else {
      // Row buttons start level with the top of the bottom frame piece, and are the only ones to
      // use the stored position.
      b->x = ButtonX(positions_[slot], b->width);
      b->y = bottomY;
    }
  }
}

// Hidden lines take no room. With TO shown, FROM is at top + 28 and a SUBJECT after three shown
// lines at top + 74; with TO hidden, FROM is at top + 33.
int HTMLGump::HeaderY(int which) const {
  const int top = Height(2601);
  if (which == kTo) return top + 5;
  int y = top + 28 + (headers[kTo].shown ? 0 : 5);
  for (int h = kFrom; h < which; ++h)
    if (headers[h].shown) y += 23;
  return y;
}

// Without headers the content starts 5 below the top piece; with all four shown, at top + 97,
// which is 23 below SUBJECT.
int HTMLGump::ContentTop() const {
  bool any = false;
  for (const HeaderLine& h : headers) any = any || h.shown;
  if (!any) return Height(2601) + 5;
  return HeaderY(kSubject) + (headers[kSubject].shown ? 23 : 0);
}

int HTMLGump::FrameBottom() const { return height - Height(2607); }

// The boxes start at x 120, where PaintFrame begins the header values. A list takes precedence
// over a body box. The lower limits of 1 keep sizes positive when the window is smaller than its
// frame and headers.
void HTMLGump::PlaceContent() {
  const int bw = Width(2603);
  const int top = Height(2601);
  const int across = Height(2700);
  if (recipientBox) recipientBox->SetRect(120, top + 5, std::max(width - bw / 2 - 120, 1), 2 * across + 18);
  int headerBottom = ContentTop();
  if (subjectBox) subjectBox->SetRect(120, HeaderY(kSubject), std::max(width - bw / 2 - 120, 1), 22);
  const int bottom = FrameBottom() - 5;
  int contentTop = headerBottom;
  if (listView) {
    listView->x = bw / 2;
    listView->y = contentTop;
    listView->Resize(std::max(width - bw, 1), std::max(bottom - contentTop, 1), 0);
  } else if (bodyBox) {
    // An editable body starts 31 lower and gets a fixed height of 24; otherwise it fills the room
    // down to 5 above the frame's bottom piece.
    if (editableMessage) {
      contentTop += 31;
      bodyBox->SetRect(bw / 2, contentTop, std::max(width - bw, 1), 24);
    } else {
      bodyBox->SetRect(bw / 2, contentTop, std::max(width - bw, 1), std::max(bottom - contentTop, 1));
    }
  }
}

void HTMLGump::PaintFrame() {
  FrameBitmap* b = FrameAt(0);
  // The bitmap is replaced only when the size has changed.
  if (!b || b->width != width || b->height != height) b = SetFrameBitmap(0, width, height);
  if (!b) return;
  // Clearing removes the old text, and 0 also means a hole: Draw copies with transparency and
  // HitTest ignores such pixels.
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  DrawFrameRect(0, 0, width, height, kFrameArt, b, true);
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, width, height};
  const int left = Width(2600);
  {
    // The inner block ends the title font's scope before the text font is chosen.
    const gumpsvc::UnicodeTextScope font(kTitleFont);
    const int tw = s.unicodeWidth(title.c_str());
    s.unicodeDraw(title.c_str(), centreTitle ? (width - tw) / 2 : left + 2, 16, kTitleColour, target, all);
  }
  const gumpsvc::UnicodeTextScope font(kTextFont);
  if (!messageText.empty()) s.unicodeDrawWrap(messageText.c_str(), width - 2 * left, left, 40, kTextColour, target, all);
  for (int h = kTo; h <= kSubject; ++h) {
    if (!headers[h].shown) continue;
    const int y = HeaderY(h);
    const int lw = s.unicodeWidth(kHeaderLabels[h]);
    // Labels are aligned right against x 120: one 30 wide starts at 90 and its value follows at
    // 120.
    s.unicodeDraw(kHeaderLabels[h], 120 - lw, y, kLabelColour, target, all);
    // These boxes show their own text, so painting the value too would put it there twice.
    if ((h == kTo && recipientBox) || (h == kSubject && subjectBox)) continue;
    s.unicodeDraw(headers[h].value.c_str(), 120, y, kTextColour, target, all);
  }
  if (const CButtonGump* check = buttons_[kCheckBox])
    s.unicodeDraw(checkLabel.c_str(), check->x + check->width + 4, check->y + 2, kTextColour, target, all);
}

// Only raises the minimums, never lowers them. Three buttons of 30 with a side piece of 20 need 2
// * 25 + 90 + 2 * 5 = 150.
void HTMLGump::RaiseMinimumToFitContents() {
  constexpr int kGap = 5, kMessageTop = 40;
  const int side = Width(2602) + kGap;
  int row = 0, count = 0;
  for (int slot = 0; slot < kSlots; ++slot) {
    const CButtonGump* b = buttons_[slot];
    if (!b || slot == kGrip || slot == kClose || slot == kMinimise) continue;
    row += b->width;
    ++count;
  }
  if (count > 0) minWidth = std::max(minWidth, 2 * side + row + kGap * (count - 1));
  if (messageText.empty()) return;
  // Wraps at the width PaintFrame will use, taking the raised minimum into account, since a
  // narrower guess would count too many lines.
  const int wrap = std::max(std::max(width, minWidth) - 2 * Width(2600), 1);
  const gumpsvc::UnicodeTextScope font(kTextFont);
  const int textHeight = gumpsvc::Get().unicodeWrapHeight(messageText.c_str(), wrap);
  minHeight = std::max(minHeight, kMessageTop + textHeight + kGap + Height(2602));
}

// A size of 0 or less keeps that dimension as it is. Buttons are placed before painting because
// the check box label is painted beside its button.
void HTMLGump::Relayout(int w, int h) {
  if (w > 0) width = std::max(w, minWidth);
  if (h > 0) height = std::max(h, minHeight);
  stride = width;
  PlaceButtons();
  PlaceContent();
  PaintFrame();
}

void HTMLGump::Restored() {
  SoundManager::PlaySound(kListSound);
  // No art has this number, so the next minimised Draw sets the picture again.
  shownArt_ = -1;
}

void HTMLGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  UpdateButtons();
  if (minimised) {
    // The unread count is looked up on each minimised draw, but the picture is changed only when
    // the art differs from the one shown.
    const int art = CountUnreadMessages() > 0 ? kUnreadArt : kMailbagArt;
    if (art != shownArt_) {
      SetMinimisedPicture(art);
      shownArt_ = art;
    }
    ChatWindowBase::Draw(dirty);
    return;
  }
  const ScreenRect r = ScreenRectOf();
  if (const FrameBitmap* b = FrameAt(0)) BlitFrameBitmap(b, r.left, r.top, b->width, b->height, dirty, SpanCopyTransparent);
  // Children are drawn from the last to the first, over the frame.
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

// Beyond what the base accepts, a point hits the open window only where the painted frame has a
// pixel. Minimised, the base alone decides.
int HTMLGump::HitTest(int px, int py) {
  if (ChatWindowBase::HitTest(px, py)) return 1;
  return !minimised && FramePixel(FrameAt(0), px, py) != 0;
}

void HTMLGump::HandleLButtonUp(int, int) {
  CommonRelease();
  MouseManager::SetCapture(nullptr);
}

void HTMLGump::HandleRButtonUp(int, int) { DeleteOnRButtonUp(this); }

// Keys go to the body box; without one they are dropped.
void HTMLGump::HandleKey(int key) {
  if (bodyBox) bodyBox->HandleKey(key);
}
