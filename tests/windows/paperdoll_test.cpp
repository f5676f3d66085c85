// The paperdoll: the order its layers are painted in and the layers that cover others (a golden
// image of one dressed figure), clicks on worn items, and taking items off by dragging: only on the
// player's own paperdoll, never as a ghost.
#include <gtest/gtest.h>

#include "core/system_message.h"
#include "gump/gump_manager.h"
#include "gump/social_window_hooks.h"
#include "net/action_packets.h"
#include "net/chat_packets.h"
#include "net/gms_socket.h"
#include "render/spans.h"
#include "scene/figure_rules.h"
#include "tests/gump/draw_stamp_check.h"
#include "tests/render/golden_png.h"
#include "tests/support/program_folder.h"
#include "tests/windows/item_window_fixture.h"
#include "tests/windows/stamp_ticks.h"
#include "tools/sampledata/lib/installation.h"
#include "windows/bark_gump.h"
#include "windows/drag_gump.h"
#include "windows/item_picture.h"
#include "windows/paperdoll_gump.h"
#include "world/container_obj.h"
#include "world/def_tables.h"
#include "world/object_windows.h"
#include "world/object_manager.h"
#include "world/tile_data.h"

namespace itemtest {
namespace {

constexpr int kDollX = 200, kDollY = 20;

// A worn item for a layer: its graphic, its animation (art 50000 + animation) and the box it fills.
struct Worn {
  uint16_t graphic;
  int layer;
  int animation;
  int x, y, w, h;
  uint16_t colour;
};

// Overlapping boxes: every later layer of the order covers the earlier ones where they meet.
constexpr Worn kWardrobe[] = {
    {5397, 20, 409, 40, 10, 90, 200, 0x1084},  // cloak, painted first
    {5422, 4, 406, 30, 120, 60, 80, 0x2108},    // trousers over the shirt
    {5399, 5, 405, 20, 40, 80, 90, 0x318C},     // shirt, under the trousers
    {5899, 3, 407, 30, 180, 60, 30, 0x4210},    // boots over the trousers
    {5909, 6, 408, 40, 0, 40, 30, 0x5294},      // a hat last but one
    {3934, 1, 410, 70, 60, 30, 100, 0x6318},    // a sword in hand
};

class PaperdollTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    PutGump(2000, 262, 324, 0x0421);
    PutGump(2001, 262, 324, 0x0422);
    PutGump(2002, 20, 20, 0x7C00);
    MutableItemTile(kBagGraphic)->extra1 = 422;
    MutableItemTile(kBagGraphic)->flags |= 0x400000;
    PutGump(50422, 30, 30, 0x0C63);
    uint32_t serial = Item(0x400);
    for (const Worn& w : kWardrobe) {
      ItemTileData* t = MutableItemTile(w.graphic);
      t->flags = 0x400000;
      t->quality = static_cast<uint8_t>(w.layer);
      t->extra1 = static_cast<uint16_t>(w.animation);
      std::vector<uint16_t> px(262 * 324, 0);
      for (int yy = w.y; yy < w.y + w.h; ++yy)
        for (int xx = w.x; xx < w.x + w.w; ++xx) px[static_cast<std::size_t>(yy * 262 + xx)] = w.colour;
      gumptest::PutGumpArt(50000 + w.animation, 262, 324, px);
      PutItemArt(w.graphic, 10, 10);
      auto* item = new CDynamicObj();
      item->SetSerial(++serial);
      item->graphic = item->drawGraphic = w.graphic;
      item->amount = 1;
      item->EquipOn(player, w.layer);
    }
    doll = new CPaperdollGump(kDollX, kDollY, player, "the Tester", 0);
    doll->AddGump(nullptr);
    TakeSent();
  }
  // The screen point of a worn item's own box (away from the items over it).
  static std::pair<int, int> At(int lx, int ly) { return {kDollX + 8 + lx, kDollY + 19 + ly}; }
  CPaperdollGump* doll = nullptr;
};

TEST(PaperdollLayerOrder, NormalAndAlternateOrders) {
  const std::vector<int> normal(PaperdollLayerOrder(false).begin(), PaperdollLayerOrder(false).end());
  const std::vector<int> alternate(PaperdollLayerOrder(true).begin(), PaperdollLayerOrder(true).end());
  EXPECT_EQ(normal, (std::vector<int>{20, 5, 4, 3, 24, 19, 13, 17, 8, 9, 14, 15, 7, 23, 22, 12, 10, 11, 16, 18, 6, 1,
                                      2, 21, 25}));
  EXPECT_EQ(alternate, (std::vector<int>{20, 5, 4, 3, 24, 13, 17, 8, 9, 14, 15, 19, 7, 23, 22, 12, 10, 11, 16, 18, 6,
                                         1, 2, 21, 25}));
}

