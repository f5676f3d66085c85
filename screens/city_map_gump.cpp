/*
 * Draws the city map into its own bitmap and turns mouse input into a choice of city. The handlers
 * look up a city with CityAt, change the choice with SelectCity, which rebuilds the description
 * child, and call Redraw, because Draw merely copies the finished bitmap to the screen. Press,
 * tick and release share clickCount, pressed and timedOut to tell a double click from a held
 * button. A double click and OK both end in OnCityChoiceDone, which fills LoginInfo before asking
 * for the character. Back shows the appearance page again and deletes the map.
 */
#include "screens/city_map_gump.h"

#include <algorithm>

#include "core/app.h"
#include "core/language_manager.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/html_box.h"
#include "gump/login_box.h"
#include "gump/mouse_manager.h"
#include "net/login_info.h"
#include "net/login_sequence.h"
#include "screens/char_creation_gump.h"
#include "screens/character_boxes.h"
#include "screens/description_box.h"
#include "screens/login_screens.h"
#include "screens/screen_parts.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kMapX = 57, kMapY = 49, kTitleArt = 5536;
constexpr int kDotArt = 1209, kSelectedDotArt = 1210;
constexpr int kNameFont = 3;
constexpr int kSelectedHue = 1153, kHoverHue = 153, kNameHue = 88;
constexpr std::size_t kCityNameChars = 64;
constexpr uint8_t kNoCity = 255;
constexpr uint16_t kNewSpeechHue = 549, kNewEmoteHue = 90;

int FontHeight() {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(kNameFont, "Aq", &w, &h, &base);
  return h;
}

int NameWidth(const char* name) {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(kNameFont, name, &w, &h, &base);
  return w;
}

// The loop stops at the first difference, so a shorter entry ends at its own terminator and is not
// read past it. The last check refuses longer text such as ".ENDS".
bool IsEndMarker(const char16_t* e) {
  static constexpr char16_t kMarker[] = u".END";
  for (int i = 0; i < 4; ++i) {
    char16_t c = e[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (c != kMarker[i]) return false;
  }
  return e[4] == 0;
}

LanguageSection* CityTextSection() {
  return LanguageManager::loadSection("citytext", LanguageManager::getUserLanguageCodeString(), "citytext", false,
                                      false, false);
}

// The cast is unchecked, so the two callbacks that use it must only be given a city map.
CEldmereMapGump* AsMap(CGump* g) { return static_cast<CEldmereMapGump*>(g); }

}  // namespace

const CityPlace kCityTable[kCityCount] = {
    {"Lindrow", 101, 143, 101, 143}, {"Ferrin", 247, 96, 247, 96},     {"Haldor", 173, 203, 173, 203},
    {"Starwell", 335, 160, 395, 160}, {"Corvath", 200, 307, 200, 307}, {"Palvessa", 335, 252, 335, 252},
    {"Ostrey", 161, 396, 161, 396},  {"Tolmere", 99, 247, 99, 247},   {"Quenby", 277, 133, 277, 133},
};

// For city 1 the first marker brings markers to 1 and is passed over, the second opens the text
// and the third ends it. Entries before the first marker therefore belong to no city.
std::u16string GetCityText(int city, const std::function<const char16_t*(int32_t)>& entry) {
  if (city < 0 || city >= kCityCount) return {};
  int markers = 0;
  std::u16string text;
  bool inside = false;
  for (int32_t n = 0;; ++n) {
    const char16_t* e = entry(n);
    if (!e) break;
    if (IsEndMarker(e)) {
      if (inside) break;
      if (++markers == city + 1) inside = true;
      continue;
    }
    if (!inside) continue;
    // Testing the text rather than the entry number keeps the separator from appearing before the
    // first paragraph.
    if (!text.empty()) text += u"\n\n";
    text += e;
  }
  return text;
}

// Keys 0, 1 and 3 give slot 2, and a count of 0 gives slot 0. The keys may come in any order, and
// repeats do no harm.
int FreeCharacterSlot(const int32_t* keys, int count) {
  for (int slot = 0; slot < kCharacterTableSlots; ++slot) {
    bool taken = false;
    for (int i = 0; i < count; ++i) taken = taken || keys[i] == slot;
    if (!taken) return slot;
  }
  return -1;
}

uint8_t StartingCityNumber(int selected) {
  const LoginInfo& info = TheLoginInfo();
  const int index = std::max(0, selected);
  // A negative selection has become entry 0 by now. The index must pass both the announced count
  // and the array's capacity before the array is read.
  if (index >= info.locationCount || index >= kStartingLocationCapacity) return kNoCity;
  const StartingLocation& l = info.locations[index];
  return l.used ? l.number : kNoCity;
}

