/*
 * Sets up a small world with a player and a backpack for the item-window tests, and gives them
 * mouse gestures and the packets to compare with. SetUp replaces the art lookup, the sound and the
 * picking hooks with ones that read or fill the fixture's own fields, and TearDown closes the
 * windows before it takes the world away. The expected packets are made by the net layer's own
 * builders, so a comparison checks which packet was sent with which values, not its encoding.
 * TakeSent hands over what has gathered since the last call.
 */
#include "tests/windows/item_window_fixture.h"

#include "gump/gump_manager.h"
#include "net/network.h"
#include "net/packet_codec.h"
#include "net/world_packets.h"
#include "render/data_entries.h"
#include "render/unicode_font.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/font_writers.h"
#include "windows/bark_gump.h"
#include "windows/container_gump.h"
#include "windows/item_windows.h"
#include "windows/popup_menu.h"
#include "windows/targeting_state.h"
#include "world/container_obj.h"
#include "world/object_manager.h"

namespace itemtest {

namespace {
Bytes BytesOf(const PacketBuffer& p) { return Bytes(p.data(), p.data() + p.size()); }
}  // namespace

FakeGameView::FakeGameView() : CGump(0, 0, nullptr, nullptr, 0, 640, 480) { debugName = "fake game view"; }

void ItemWindowTest::SetUp() {
  WorldTest::SetUp();
  // The journal measures the lines of item properties in the Unicode fonts.
  UseUnicodeFontImages(&sampledata::SampleUnicodeFont(0), &sampledata::SampleUnicodeFont(1),
                       &sampledata::SampleUnicodeFont(2));
  h.Install();
  // The windows' part of the gump layer's services, as the program installs it.
  gumpsvc::Get().expireBarks = &ExpireBarks;
  gumpsvc::Get().repositionBarks = &RepositionAllBarks;
  gumpsvc::Get().closePopupMenuOutside = &ClosePopupMenuOutside;
  RegisterItemWindowFactories();
  // The entry points into the bytes held in art_, so they must stay in place while a window may
  // draw them. Other index files, and graphics that were never put, get an empty entry.
  DataEntries().lookup = [this](int indexFile, int, uint32_t id) -> DataEntry {
    if (indexFile != kArtIndexFile) return {};
    auto it = art_.find(id);
    if (it == art_.end()) return {};
    return DataEntry{it->second.data(), it->second.size(), 0};
  };
  WorldActions().playSound = [this](int id, bool, int, int) { sounds.push_back(id); };
  // Picks are scripted: the queue is used up first, one item a call, and after that every call
  // gives picked.
  WorldActions().pickDrawItem = [this](int, int, int) {
    if (pickSequence.empty()) return picked;
    CDrawItem* next = pickSequence.front();
    pickSequence.erase(pickSequence.begin());
    return next;
  };
  // This state is global and would otherwise carry a target, menu or dragged item over from an
  // earlier test.
  targeting_state::ResetForTests();
  PopupMenu() = PopupMenuState{};
  CObjectManager::DragInProgress() = false;
  CObjectManager::DraggedItem() = DraggedItemRecord{};

  PutGump(60, 200, 180, kBagArtColour);
  PutGump(80, 30, 20, 0x3333);
  PutItemArt(kBagGraphic, 20, 20, 0x4444);
  PutItemArt(kBookGraphic, 10, 10);
  PutItemArt(kBreadGraphic, 10, 10);
  // Three graphics in a row with colours of their own, so that a test can tell which one was
  // drawn.
  for (int i = 0; i < 3; ++i) PutItemArt(static_cast<uint16_t>(kCoinGraphic + i), 12, 12, static_cast<uint16_t>(0x5550 + i));

  player = MakePlayer(kPlayer, 1000, 1000, 0);
  auto* pack = new CContainerObj(kBackpack, kBagGraphic, 0, true);
  // Slot 21 is where Backpack() looks for it.
  pack->EquipOn(player, 21);
}

// Windows go first, while the objects they show still exist. The lookup is put back at the end, as
// the lambda refers to this fixture and its art.
void ItemWindowTest::TearDown() {
  CGumpManager::CloseAllGumps();
  network::ResetForTests();
  targeting_state::ResetForTests();
  CObjectManager::DraggedItem() = DraggedItemRecord{};
  WorldTest::TearDown();
  h.Uninstall();
  DataEntries().lookup = &DataEntryFromBlockCache;
}

void ItemWindowTest::PutItemArt(uint16_t graphic, int w, int hgt, uint16_t colour) {
  // The same 0x4000 offset is used as in the art index. Putting a graphic again replaces its
  // bytes.
  art_[0x4000u + graphic] = sampledata::EncodeItemArt(w, hgt, std::vector<uint16_t>(static_cast<std::size_t>(w * hgt), colour));
}

// Null without a player, with nothing in the slot, or when the item there is no container.
CContainerObj* ItemWindowTest::Backpack() const {
  CDynamicObj* pack = player ? player->Equipment(21) : nullptr;
  return pack && pack->IsContainer() ? static_cast<CContainerObj*>(pack) : nullptr;
}

CDynamicObj* ItemWindowTest::PutItem(uint32_t serial, uint16_t graphic, uint32_t container, int x, int y,
                                     uint16_t amount) {
  return PutIn(serial, graphic, container, x, y, amount);
}

CContainerGump* ItemWindowTest::OpenWindow(CContainerObj* container) {
  CGump* g = CGumpManager::OpenGump(container, GetContainerGumpId(container->graphic), nullptr, true);
  if (!g || !g->IsContainerGump()) return nullptr;
  // A fixed place, so that tests can work out their click points from (100, 50).
  g->x = 100;
  g->y = 50;
  return static_cast<CContainerGump*>(g);
}

FakeGameView* ItemWindowTest::AddGameView() {
  auto* view = new FakeGameView();
  // Behind every window: linked at the back of the list.
  view->AddGump(nullptr);
  // A view that is the only window is already at the back, and nothing needs moving.
  if (CGump* head = CGumpManager::Head(); head == view && view->next) {
    CGumpManager::Head() = view->next;
    view->next->prev = nullptr;
    CGump* tail = CGumpManager::Tail();
    tail->next = view;
    view->prev = tail;
    // Cleared after its last use above; left as it was, it would close the list into a ring.
    view->next = nullptr;
    CGumpManager::Tail() = view;
  }
  return view;
}

std::vector<Bytes> ItemWindowTest::TakeSent() {
  std::vector<Bytes> out;
  out.swap(sent_);
  return out;
}

Bytes ItemWindowTest::DropBytes(uint32_t item, uint16_t x, uint16_t y, uint8_t z, uint32_t container) {
  PacketBuffer p;
  BuildDropItem(p, item, x, y, z, container);
  return BytesOf(p);
}

Bytes ItemWindowTest::EquipBytes(uint32_t item, uint8_t layer, uint32_t mobile) {
  PacketBuffer p;
  BuildEquipRequest(p, item, layer, mobile);
  return BytesOf(p);
}

Bytes ItemWindowTest::LookBytes(uint32_t serial) {
  PacketBuffer p;
  BuildSingleClick(p, serial);
  return BytesOf(p);
}

Bytes ItemWindowTest::UseBytes(uint32_t serial) {
  PacketBuffer p;
  BuildDoubleClick(p, serial);
  return BytesOf(p);
}

Bytes ItemWindowTest::PickUpBytes(uint32_t serial, uint16_t amount) {
  PacketBuffer p;
  BuildPickUpItem(p, serial, amount);
  return BytesOf(p);
}

// Waits past the double-click time, so the click counts as a single one and does not pair with the
// next.
void ItemWindowTest::ClickAndWait(int x, int y) {
  h.Move(x, y);
  h.Press(x, y);
  h.Release(x, y);
  h.Tick(h.doubleClick + 1);
}

// The 10 between the clicks has to stay below h.doubleClick.
void ItemWindowTest::DoubleClick(int x, int y) {
  h.Move(x, y);
  h.Press(x, y);
  h.Release(x, y);
  h.Tick(10);
  h.Press(x, y);
  h.Release(x, y);
}

// Leaves the button down; the test itself releases it where the drag should end.
void ItemWindowTest::PressAndDrag(int x, int y, int tx, int ty) {
  h.Move(x, y);
  h.Press(x, y);
  h.Tick(10);
  h.Move(tx, ty);
  h.Tick(10);
}

}  // namespace itemtest