TEST(PaperdollLayerHiding, CoveringLayers) {
  CDynamicObj robe, mask;
  mask.graphic = 8270;
  struct Case {
    int layer;
    int withItemOn;
    bool mask8270;
    int hidden;
  } cases[] = {{3, 24, false, 1}, {4, 24, false, 1}, {5, 24, false, 0},  {13, 22, false, 1}, {19, 22, false, 1},
               {11, 22, false, 0}, {11, 22, true, 1}, {3, 0, false, 0}, {24, 24, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.layer) + " under " + std::to_string(c.withItemOn));
    const CDynamicObj* layers[30] = {};
    if (c.withItemOn) layers[c.withItemOn] = c.mask8270 ? &mask : &robe;
    EXPECT_EQ(IsLayerHidden(c.layer, layers), c.hidden);
  }
}

// Layers in their paint order, the title and the profile scroll, as one picture.
TEST_F(PaperdollTest, PaintOrderGolden) {
  doll->PaintIfDirty();
  const FrameBitmap* b = doll->FrameAt(0);
  ASSERT_NE(b, nullptr);
  golden::Image drawn{b->width, b->height, std::vector<uint16_t>(b->pixels, b->pixels + b->width * b->height)};
  const std::string name = std::string(KESTRA_SOURCE_DIR) + "/tests/windows/golden/paperdoll_layers.png";
  EXPECT_EQ(golden::CompareWithGolden(name, drawn, "/tmp/paperdoll_layers_drawn.png"), "");
  // The trousers cover the shirt where they meet (layer 4 after 5); the boots cover the trousers.
  EXPECT_EQ(FramePixel(b, 8 + 40, 19 + 125), 0x2108);
  EXPECT_EQ(FramePixel(b, 8 + 40, 19 + 185), 0x4210);
}

TEST_F(PaperdollTest, ARobeHidesTheTrousersAndBoots) {
  ItemTileData* robe = MutableItemTile(0x1F03);
  robe->flags = 0x400000;
  robe->quality = 22;
  robe->extra1 = 0;
  auto* item = new CDynamicObj();
  item->SetSerial(Item(0x4FF));
  item->graphic = item->drawGraphic = 0x1F03;
  item->EquipOn(player, 24);
  doll->PaintIfDirty();
  EXPECT_EQ(FramePixel(doll->FrameAt(0), 8 + 40, 19 + 190), 0x1084) << "under layer 24: the cloak shows";
}

// A dyed worn picture (hued, plainly or in part) over layers already painted: its transparent
// pixels leave the cloak below it showing; only its own pixels take the hue.
TEST_F(PaperdollTest, ADyedItemLeavesWhatLiesBelowItsTransparentPixels) {
  for (const bool partial : {false, true}) {
    SCOPED_TRACE(partial ? "partial hue" : "hue");
    ItemTileData* shirt = MutableItemTile(5399);
    shirt->flags = partial ? (0x400000 | 0x40000) : 0x400000;
    player->Equipment(5)->drawHue = 0x0021;
    doll->SetDirty();
    doll->PaintIfDirty();
    EXPECT_EQ(FramePixel(doll->FrameAt(0), 8 + 115, 19 + 60), 0x1084) << "the cloak beside the shirt";
    EXPECT_NE(FramePixel(doll->FrameAt(0), 8 + 30, 19 + 60), 0) << "the shirt itself";
  }
}

TEST_F(PaperdollTest, ClickLooksAndDoubleClickUses) {
  const auto [x, y] = At(80, 90);  // the sword
  ClickAndWait(x, y);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{LookBytes(player->Equipment(1)->serial)});
  DoubleClick(x, y);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{UseBytes(player->Equipment(1)->serial)});
  ClickAndWait(kDollX + 25, kDollY + 200);
  ASSERT_NE(Backpack()->barks, nullptr);
  EXPECT_EQ(Backpack()->barks->text, "Character Profile");
}

