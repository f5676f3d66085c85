/*
 * Paints a mobile's figure, worn items, title and mailbag into a bitmap, and turns mouse input on
 * that picture into clicks, drags and button actions. PreDraw, Draw and AddDrawStamp all repaint
 * first when redraw is set or the mailbag's picture has changed. A press stores what lies under it
 * in previewLayer, and the click machine then decides between single click, double click and drag.
 * The mobile can vanish while the window stays open, so painting and input reach it through
 * Mobile(), which may return null.
 */
#include "windows/paperdoll_gump.h"

#include <array>

#include "core/app.h"
#include "core/system_message.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/draw_stamp.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/social_window_hooks.h"
#include "net/chat_packets.h"
#include "net/gms_socket.h"
#include "net/message_store.h"
#include "net/window_packets.h"
#include "net/world_packets.h"
#include "scene/figure_rules.h"
#include "windows/bark_gump.h"
#include "windows/drag_gump.h"
#include "windows/help_request.h"
#include "windows/item_actions.h"
#include "windows/item_picture.h"
#include "windows/item_prop_gump.h"
#include "windows/item_window_hooks.h"
#include "windows/reading_windows.h"
#include "windows/status_gump.h"
#include "world/def_tables.h"
#include "world/draw_grid.h"
#include "world/game_data_links.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/tile_data.h"

namespace {

// Painting order from back to front: a later layer covers an earlier one. Each of the layers 1 to
// 25 appears once.
constexpr std::array<int, 25> kNormalOrder = {20, 5, 4, 3, 24, 19, 13, 17, 8, 9, 14, 15, 7,
                                              23, 22, 12, 10, 11, 16, 18, 6, 1, 2, 21, 25};
// Differs from the normal order only in layer 19, which moves from before 13 to after 15 and so is
// painted over those items.
constexpr std::array<int, 25> kAlternateOrder = {20, 5, 4, 3, 24, 13, 17, 8, 9, 14, 15, 19, 7,
                                                 23, 22, 12, 10, 11, 16, 18, 6, 1, 2, 21, 25};
constexpr int kBackpackLayer = 21;
constexpr int kDollX = 8, kDollY = 19;
constexpr int kButtonX = 185;
constexpr int kCaptionHue = 995;
constexpr int kCaptionFont = 3;
// StartDrag refuses numbers from here up, so they are not looked up as equipment.
constexpr int kFirstRealLayerLimit = 65300;
constexpr int kMailbagX = 80, kMailbagY = 4;
constexpr int kMailbagUnread = 4000, kMailbagRead = 4001;

int AnimationOf(const CDynamicObj& item) { return ItemTile(item.ArtId()).extra1; }
bool IsHumanBody(int body) { return body >= 400 && body <= 403; }
bool IsHair(int layer) { return layer == 11 || layer == 16; }

// The gump art of a worn item's picture (body 401 has pictures of its own where they exist).
int WornArt(int animation, int body) {
  // For body 401, animation 538 first tries art 60538 and falls back to 50538 when that has no
  // size. Other bodies go straight to the 50000 range.
  if (body == 401) {
    int32_t w = 0, h = 0;
    gumpsvc::Get().gumpSize(60000 + animation, w, h);
    if (w > 0 && h > 0) return 60000 + animation;
  }
  return 50000 + animation;
}

void DrawGumpArt(SpanFunc span, int32_t hueIndex, int art, FrameBitmap* b, const ScreenRect& clip, int x, int y) {
  // The hue index reaches the span through this global and not as an argument, so it has to be set
  // before the draw.
  CurrentHueIndex = hueIndex;
  gumpsvc::Get().drawGump(OverlaySpan(span), art, clip, x, y, FrameBitmapTarget(b));
}

// A hued picture's span and index: the hue table index h - 1, through the bounded accessor.
void ChooseHue(uint16_t hue, bool partial, SpanFunc& span, int32_t& index) {
  ItemPicture p;
  SetPictureHue(p, ItemHueIndex(hue), partial ? &SpanPartialHue : &SpanHue);
  // A hue that ends in the plain copy is switched to the transparent copy; otherwise the empty
  // parts of the art would paint over what is already on the doll.
  span = p.span == &SpanCopy ? &SpanCopyTransparent : p.span;
  index = p.hueIndex;
}

// Tests the rectangle of the art, not its pixels. The far edges are outside: art 20 wide at x = 23
// covers 23 to 42.
bool InsideArt(int art, int ax, int ay, int x, int y) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  return x >= ax && y >= ay && x < ax + w && y < ay + h;
}

