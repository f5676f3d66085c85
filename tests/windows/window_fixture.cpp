/*
 * Builds the world, screen, fonts and network connection that window tests run on, and takes them
 * down again. Setup puts the harness in first and then replaces some of its service callbacks, so
 * key state, object questions and picks are answered from the fixture and the world model. Objects
 * placed by a test enter a pick list that the world's pick callback searches. Packets sent by the
 * code under test pile up in the game connection's output, from which the fixture cuts them one by
 * one, remembering how far it has read.
 */
#include "tests/windows/window_fixture.h"

#include "app/targeting.h"
#include "core/app.h"
#include "core/config.h"
#include "net/game_sock.h"
#include "net/network.h"
#include "net/packet_lengths.h"
#include "net/prompt_state.h"
#include "net/speech_queue.h"
#include "render/bitmap_font.h"
#include "render/font_manager.h"
#include "tests/render/font_fixtures.h"
#include "windows/bark_gump.h"
#include "windows/criminal_confirm.h"
#include "windows/object_help_gump.h"
#include "windows/path_walk.h"
#include "windows/status_gump.h"
#include "windows/target_gump.h"
#include "windows/targeting_state.h"
#include "windows/text_manager.h"
#include "world/party.h"
#include "world/view_scroll.h"

namespace wintest {

namespace {

// Runs at both ends of a test, because this state is global to the program and would otherwise
// carry over into the next one.
void ResetWindowState() {
  status_bars::ResetForTests();
  target_bars::ResetForTests();
  criminal_confirm::ResetForTests();
  CObjectHelpGump::ResetForTests();
  targeting_state::ResetForTests();
  speech_queue::ResetForTests();
  TheBarkJournalPrefix() = BarkJournalPrefix{};
  ThePrompt() = PromptState{};
  TextManager::ResetForTests();
  CApp::Instance().targeting = false;
  CApp::Instance().characterListFlags = 0;
  CApp::Instance().currentFacet = 0;
  SetPathStepRequestForTests(nullptr);
}

}  // namespace

void WindowTest::SetUp() {
  WorldTest::SetUp();
  h.Install();
  ResetWindowState();
  // Every bitmap font counts as loaded; the harness's box font measures and draws.
  std::map<unsigned, fontfix::BitmapGlyph> glyphs;
  for (unsigned c = 32; c < 127; ++c) glyphs[c] = fontfix::BitmapGlyph{6, 10, 0};
  const std::vector<uint8_t> fonts = fontfix::FontsMul(glyphs, 25);
  FontManager::InstallFonts(ParseFontsFile(fonts.data(), fonts.size()));
  // Key codes 0x12, 0x11 and 0x10 are Alt, Ctrl and Shift; any other key reads as up. Must come
  // after h.Install(), or the harness could put its own callback back.
  gumpsvc::Get().keyDown = [this](int vk) {
    return (vk == 0x12 && alt_) || (vk == 0x11 && ctrl_) || (vk == 0x10 && shift_);
  };
  // The world objects answer the gump layer's questions about them, as in the program.
  gumpsvc::Get().objectIsMobileOrCorpse = [](CObj* o) { return o && (o->IsMobile() || o->IsCorpse()); };
  gumpsvc::Get().objectIsContainer = [](CObj* o) { return o && o->IsContainer(); };
  gumpsvc::Get().objectIsMobile = [](CObj* o) { return o && o->IsMobile(); };
  gumpsvc::Get().targetingActive = [] { return CApp::Instance().targeting; };
  gumpsvc::Get().endTargeting = &HideTargetCursor;
  // Reset before the socket is made, so that the output starts empty and matches this fixture's
  // sentOffset_ of 0.
  network::ResetForTests();
  NetEnsureGameSocket();
  WorldActions().sendPacket = &SendPacketBytes;  // through the game connection, as in the program
  WorldActions().pickDrawItem = [this](int x, int y, int) -> CDrawItem* {
    // Searched backwards so that the object placed last wins where rects overlap. Objects no
    // longer live are skipped, since the list keeps bare pointers. Right and bottom are exclusive:
    // left 300 and right 340 take x from 300 to 339.
    for (auto it = picks_.rbegin(); it != picks_.rend(); ++it)
      if (IsLiveObject(it->item) && x >= it->rect.left && x < it->rect.right && y >= it->rect.top &&
          y < it->rect.bottom)
        return it->item;
    return nullptr;
  };
  // The windows' art at the sample's sizes.
  const struct {
    int first, last, w, hgt;
  } kArt[] = {{2050, 2050, 360, 150}, {2051, 2052, 160, 60}, {2055, 2055, 160, 60}, {2053, 2054, 109, 11},
              {2056, 2057, 109, 11},  {40, 41, 109, 11},     {4200, 4200, 36, 8},   {4201, 4201, 34, 8},
              {2070, 2070, 180, 110}, {2071, 2076, 44, 20},  {2360, 2362, 13, 11}};
  // Both ends of a range count: 2071 to 2076 makes six pieces of 44 by 20.
  for (const auto& a : kArt)
    for (int id = a.first; id <= a.last; ++id) gumptest::Harness::SolidArt(id, a.w, a.hgt, 0x2108);
  TheViewScroll() = ViewScroll{};
  CreateGameView();
  view = GameView();
  view->visible = 1;
  InGame() = true;
}

// Gumps close first, while the world, connection and fonts they may use still exist; the harness
// goes last, after the world.
void WindowTest::TearDown() {
  CGumpManager::CloseAllGumps();
  ResetWindowState();
  ResetPartyState();
  network::ResetForTests();
  FontManager::ResetForTests();
  InGame() = false;
  WorldTest::TearDown();
  h.Uninstall();
}

// Adds without replacing: an object placed twice can be picked in both rects, though its box is
// the newer one.
void WindowTest::Pickable(CDrawItem* item, ScreenRect rect) {
  item->box = rect;
  picks_.push_back({item, rect});
}

// The serial spreads mobiles over seven tiles: 0x55 is 85, 85 % 7 is 1, so x is 1002. The cast is
// unchecked, so the serial must be one for which Move makes a mobile.
CMobile* WindowTest::MobileAt(uint32_t serial, ScreenRect rect, int notoriety) {
  auto* m = static_cast<CMobile*>(Move(serial, 400, 1001 + static_cast<int>(serial % 7), 1001));
  m->notoriety = notoriety;
  Pickable(m, rect);
  return m;
}

CDynamicObj* WindowTest::ItemAt(uint32_t serial, uint16_t graphic, ScreenRect rect) {
  CDynamicObj* o = Move(serial, graphic, 1002, 1002);
  Pickable(o, rect);
  return o;
}

CPlayerMobile* WindowTest::PlayerAt(ScreenRect rect) {
  CPlayerMobile* p = MakePlayer(0x00000F00u, 1000, 1000);
  Pickable(p, rect);
  return p;
}

// The offset counts from the start of the connection's output and outlives the call, so each
// packet is returned once.
std::vector<Bytes> WindowTest::TakeSent() {
  std::vector<Bytes> out;
  CGameSock* c = NetMainConnection();
  if (!c) return out;
  const uint8_t* bytes = c->OutputBytes();
  const std::size_t count = c->OutputCount();
  while (sentOffset_ < count) {
    const std::size_t length = PacketLength(PacketBytes(bytes + sentOffset_, count - sentOffset_));
    // A length of 0 gives no way to step on; stopping avoids an endless loop and leaves the bytes
    // for a later call.
    if (length == 0) break;
    out.emplace_back(bytes + sentOffset_, bytes + sentOffset_ + length);
    sentOffset_ += length;
  }
  return out;
}

std::vector<std::string> WindowTest::Journal() {
  std::vector<std::string> out;
  for (const TextLine& l : TextManager::Lines()) {
    if (!l.unicode) {
      out.push_back(l.text);
      continue;
    }
    std::string narrow;
    // Characters from 128 up become '?', so a Unicode "café" reads "caf?".
    for (char16_t c : l.wide) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
    out.push_back(narrow);
  }
  return out;
}

// Sets all three keys at once: HoldKeys(false) releases Ctrl and Shift too.
void WindowTest::HoldKeys(bool alt, bool ctrl, bool shift) {
  alt_ = alt;
  ctrl_ = ctrl;
  shift_ = shift;
}

Bytes SerialPacket(uint8_t id, uint32_t serial) {
  return {id, static_cast<uint8_t>(serial >> 24), static_cast<uint8_t>(serial >> 16), static_cast<uint8_t>(serial >> 8),
          static_cast<uint8_t>(serial)};
}

std::vector<Bytes> OfId(const std::vector<Bytes>& sent, uint8_t id) {
  std::vector<Bytes> out;
  // Keeps the order of sending; the empty check guards the read of b[0].
  for (const Bytes& b : sent)
    if (!b.empty() && b[0] == id) out.push_back(b);
  return out;
}

}  // namespace wintest