// The Help button asks the server for help: 0x9B with type 0 and an empty text.
TEST_F(PaperdollTest, TheHelpButtonSendsTheHelpRequest) {
  PutGump(2031, 20, 20, 0x1234);
  delete doll;
  doll = new CPaperdollGump(kDollX, kDollY, player, "the Tester", 0);
  doll->AddGump(nullptr);
  h.Move(kDollX + 185 + 5, kDollY + 44 + 5);
  h.Tick();
  h.Click(kDollX + 185 + 5, kDollY + 44 + 5);
  Bytes help(258, 0);
  help[0] = 0x9B;
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{help});
}

// With the messenger enabled the own paperdoll carries the mailbag: a click names it, a drag takes
// the greeting card into the hand with a word on what to do, and letting it go over a mobile in the
// game view gives that mobile the messenger id (0xBB); let go elsewhere it just leaves the hand.
TEST_F(PaperdollTest, TheMailbagIsPaintedNamedAndGivenToAMobile) {
  PutGump(4000, 30, 20, 0x7C1F);
  PutGump(4001, 30, 20, 0x03E0);
  FakeGameView* view = AddGameView();
  ASSERT_NE(view, nullptr);
  doll->SetDirty();
  doll->PaintIfDirty();
  EXPECT_EQ(FramePixel(doll->FrameAt(0), 90, 10), 0x0421) << "no mailbag without the messenger";
  MessengerId() = 7;
  doll->PaintIfDirty();
  EXPECT_EQ(FramePixel(doll->FrameAt(0), 90, 10), 0x03E0) << "art 4001 while no mail waits";

  ClickAndWait(kDollX + 90, kDollY + 10);
  ASSERT_NE(Backpack()->barks, nullptr);
  EXPECT_EQ(Backpack()->barks->text, "Mailbag");

  std::vector<std::string> told;
  const auto wired = SystemMessageShow().show.function();
  SystemMessageShow().show = [&told](int32_t, int32_t, const char* text) { told.push_back(text); };
  CDynamicObj* other = Move(Mob(7), 400, 1001, 1000);
  picked = other;
  for (const bool overTheMobile : {true, false}) {
    SCOPED_TRACE(overTheMobile ? "over a mobile" : "over the paperdoll");
    PressAndDrag(kDollX + 90, kDollY + 10, kDollX + 96, kDollY + 10);
    ASSERT_NE(TheDragGump(), nullptr);
    EXPECT_EQ(TheDragGump()->mailbag, 1);
    EXPECT_EQ(told, std::vector<std::string>{"Drag the mailbag to another player to give them your greeting card."});
    told.clear();
    const int x = overTheMobile ? 600 : kDollX + 100, y = overTheMobile ? 400 : kDollY + 100;
    h.Move(x, y);
    h.Tick(10);
    h.Release(x, y);
    EXPECT_EQ(TheDragGump(), nullptr);
    PacketBuffer p;
    BuildMessengerId(p, Mob(7));
    const std::vector<Bytes> want = {Bytes(p.data(), p.data() + p.size())};
    EXPECT_EQ(TakeSent(), overTheMobile ? want : std::vector<Bytes>{});
  }
  SystemMessageShow().show = wired;
  MessengerId() = -1;
}

// A double click on the party manifest opens the party window, on the mailbag the message list;
// another mobile's paperdoll has neither.
TEST_F(PaperdollTest, TheManifestAndTheMailbagOpenTheirWindows) {
  PutGump(4001, 30, 20, 0x03E0);
  MessengerId() = 7;
  for (const Worn& w : kWardrobe) player->Equipment(w.layer)->Release();  // nothing worn over the pictures
  int parties = 0, lists = 0;
  const auto wiredParty = SocialWindows().openPartyGump.function();
  const auto wiredList = SocialWindows().openMessageList.function();
  SocialWindows().openPartyGump = [&parties] { ++parties; return static_cast<CGump*>(nullptr); };
  SocialWindows().openMessageList = [&lists] { ++lists; };
  DoubleClick(kDollX + 52, kDollY + 200);
  EXPECT_EQ(parties, 1);
  DoubleClick(kDollX + 90, kDollY + 10);
  EXPECT_EQ(lists, 1);
  CDynamicObj* stranger = Move(Mob(7), 400, 1001, 1000);
  delete doll;
  doll = new CPaperdollGump(kDollX, kDollY, static_cast<CMobile*>(stranger), "", 0);
  doll->AddGump(nullptr);
  DoubleClick(kDollX + 52, kDollY + 200);
  DoubleClick(kDollX + 90, kDollY + 10);
  EXPECT_EQ(parties, 1);
  EXPECT_EQ(lists, 1);
  SocialWindows().openPartyGump = wiredParty;
  SocialWindows().openMessageList = wiredList;
  MessengerId() = -1;
}