// A caption over the player's backpack (the paperdoll's clickable pictures name themselves); it
// belongs to the paperdoll and closes with it.
void Caption(CGump* doll, const char* text) {
  CPlayerMobile* p = ThePlayer();
  if (!p) return;
  // This is the player's own pack even when the doll shows someone else. Without a pack there is
  // no caption.
  CDynamicObj* pack = p->Equipment(kBackpackLayer);
  if (pack) pack->AddBark(text, kCaptionHue, kCaptionFont, doll, 0);
}

}  // namespace

std::span<const int> PaperdollLayerOrder(bool alternate) {
  return alternate ? std::span<const int>(kAlternateOrder) : std::span<const int>(kNormalOrder);
}

// Either item alone is enough: animation 538 on layer 13 or animation 528 on layer 19.
bool UsesAlternateLayerOrder(const CMobile& m) {
  const CDynamicObj* l13 = m.Equipment(13);
  const CDynamicObj* l19 = m.Equipment(19);
  return (l13 && AnimationOf(*l13) == 538) || (l19 && AnimationOf(*l19) == 528);
}

CPaperdollGump* PaperdollOf(const CMobile* mobile) {
  if (!mobile) return nullptr;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (IsLiveObject(g) && g->IsPaperdollGump() && g->object == mobile) return static_cast<CPaperdollGump*>(g);
  return nullptr;
}

CPaperdollGump::CPaperdollGump(int x_, int y_, CMobile* mobile, const std::string& title_, int)
    : CGump(x_, y_, nullptr, mobile, 2, 1, 1), title(title_) {
  debugName = "paperdoll gump";
  artId = 2000;
  gumpsvc::Services& s = gumpsvc::Get();
  s.gumpSize(2000, width, height);
  // At least one pixel each way, so art without a size still leaves a valid bitmap.
  width = std::max(width, 1);
  height = std::max(height, 1);
  stride = width;
  int32_t mw = 0, mh = 0;
  s.gumpSize(2030, mw, mh);
  minimisedWidth = mw;
  minimisedHeight = mh;
  // The minimised picture is painted once, into frame 1; Paint redraws only frame 0.
  if (FrameBitmap* mini = SetFrameBitmap(1, std::max(mw, 1), std::max(mh, 1)))
    s.drawGump(&SpanCopyTransparent, 2030, ScreenRect{0, 0, mw, mh}, 0, 0, FrameBitmapTarget(mini));
  // Decides which buttons are made below. Only the player's own doll gets a war button, so
  // warButton stays null on the others.
  own = mobile && mobile->IsPlayer() ? 1 : 0;
  // From here on ForgetObject is called when the mobile goes away; the destructor drops the
  // registration.
  if (mobile) ObjectWindows::Watch(mobile, this);

  auto button = [this](int y, int up, int down, int hover, ButtonCallback cb) {
    auto* b = new CButtonGump(kButtonX, y, this, CButtonGump::kPush, 0, cb, up, down);
    b->hoverArt = hover;
    b->AddGump(this);
    return b;
  };
  button(233, 2027, 2028, 2029, &OnPaperdollStatus);
  if (own) {
    warButton = button(205, 2021, 2022, 2023, &OnPaperdollWarMode);
    button(124, 2012, 2013, 2014, &OnPaperdollJournal);
    button(151, 2015, 2016, 2017, &OnPaperdollSkills);
    button(179, 2018, 2019, 2020, &OnPaperdollChat);
    button(71, 2006, 2007, 2008, &OnPaperdollOptions);
    button(44, 2031, 2032, 2033, &OnPaperdollHelp);
    button(98, 2009, 2010, 2011, &OnPaperdollQuit);
    auto* minimise = new CButtonGump(CButtonGump::Rect{223, 258, 245, 280}, this, CButtonGump::kPush, 0,
                                     &MinimizeOwnerCallback);
    minimise->AddGump(this);
  }
  // Comes after the buttons, since Paint also sets the war button's pictures.
  Paint();
}

CPaperdollGump::~CPaperdollGump() {
  CloseBarksOwnedBy(this);
  // The drag window may still hold this doll as its preview target and must let go before the
  // memory is freed.
  if (CDragGump* hand = TheDragGump()) hand->ForgetPaperdoll(this);
  ObjectWindows::UnwatchAll(this);
}

CMobile* CPaperdollGump::Mobile() const {
  // Checks on every call that the object is alive and a mobile. Callers have to test the result
  // each time and not keep it.
  return object && IsLiveObject(object) && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
}