CEldmereMapGump::CEldmereMapGump(CCharCreationGump* p, int art) : CGump(0, 0, nullptr, nullptr, 1, kWidth, kHeight), page(p) {
  debugName = "map gump";
  artId = art;
  SetFrameBitmap(0, kWidth, kHeight);
  okButton = AddPushButton(this, 610, 445, 5540, 5541, 5542, &OnCityChoiceDone);
  backButton = AddPushButton(this, 586, 445, 5537, 5538, 5539, &OnCityChoiceBack);
  // The member initialiser has already set selected to 2, so the map opens on Haldor with its name
  // and description in place.
  cityName = kCityTable[selected].name;
  UpdateDescription();
  Redraw();
}

CEldmereMapGump::~CEldmereMapGump() {
  // The pointer is cleared only while it still names this map, so deleting an old map cannot drop
  // a newer one.
  if (LoginScreens().cityMap == this) LoginScreens().cityMap = nullptr;
}

int CEldmereMapGump::CityAt(int px, int py) const {
  const int h = FontHeight();
  for (int c = 0; c < kCityCount; ++c) {
    const CityPlace& p = kCityTable[c];
    // The box is as wide as the measured name and reaches one font height above and below y, edges
    // included. With a height of 14, Ferrin at (247, 96) answers from y 82 to 110. Where boxes
    // overlap, the earlier table entry wins.
    if (px >= p.x && px <= p.x + NameWidth(p.name) && py >= p.y - h && py <= p.y + h) return c;
  }
  return -1;
}

void CEldmereMapGump::Redraw() {
  FrameBitmap* b = CurrentBitmap();
  if (!b) return;
  // The transparent copies leave some pixels untouched, so old dots and names would show through
  // without this clearing.
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect clip{0, 0, kWidth, kHeight};
  // The login screens' title goes under the map: where the two overlap, the map shows.
  gumpsvc::Get().drawGump(SpanCopyTransparent, kTitleArt, clip, 0, 4, t);
  gumpsvc::Get().drawGump(SpanCopyTransparent, artId, clip, kMapX, kMapY, t);
  for (int c = 0; c < kCityCount; ++c) {
    const CityPlace& p = kCityTable[c];
    gumpsvc::Get().drawGump(SpanCopyTransparent, c == selected ? kSelectedDotArt : kDotArt, clip, p.dotX, p.dotY, t);
    // Selection is tested before hover, so the selected city keeps its hue while the mouse is over
    // it.
    const int hue = c == selected ? kSelectedHue : c == underMouse ? kHoverHue : kNameHue;
    gumpsvc::Get().drawStringEllips(p.x, p.y, kNameFont, hue, p.name, t, clip);
  }
}

void CEldmereMapGump::UpdateDescription() {
  if (selected < 0) return;
  LanguageSection* section = CityTextSection();
  const std::u16string text =
      GetCityText(selected, [section](int32_t n) { return section ? section->getStr(n, true) : nullptr; });
  // With no section or no text for the city, the description already shown stays. The old box is
  // deleted only once its replacement's text is known.
  if (text.empty()) return;
  delete descriptionBox;
  descriptionBox = MakeDescriptionBox(this, 452, 60, 173, 367, text);
}

void CEldmereMapGump::SelectCity(int city) {
  if (city < 0 || city >= kCityCount) return;
  selected = city;
  cityName = std::string(kCityTable[city].name).substr(0, kCityNameChars);
  UpdateDescription();
}

void CEldmereMapGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  const DrawTarget& target = CGumpManager::CurrentTarget();
  const FrameBitmap* b = CurrentBitmap();
  const ScreenRect r = ScreenRectOf();
  if (b && target.Valid() && RectsOverlap(r, dirty)) {
    // The copied area is the overlap of the frame, the dirty rectangle and the target. Subtracting
    // the frame's corner turns screen positions into bitmap positions: with the frame at left 10
    // and dirty starting at 50, copying begins at bitmap column 40.
    const int32_t left = std::max({r.left, dirty.left, target.bounds.left});
    const int32_t top = std::max({r.top, dirty.top, target.bounds.top});
    const int32_t right = std::min({r.left + int32_t{b->width}, dirty.right, target.bounds.right});
    const int32_t bottom = std::min({r.top + int32_t{b->height}, dirty.bottom, target.bounds.bottom});
    for (int32_t row = top; row < bottom && left < right; ++row)
      SpanCopy(target.At(left, row), b->pixels + static_cast<std::size_t>(row - r.top) * b->width + (left - r.left),
               right - left);
  }
  // Children are drawn after the frame so that they lie on top, and even when the frame itself had
  // nothing to copy.
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

int CEldmereMapGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width + 200 && py < height + 150; }

void CEldmereMapGump::HandleMouseMove(int px, int py) {
  ResetCursor(0);
  underMouse = CityAt(px, py);
  Redraw();
}

void CEldmereMapGump::HandleLButtonDown(int px, int py) {
  const int city = CityAt(px, py);
  if (city >= 0 && city != selected) SelectCity(city);
  Redraw();
  pressX = px;
  pressY = py;
  pressed = repeat = 1;
  BringToFront();
  // The first press sets clickCount to 1 and notes the time; a second press before HandleMouseTick
  // resets it makes 2, which the release takes as a double click.
  if (clickCount == 1) {
    clickCount = 2;
  } else {
    clickCount = 1;
    firstClickTick = gumpsvc::Get().tickCount();
  }
}

void CEldmereMapGump::HandleMouseTick() {
  const uint32_t now = gumpsvc::Get().tickCount();
  // The unsigned difference stays right when the tick counter wraps. A button still held at this
  // point sets timedOut, so its release only ends the press.
  if (clickCount == 1 && now - firstClickTick > gumpsvc::Get().doubleClickTime()) {
    clickCount = 0;
    if (pressed) timedOut = 1;
  }
  if (!pressed) return;
  // Only every second tick of a held button goes on to check the city under the press point.
  if (++tickCounter % 2) return;
  const int city = CityAt(pressX, pressY);
  if (city >= 0 && city != selected) {
    SelectCity(city);
    Redraw();
  }
}

void CEldmereMapGump::HandleLButtonUp(int, int) {
  pressed = 0;
  if (timedOut) {
    timedOut = 0;
    clickCount = 0;
  } else if (clickCount == 2) {
    clickCount = 0;
    OnCityChoiceDone(this);
  }
  MouseManager::SetCapture(nullptr);
}

void OnCityChoiceDone(CGump* screen) {
  CEldmereMapGump* map = AsMap(screen);
  CCharCreationGump* page = map->page;
  LoginInfo& info = TheLoginInfo();
  const CLoginGump* selection = LoginScreens().characterSelection;
  // Without a character selection screen there are no keys to avoid, so slot 0 is used. A full
  // list returns before anything in LoginInfo is changed.
  const int slot = selection ? FreeCharacterSlot(selection->keys, selection->count) : 0;
  if (slot < 0) {
    ShowLoginMessageBox("You already have 5 characters.", nullptr, false);
    return;
  }
  NewCharacter& c = info.creation;
  c.female = page->female != 0;
  // Each colour is stored one above the page's value, so 0 on the page becomes 1 here.
  c.skinHue = static_cast<uint16_t>(page->hues[CCharCreationGump::kSkin] + 1);
  c.hairHue = static_cast<uint16_t>(page->hues[CCharCreationGump::kHair] + 1);
  c.facialHairHue = static_cast<uint16_t>(page->hues[CCharCreationGump::kFacialHair] + 1);
  c.shirtHue = static_cast<uint16_t>(page->hues[CCharCreationGump::kShirt] + 1);
  c.pantsHue = static_cast<uint16_t>(page->hues[CCharCreationGump::kTrousers] + 1);
  c.hairStyle = static_cast<uint16_t>(page->hairItem);
  c.facialHairStyle = static_cast<uint16_t>(page->female ? 0 : page->facialHairItem);
  c.startLocation = StartingCityNumber(map->selected);
  info.slot = slot;
  CopyLoginText(info.characters[slot].name, info.creationName);
  CApp& app = CApp::Instance();
  app.speechHues[slot] = kNewSpeechHue;
  app.emoteHues[slot] = kNewEmoteHue;
  RememberCharacterChoice(info.creationName, slot, slot);
  // CreateCharacter takes no arguments, so the choices, the slot and the name must be stored
  // before this call.
  CreateCharacter();
}

void OnCityChoiceBack(CGump* screen) {
  CEldmereMapGump* map = AsMap(screen);
  if (map->page) map->page->visible = 1;
  map->visible = 0;
  if (LoginScreens().cityMap == map) LoginScreens().cityMap = nullptr;
  // The map is gone after this, so a caller must not use the screen it passed in.
  delete map;
}