// The captions of the profile scroll and the party manifest belong to the paperdoll: they close
// with it, not at the end of their lifetime.
TEST_F(PaperdollTest, CaptionsCloseWithTheirPaperdoll) {
  for (const Worn& w : kWardrobe) player->Equipment(w.layer)->Release();  // nothing worn over the pictures
  ClickAndWait(kDollX + 25, kDollY + 200);
  ClickAndWait(kDollX + 52, kDollY + 200);
  ASSERT_NE(Backpack()->barks, nullptr);
  EXPECT_EQ(Backpack()->barks->text, "Party Manifest");
  ASSERT_NE(Backpack()->barks->nextBark, nullptr);
  EXPECT_EQ(Backpack()->barks->nextBark->text, "Character Profile");
  EXPECT_EQ(Backpack()->barks->owningWindow, doll);
  delete doll;
  doll = nullptr;
  EXPECT_EQ(Backpack()->barks, nullptr);
  for (CGump* g = CGumpManager::Head(); g; g = g->next) EXPECT_FALSE(g->IsBarkGump());
}

// The chat button asks the server to open the chat (0xB5 without a name) unless a chat window is
// open, which is raised instead.
TEST_F(PaperdollTest, TheChatButtonOpensTheChatOrRaisesItsWindow) {
  for (int art : {2018, 2019, 2020}) PutGump(art, 20, 20, 0x1234);
  delete doll;
  doll = new CPaperdollGump(kDollX, kDollY, player, "the Tester", 0);
  doll->AddGump(nullptr);
  TakeSent();
  const int x = kDollX + 185 + 5, y = kDollY + 179 + 5;
  ClickAndWait(x, y);
  PacketBuffer open;
  BuildOpenChat(open, u"");
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{Bytes(open.data(), open.data() + open.size())});
  int raised = 0;
  SocialWindows().raiseChat = [&] { return ++raised > 0; };
  ClickAndWait(x, y);
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_EQ(raised, 1);
}

TEST_F(PaperdollTest, TakingOffOnlyTheOwnAndNotAsAGhost) {
  const uint32_t hat = player->Equipment(6)->serial;
  const auto [x, y] = At(60, 10);
  PressAndDrag(x, y, x + 6, y);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{PickUpBytes(hat, 1)});
  ASSERT_NE(TheDragGump(), nullptr);
  EXPECT_EQ(TheDragGump()->Previewed(), doll) << "dropping it back wears it again";
  h.Release(x + 6, y);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{EquipBytes(hat, 6, kPlayer)});

  CDynamicObj* stranger = Move(Mob(7), 400, 1001, 1000);
  auto* worn = new CDynamicObj();
  worn->SetSerial(Item(0x500));
  worn->graphic = worn->drawGraphic = 5909;
  worn->amount = 1;
  worn->EquipOn(static_cast<CMobile*>(stranger), 6);
  auto* theirs = new CPaperdollGump(0, 0, static_cast<CMobile*>(stranger), "", 0);
  theirs->AddGump(nullptr);
  PressAndDrag(8 + 60, 19 + 10, 8 + 66, 19 + 10);
  h.Release(8 + 66, 19 + 10);
  EXPECT_TRUE(TakeSent().empty()) << "nothing comes off another mobile";
  delete theirs;

  player->graphic = 402;
  CDynamicObj* boots = player->Equipment(3);
  const auto [bx, by] = At(50, 200);
  PressAndDrag(bx, by, bx + 6, by);
  h.Release(bx + 6, by);
  EXPECT_TRUE(TakeSent().empty()) << "a ghost takes nothing off";
  EXPECT_EQ(player->Equipment(3), boots);
}

// The body takes the body alias table's hue when the mobile has none, as the figure in the world.
TEST_F(PaperdollTest, TheBodyTakesTheAliasTablesHueWhenTheMobileHasNone) {
  PutGump(12, 262, 324, 0x4210);  // the body picture, grey
  const auto bodyPixel = [this](uint16_t hue) {
    player->hue = hue;
    doll->SetDirty();
    doll->PaintIfDirty();
    return FramePixel(doll->FrameAt(0), 8 + 250, 19 + 300);
  };
  const uint16_t plain = bodyPixel(0);
  const uint16_t dyed = bodyPixel(33);
  ASSERT_NE(dyed, plain);
  const std::string folder = testenv::UseFreshProgramFolder("doll-body-def");
  for (int k = 0; k < kDefTableCount; ++k)
    ASSERT_TRUE(sampledata::WriteText(folder, DefTableSet::FileName(static_cast<DefKind>(k)),
                                      static_cast<DefKind>(k) == DefKind::Body ? "400 {400} 33\r\n" : ""));
  ASSERT_EQ(DefTableSet::LoadAll(), 1);
  EXPECT_EQ(bodyPixel(0), dyed);
  EXPECT_NE(bodyPixel(40), dyed) << "the mobile's own hue comes first";
  DefTableSet::ResetForTests();
}