void CPaperdollGump::ForgetObject(const CObj* obj) {
  if (object == obj) object = nullptr;
  // The window stays open without its mobile; the next paint shows the background, title and
  // mailbag but no figure.
  redraw = 1;
}

void CPaperdollGump::UpdateWarButton() {
  if (!warButton || !IsLiveObject(warButton)) return;
  const CMobile* m = Mobile();
  const bool war = m && m->warMode;
  // The three pictures change together. Without a mobile the button shows the peace set.
  warButton->artId = war ? 2024 : 2021;
  warButton->downArt = war ? 2025 : 2022;
  warButton->hoverArt = war ? 2026 : 2023;
}

void CPaperdollGump::PaintIfDirty() {
  // Mail arriving or read changes the mailbag's picture.
  if (MailbagArtNow() != mailbagArt) redraw = 1;
  if (redraw) Paint();
}

int CPaperdollGump::MailbagArtNow() const {
  // Zero stands for no mailbag: someone else's doll, or a negative messenger id. InsideMailbag and
  // StartDrag rely on that.
  if (!own || MessengerId() < 0) return 0;
  return CountUnreadMessages() > 0 ? kMailbagUnread : kMailbagRead;
}

bool CPaperdollGump::InsideMailbag(int px, int py) const {
  const int art = MailbagArtNow();
  return art && px >= kMailbagX && py >= kMailbagY && InsideArt(art, kMailbagX, kMailbagY, px, py);
}

void CPaperdollGump::Paint() {
  // Cleared before painting, so a request made while painting survives to the next round and a
  // failed bitmap is not retried every frame.
  redraw = 0;
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  if (!b) return;
  gumpsvc::Services& s = gumpsvc::Get();
  const ScreenRect all{0, 0, width, height};
  s.drawGump(&SpanCopyTransparent, own ? 2000 : 2001, all, 0, 0, FrameBitmapTarget(b));
  const ScreenRect titleClip{0, 0, width, std::max(height - 22, 0)};
  s.drawStringWrap(39, own ? 264 : 263, 1, 902, title.c_str(), 186, FrameBitmapTarget(b), titleClip);
  // SingleClick and DoubleClick test the same art at (23, 196) and (37, 196), so these positions
  // must change together with theirs.
  s.drawGump(&SpanCopyTransparent, 2002, all, 23, 196, FrameBitmapTarget(b));
  if (own) s.drawGump(&SpanCopyTransparent, 2002, all, 37, 196, FrameBitmapTarget(b));
  mailbagArt = MailbagArtNow();
  if (mailbagArt) s.drawGump(&SpanCopyTransparent, mailbagArt, all, kMailbagX, kMailbagY, FrameBitmapTarget(b));
  UpdateWarButton();
  CMobile* m = Mobile();
  if (!m) return;
  // The body goes first so that the worn items cover it.
  PaintBody(*m, b);
  PaintEquipment(*m, b);
  DirtyDrawItem(m);
}

void CPaperdollGump::PaintBody(CMobile& m, FrameBitmap* b) {
  const ScreenRect all{0, 0, width, height};
  // The alias of the graphic chooses the picture, while the hue below is looked up with the
  // graphic itself.
  const int body = BodyAlias(m.graphic);
  // As the world draws the figure: the body alias table's hue when the mobile has none.
  const uint16_t hue = NormalizeHue(BaseHue(DefKind::Body, m.graphic, m.hue));
  SpanFunc span = &SpanCopyTransparent;
  int32_t index = -1;
  // 400 and 402 share art 12, 401 and 403 share art 13. A body that is none of these and not 987
  // gets no figure at all.
  if (body == 400 || body == 402 || body == 401 || body == 403) {
    ChooseHue(hue, true, span, index);
    DrawGumpArt(span, index, body == 400 || body == 402 ? 12 : 13, b, all, kDollX, kDollY);
  } else if (body == 987) {
    // Body 987 takes two pictures: a figure in the fixed hue 1001, then art 50987 over it in the
    // mobile's own hue.
    ChooseHue(1001, true, span, index);
    DrawGumpArt(span, index, (m.statusFlags & 0x02) ? 13 : 12, b, all, kDollX, kDollY);
    // Reset so that the second picture does not inherit hue 1001 when the mobile has none.
    span = &SpanCopyTransparent;
    index = -1;
    if (hue) ChooseHue(hue, true, span, index);
    DrawGumpArt(span, index, 50987, b, all, kDollX, kDollY);
  }
}

