#include "app/wire_gump.h"

#include <string>
#include <vector>

#include "app/targeting.h"
#include "core/app.h"
#include "core/language_manager.h"
#include "core/language_section.h"
#include "core/random.h"
#include "core/tick_source.h"
#include "core/view_state.h"
#include "gump/gump_render_services.h"
#include "gump/gump_services.h"
#include "net/network.h"
#include "net/packet_codec.h"
#include "net/packet_lengths.h"
#include "net/world_packets.h"
#include "platform/window.h"
#include "render/dirty_rects.h"
#include "render/font_manager.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"
#include "scene/missile_gump.h"
#include "screens/quit_game.h"
#include "windows/bark_gump.h"
#include "windows/input_window.h"
#include "windows/popup_menu.h"
#include "windows/text_manager.h"
#include "world/action_animations.h"
#include "world/dynamic_obj.h"
#include "world/object_manager.h"
#include "world/view_scroll.h"

namespace {

// The platform layer does not report the desktop's double-click time; this is the desktops'
// common default.
constexpr uint32_t kDoubleClickTime = 500;


// The serial of the server object drawn under a client point (0 for none): the pick works in the
// game view's coordinates.
uint32_t PickServerObject(int x, int y) {
  CObj* object = CObjectManager::GetObjAtScreenLoc(x, y);
  if (!object || !object->IsDynamic()) return 0;
  return static_cast<CDynamicObj*>(object)->serial;
}

// The last hover pick: the point and view it was made at, and its answer.
struct HoverPick {
  int x = 0, y = 0, scrollX = 0, scrollY = 0;
  uint32_t changes = 0;
  uint32_t serial = 0;
  bool valid = false;
};
// Emptied each time the services are wired, so a new start never answers from the last world.
HoverPick lastHoverPick;

// The server object under the pointer, for the hover help that asks 30 times a second. Picking
// walks the draw items under the point; under a pointer that did not move, in a world whose
// picture did not change at that point, the answer stays the one picked last.
uint32_t ServerObjectAt(int x, int y) {
  HoverPick& last = lastHoverPick;
  const platform::WindowPoint view = GameViewOffset();
  const ViewScroll& scroll = TheViewScroll();
  const HoverPick now{x - view.x, y - view.y, scroll.x, scroll.y, WatchedPointChanges(), 0, true};
  if (last.valid && last.x == now.x && last.y == now.y && last.scrollX == now.scrollX &&
      last.scrollY == now.scrollY && last.changes == now.changes)
    return last.serial;
  WatchWorldPoint(now.x, now.y);
  last = now;
  last.serial = PickServerObject(now.x, now.y);
  return last.serial;
}

void SendObjectHelpRequest(uint32_t serial) {
  PacketBuffer p;
  const char* language = LanguageManager::getUserLanguageCodeString();
  BuildObjectHelpRequest(p, serial, 0, language ? language : "");
  SendPacket(p);
}

void RedrawSpeechLine() {
  if (g_InputWindow) g_InputWindow->Redraw();
}

// The user's language section of that name, or null.
LanguageSection* UserSection(const char* name) {
  if (!LanguageManager::isStarted()) return nullptr;
  return LanguageManager::loadSection(name, LanguageManager::getUserLanguageCodeString(), name, false, false, false);
}

}  // namespace