// An item in hand over its free layer shows half-blended, hued when it has a hue.
TEST_F(PaperdollTest, TheItemInHandPreviewsHalfBlendedInItsHue) {
  CDynamicObj* hat = player->Equipment(6);
  hat->hue = hat->drawHue = 0x21;
  const auto [x, y] = At(60, 10);
  PressAndDrag(x, y, x + 6, y);
  ASSERT_NE(TheDragGump(), nullptr);
  ASSERT_EQ(TheDragGump()->Previewed(), doll);
  ASSERT_EQ(player->Equipment(6), nullptr);
  doll->SetDirty();
  doll->PaintIfDirty();
  CurrentHueIndex = ItemHueIndex(0x21);
  const uint16_t art = 0x5294;
  uint16_t hued = 0;
  SpanHue(&hued, &art, 1);
  EXPECT_EQ(FramePixel(doll->FrameAt(0), 8 + 50, 19 + 20), Translucent(0x1084, hued)) << "half over the cloak";
  h.Release(x + 6, y);
}

TEST_F(PaperdollTest, WearingElsewhereMarksItDirty) {
  doll->PaintIfDirty();
  EXPECT_EQ(doll->redraw, 0);
  player->Equipment(6)->Release();
  EXPECT_EQ(doll->redraw, 1);
}

// The doll's stamp follows what the world and the player change: its items, their hues, the body,
// war mode on the war button, mail (which the doll notices by itself when drawn), the buttons'
// hover and press, its place and its minimised look.
TEST_F(PaperdollTest, TheDrawStampFollowsTheDoll) {
  PutGump(2027, 20, 10, 0x0101);  // the status button: up, pressed, hovered
  PutGump(2028, 20, 10, 0x0202);
  PutGump(2029, 20, 10, 0x0303);
  PutGump(2021, 20, 10, 0x0404);  // the war button, in peace and in war
  PutGump(2024, 20, 10, 0x0505);
  PutGump(2030, 40, 30, 0x0606);  // the minimised doll
  PutGump(4001, 30, 20, 0x03E0);  // the mailbag with no mail waiting
  PutGump(12, 262, 324, 0x4210);  // the body
  delete doll;  // the buttons take their size from their art when made
  doll = new CPaperdollGump(kDollX, kDollY, player, "the Tester", 0);
  doll->AddGump(nullptr);
  const int statusX = kDollX + 185 + 5, statusY = kDollY + 233 + 5;
  const auto dirty = [this] { WindowServices().paperdollsDirty(player); };
  gumptest::ExpectStampFollowsPicture(
      *doll, {
                 {"the hat is dyed", [&] { player->Equipment(6)->drawHue = 0x21, dirty(); }},
                 {"the body is dyed", [&] { player->hue = 33, dirty(); }},
                 {"the shirt is taken off elsewhere", [&] { player->Equipment(5)->Release(); }},
                 {"war mode", [&] { player->warMode = 1, dirty(); }},
                 {"the messenger starts, no mail waiting", [] { MessengerId() = 7; }},
                 {"the pointer over the status button", [&] { h.Move(statusX, statusY), h.Tick(); }},
                 {"the pointer away", [&] { h.Move(5, 470), h.Tick(); }},
                 {"back over the button", [&] { h.Move(statusX, statusY), h.Tick(); }},
                 {"pressed", [&] { h.Press(statusX, statusY), h.Tick(); }},
                 {"dragged off it and let go", [&] { h.Move(statusX + 60, statusY), h.Tick(), h.Release(statusX + 60, statusY); }},
                 {"moved", [&] { doll->x += 7; }},
                 {"minimised", [&] { doll->Minimize(); }},
                 {"restored", [&] { doll->Restore(); }},
             });
  wintest::ExpectStampKeptOverTicks(*doll, h);
  MessengerId() = -1;
}

}  // namespace
}  // namespace itemtest