void CPaperdollGump::PaintEquipment(CMobile& m, FrameBitmap* b) {
  const ScreenRect all{0, 0, width, height};
  const int body = BodyAlias(m.graphic);
  const bool human = IsHumanBody(body) || body == 987;
  CDragGump* hand = TheDragGump();
  // The preview shows only on the doll the drag window currently points at, not on every open one.
  const bool previewing = hand && hand->Previewed() == this && previewLayer >= 0;
  for (int layer : PaperdollLayerOrder(UsesAlternateLayerOrder(m))) {
    // Other bodies show nothing but the backpack.
    if (!human && layer != kBackpackLayer) continue;
    // Painted at its own turn in the order, so items in later layers still cover it.
    if (previewing && layer == previewLayer) PaintPreview(layer, m, b);
    const CDynamicObj* item = m.Equipment(layer);
    if (!item || IsLayerHidden(layer, m.equipment)) continue;
    SpanFunc span = &SpanCopyTransparent;
    // An index of -1 goes with the unhued span; ChooseHue replaces both together.
    int32_t index = -1;
    if (item->drawHue) ChooseHue(item->drawHue, (ItemTileFlags(item->ArtId()) & TileFlag::PartialHue) != 0, span, index);
    DrawGumpArt(span, index, WornArt(AnimationOf(*item), body), b, all, kDollX, kDollY);
  }
}

void CPaperdollGump::PaintPreview(int layer, const CMobile& m, FrameBitmap* b) {
  // An occupied layer keeps showing the item that is worn there.
  if (m.Equipment(layer)) return;
  const DraggedItemRecord& r = CObjectManager::DraggedItem();
  if (!r.active) return;
  const int animation = ItemTile(r.graphic).extra1;
  // The drawing hue wins over the plain one; if both are 0 the preview is unhued.
  const uint16_t hue = r.drawHue ? r.drawHue : r.hue;
  // Half-blended over what the doll shows there, hued when the item has a hue.
  SpanFunc span = &SpanTranslucent;
  int32_t index = -1;
  if (hue) {
    ChooseHue(hue, false, span, index);
    // ChooseHue may have fallen back to a plain copy. In that case the preview stays translucent
    // but without a hue.
    span = span == &SpanHue ? &SpanHueTranslucent : &SpanTranslucent;
  }
  DrawGumpArt(span, index, WornArt(animation, BodyAlias(m.graphic)), b, ScreenRect{0, 0, width, height}, kDollX,
              kDollY);
}

void CPaperdollGump::PreDraw(const ScreenRect& dirty) {
  PaintIfDirty();
  CGump::PreDraw(dirty);
}

void CPaperdollGump::Draw(const ScreenRect& dirty) {
  PaintIfDirty();
  // Frame 0 is the full doll and frame 1 the minimised picture. HitTest and AddDrawStamp set it
  // the same way, so they judge the frame that Draw shows.
  currentFrame = minimised ? 1 : 0;
  CGump::Draw(dirty);
}

// Everything the doll shows is painted into its frame (the mobile, its equipment and hues, the
// title, the mailbag, the item in hand's preview), so the frame Draw would show covers it once the
// repaint Draw would do is done.
bool CPaperdollGump::AddDrawStamp(DrawStamp& stamp) {
  // A derived class could draw more than this frame, so it gets no stamp from here.
  if (!IsExactly<CPaperdollGump>(*this)) return false;
  // Done before the stamp is taken, so that it describes the new picture and not the outdated one.
  PaintIfDirty();
  currentFrame = minimised ? 1 : 0;
  return AddBaseDrawStamp(stamp);
}

int CPaperdollGump::HitTest(int px, int py) {
  currentFrame = minimised ? 1 : 0;
  // Tests the pixel, not the rectangle: where the picture is empty, the doll is not hit.
  return FramePixel(CurrentBitmap(), px, py) != 0;
}

// Walks the layer order from its end, since late entries lie on top, and returns the first item
// with a drawn pixel at the point. The result is -1 when there is none, or when the doll is
// minimised or has no mobile.
int CPaperdollGump::LayerAt(int px, int py, bool withBackpack) {
  // The art starts at (8, 19), so smaller coordinates would ask for pixels at negative positions.
  if (minimised || px <= 7 || py <= 18) return -1;
  CMobile* m = Mobile();
  if (!m) return -1;
  const int body = BodyAlias(m->graphic);
  const std::span<const int> order = PaperdollLayerOrder(true);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const int layer = *it;
    // Hair cannot be picked; the point falls through to whatever lies beneath it.
    if (IsHair(layer) || (layer == kBackpackLayer && !withBackpack)) continue;
    const CDynamicObj* item = m->Equipment(layer);
    if (!item) continue;
    const int animation = AnimationOf(*item);
    if (animation == 0 || animation >= 0xfff6) continue;
    // The point is made relative to the art: (108, 119) reads pixel (100, 100).
    if (gumpsvc::Get().gumpPixel(WornArt(animation, body), px - kDollX, py - kDollY) != 0) return layer;
  }
  return -1;
}