void WireGumpServices() {
  lastHoverPick = HoverPick{};
  gumpsvc::Services& s = gumpsvc::Get();

  s.gumpSize = &gumprender::GumpSize;
  s.gumpPixel = &gumprender::GumpPixel;
  s.drawGump = &gumprender::DrawGump;
  s.getArt = &gumprender::StaticArt;
  s.backBuffer = &gumprender::BackBuffer;
  s.present = &gumprender::Present;
  s.wroteBackBuffer = &gumprender::WroteBackBuffer;
  s.startWriteJournal = &gumprender::StartWriteJournal;
  s.writtenSince = &gumprender::WrittenSince;
  s.writtenRectsSince = &gumprender::WrittenRectsSince;
  s.presentCanKeepShown = &gumprender::PresentCanKeepShown;
  s.keepShownRects = &gumprender::KeepShownRects;
  s.putBackUnder = &gumprender::PutBackUnder;
  s.shownMatchesBuffer = &gumprender::ShownMatchesBuffer;

  s.calcInfo = &gumprender::CalcInfo;
  s.calcInfoWrap = &gumprender::CalcInfoWrap;
  s.drawString = &gumprender::DrawString;
  s.drawStringWrap = &gumprender::DrawStringWrap;
  s.hasGlyph = &FontManager::HasGlyph;
  s.fontLoaded = &FontManager::IsFontLoaded;
  s.stringWidthN = &FontManager::GetStringWidthN;
  s.countFit = &FontManager::CountFit;
  s.unicodeWidth = &UnicodeStringWidth;
  s.unicodeWidthN = &UnicodeStringWidthN;
  s.unicodeWordWidth = &UnicodeWordWidth;
  s.unicodeDraw = &gumprender::UnicodeDraw;
  s.unicodeDrawWrap = &gumprender::UnicodeDrawWrap;
  s.unicodeHasGlyph = &UnicodeHasGlyph;
  s.unicodeTextSettings = &gumprender::UnicodeTextSettings;
  s.setUnicodeTextSettings = &gumprender::SetUnicodeTextSettings;
  s.wrapEndXY = &FontManager::GetStringWrapEndXY;
  s.fitInBox = &FontManager::FitInBox;
  s.drawStringEllips = &gumprender::DrawStringEllips;
  s.drawWideStringEllips = &gumprender::DrawWideStringEllips;
  s.unicodeWrapHeight = &gumprender::UnicodeWrapHeight;
  s.unicodeCalcInfoWrap = [](const char16_t* text, int wrapWidth, int32_t* w, int32_t* h) {
    int32_t third = 0;
    UnicodeCalcInfoWrap(text, wrapWidth, w, h, &third);
  };
  s.unicodeWrapEndXY = &UnicodeGetWrapEndXY;
  s.unicodeFitInBox = &UnicodeFitInBox;
  s.unicodeFindWrap = &UnicodeFindWrap;

  s.tickCount = &TickSource;
  s.doubleClickTime = [] { return kDoubleClickTime; };
  s.keyDown = &platform::ModifierDown;
  s.systemMessage = [](int hue, int font, const std::string& text) { ShowSystemMessage(hue, font, text.c_str()); };
  s.invalidateScreen = &InvalidateScreen;
  s.redrawSpeechLine = &RedrawSpeechLine;
  s.logoutToLoginScreen = &LogoutToLoginScreen;
  s.sendPacket = &SendPacketBytes;
  s.randomInt = &RandomInt;

  s.objectIsMobileOrCorpse = [](CObj* o) { return o && (o->IsMobile() || o->IsCorpse()); };
  s.objectIsContainer = [](CObj* o) { return o && o->IsContainer(); };
  s.objectIsMobile = [](CObj* o) { return o && o->IsMobile(); };
  s.serverObjectAt = &ServerObjectAt;
  s.sendObjectHelpRequest = &SendObjectHelpRequest;

  s.targetingActive = [] { return CApp::Instance().targeting; };
  s.beginPickPlayer = &BeginPickPlayer;
  s.endTargeting = &HideTargetCursor;

  s.sectionCount = [](const char* name) {
    LanguageSection* section = UserSection(name);
    return section ? static_cast<int>(section->getStringCount()) : 0;
  };
  s.sectionString = [](const char* name, int n) -> const char16_t* {
    LanguageSection* section = UserSection(name);
    return section ? section->getStr(n, true) : nullptr;
  };
  s.updateAnimations = &UpdateAnimations;
  s.expireBarks = &ExpireBarks;
  s.repositionBarks = &RepositionAllBarks;
  s.shiftMissile = [](CGump* g, int dx, int dy) { static_cast<CMissileGump*>(g)->Shift(dx, dy); };
  s.closePopupMenuOutside = &ClosePopupMenuOutside;
}