CObj* CPaperdollGump::GetObjectAt(int px, int py) {
  const int layer = LayerAt(px, py, true);
  CMobile* m = Mobile();
  return layer >= 0 && m ? m->Equipment(layer) : nullptr;
}

void CPaperdollGump::HandleLButtonDown(int px, int py) {
  BringToFront(false);
  held = 1;
  clicks.Press(px, py);
  pressX = px;
  pressY = py;
  // The backpack is left out, so dragging on it moves the window. Clicks look the layer up again
  // with the backpack included.
  previewLayer = LayerAt(px, py, false);
  if (previewLayer < 0 && InsideMailbag(px, py)) {
    // The mailbag borrows the layer field, so the drag code treats it like a pressed item;
    // mailbagPressed tells the two apart.
    previewLayer = kMailbagLayer;
    mailbagPressed = 1;
  }
}

void CPaperdollGump::HandleMouseDrag(int px, int py) {
  if (!held) return;
  // An item or the mailbag was pressed: the window stays put, and the drag begins only when the
  // click machine reports it.
  if (previewLayer >= 0) {
    if (clicks.Move(px, py) == ClickMachine::Event::DragStart) StartDrag();
    return;
  }
  // Pressed beside the worn items: the paperdoll follows the mouse (and the press is no click).
  if (px == pressX && py == pressY) return;
  clicks.Reset();
  MoveGump(px - pressX, py - pressY, true, nullptr, true);
}

void CPaperdollGump::HandleMouseTick() {
  // A single click is reported here and not on release, because a second press could still turn it
  // into a double click. Holding the button still starts a drag as well.
  switch (clicks.Tick()) {
    case ClickMachine::Event::Held:
      if (previewLayer >= 0) StartDrag();
      break;
    case ClickMachine::Event::SingleClick: SingleClick(pressX, pressY); break;
    default: break;
  }
}

void CPaperdollGump::StartDrag() {
  // Copied first, because the press state is cleared before any of the early returns below; a
  // refused drag must not leave the doll half pressed.
  const int layer = previewLayer;
  const bool mailbag = mailbagPressed != 0;
  previewLayer = -1;
  mailbagPressed = 0;
  held = 0;
  clicks.Reset();
  if (mailbag) {
    // The greeting card goes to whoever the mailbag is let go over (the drag window sends it).
    if (!MailbagArtNow()) return;
    auto* hand = new CDragGump(MailbagArtNow());
    hand->mailbag = 1;
    ShowSystemMessage(0, 3, "Drag the mailbag to another player to give them your greeting card.");
    return;
  }
  // Items come off only the player's own doll, and not while the player is a ghost.
  if (layer < 0 || layer >= kFirstRealLayerLimit || !own || PlayerIsGhost()) return;
  CMobile* m = Mobile();
  CDynamicObj* item = m ? m->Equipment(layer) : nullptr;
  if (!item) return;
  CObjectManager::GetObject(item, 0);
  // Asked for after the pick-up and tested, as there may be no drag window to show a preview for.
  if (CDragGump* hand = TheDragGump()) hand->PreviewOn(this);
  redraw = 1;
}

void CPaperdollGump::HandleLButtonUp(int px, int py) {
  held = 0;
  // DoubleClick must not delete the doll, because its fields are written right afterwards.
  if (clicks.Release() == ClickMachine::Event::DoubleClick) DoubleClick(px, py);
  previewLayer = -1;
  mailbagPressed = 0;
  MouseManager::ReleaseCaptureOf(this);
}

void CPaperdollGump::SingleClick(int px, int py) {
  const int layer = LayerAt(px, py, true);
  CMobile* m = Mobile();
  if (layer < 0 || !m) {
    // The worn items had their chance first. The two art 2002 pictures start 14 pixels apart, so
    // if the art is wider than that they overlap, and the profile wins there.
    if (InsideArt(2002, 23, 196, px, py))
      Caption(this, "Character Profile");
    else if (InsideMailbag(px, py))
      Caption(this, "Mailbag");
    else if (own && InsideArt(2002, 37, 196, px, py))
      Caption(this, "Party Manifest");
    return;
  }
  SingleClickItem(m->Equipment(layer));
}

void CPaperdollGump::DoubleClick(int px, int py) {
  if (CApp::Instance().targeting) return;
  // Has to come before the layer lookup, which finds nothing on a minimised doll.
  if (minimised) {
    Restore();
    return;
  }
  const int layer = LayerAt(px, py, true);
  CMobile* m = Mobile();
  if (layer < 0 || !m) {
    if (InsideArt(2002, 23, 196, px, py)) {
      // The request carries the mobile's serial, so it needs a mobile as well as a connection.
      if (m && GameConnectionExists()) {
        PacketBuffer p;
        BuildProfileRequest(p, m->serial);
        SendWindowPacket(p);
      }
    } else if (InsideMailbag(px, py)) {
      SocialWindows().openMessageList();
    } else if (own && InsideArt(2002, 37, 196, px, py)) {
      SocialWindows().openPartyGump();
    }
    return;
  }
  CDynamicObj* item = m->Equipment(layer);
  if (!item) return;
  // A ghost may use only an item with graphic 51; for others the player gets a message instead.
  if (PlayerIsGhost() && item->graphic != 51) {
    if (CPlayerMobile* p = ThePlayer()) p->AddBark("I am dead and cannot do that.", kCaptionHue, kCaptionFont, 0, 0);
    return;
  }
  // Only serials with this bit set are used: 0x40000001 passes, 0x00000001 does nothing.
  if (item->serial & 0x40000000) UseObject(item);
}

// The object is gone after this, so nothing may touch it on the way out.
void CPaperdollGump::HandleRButtonUp(int, int) { delete this; }

void CPaperdollGump::HandleMouseMove(int, int) {
  if (CApp::Instance().targeting)
    MouseManager::SetCursor(19);
  else
    ResetCursor(0);
}

// ---------------------------------------------------------------------------------------------
// Buttons

namespace {
// Button callbacks receive a plain window, so the kind is checked before the cast. Null covers a
// missing owner, another kind of window and a doll without a mobile.
CMobile* DollMobile(CGump* owner) {
  return owner && owner->IsPaperdollGump() ? static_cast<CPaperdollGump*>(owner)->Mobile() : nullptr;
}
void SendStatusRequest(uint8_t kind, uint32_t serial) {
  PacketBuffer p;
  BuildStatusRequest(p, kind, serial);
  SendWindowPacket(p);
}
}  // namespace

void OnPaperdollStatus(CGump* owner) {
  CMobile* m = DollMobile(owner);
  if (!m) return;
  // A bar that is already open is raised and taken out of its group; a second one is not made.
  // Only the player's own bar is restored from its minimised state.
  if (CGump* bar = CGumpManager::FindObjectGump(m, false, false, CGumpManager::Head(), true)) {
    if (bar->minimised && m->IsPlayer()) bar->Restore();
    bar->ClampToScreen();
    bar->BringToFront(false);
    if (bar->IsStatusGump()) static_cast<CStatusGump*>(bar)->LeaveGroup();
  } else {
    ItemWindowActions().openStatusBar(m);
  }
  // Sent in both cases, so a bar that was already open asks for current values too.
  SendStatusRequest(kStatusRequestStatus, m->serial);
}

void OnPaperdollWarMode(CGump* owner) {
  CMobile* m = DollMobile(owner);
  // Only the request goes out here. The button's pictures follow warMode the next time the doll is
  // painted.
  if (m && m->IsPlayer()) ItemWindowActions().requestWarMode(-1);
}

void OnPaperdollJournal(CGump*) { OpenJournal(); }

void OnPaperdollSkills(CGump*) { RequestSkillsWindow(); }

// The chat window is raised when open; otherwise the server is asked to open the chat.
void OnPaperdollChat(CGump*) {
  if (SocialWindows().raiseChat()) return;
  PacketBuffer p;
  BuildOpenChat(p, u"");
  SendWindowPacket(p);
}

void OnPaperdollOptions(CGump*) { CGumpManager::OpenGump(5000); }

void OnPaperdollHelp(CGump*) { RequestHelp(); }

void OnPaperdollQuit(CGump* owner) {
  // Saved before the question is put, so the window layout is stored whatever the answer is.
  CGumpManager::SaveDesktop();
  ItemWindowActions().askToQuit(owner);
}

