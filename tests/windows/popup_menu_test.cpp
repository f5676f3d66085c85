// Context menus and item properties from their bytes: the menu's entries with their optional fields,
// the menu only for the object asked for, the two modes, the place near the screen's corner, the
// chosen tag; the property list with its lines, arguments and the cleared-list code.
#include <gtest/gtest.h>

#include "core/app.h"
#include "core/cliloc.h"
#include "gump/gump_manager.h"
#include "handlers/extended_command.h"
#include "render/spans.h"
#include "tests/support/gump_test_services.h"
#include "tests/windows/item_window_fixture.h"
#include "windows/bark_gump.h"
#include "windows/container_gump.h"
#include "windows/item_prop_gump.h"
#include "windows/popup_menu.h"
#include "world/object_manager.h"
#include "world/view_scroll.h"

namespace itemtest {
namespace {

constexpr uint32_t kVendor = Mob(9);

// Packet fields go out high byte first, whatever the host's byte order: 0x0114 becomes 01 14.
void Put16(Bytes& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v >> 16));
  Put16(b, static_cast<uint16_t>(v));
}

// An 0xBF packet: id, length, sub-command, then the fields.
Bytes Extended(uint16_t sub, const Bytes& fields) {
  // The length at bytes 1 and 2 is written as zero and patched once the size is known. It counts
  // the whole packet, the five header bytes included, so a sub-command with a 4-byte serial has
  // length 9.
  Bytes b;
  b.push_back(0xBF);
  Put16(b, 0);
  Put16(b, sub);
  for (uint8_t v : fields) b.push_back(v);
  b[1] = static_cast<uint8_t>(b.size() >> 8);
  b[2] = static_cast<uint8_t>(b.size());
  return b;
}
// A menu: entries of (tag, number, flags, extras...).
Bytes Menu(uint32_t serial, std::initializer_list<std::vector<uint16_t>> entries) {
  // Seven bytes come before the first entry: a zero word, the serial and a one-byte count. The
  // helper doesn't check that an entry's extra words match its flags, so the caller must keep the
  // two in step.
  Bytes f;
  Put16(f, 0);
  Put32(f, serial);
  f.push_back(static_cast<uint8_t>(entries.size()));
  for (const std::vector<uint16_t>& e : entries)
    for (uint16_t v : e) Put16(f, v);
  return Extended(0x14, f);
}

TEST(PopupMenuBytes, OptionalFieldsFollowTheirFlagsInOrder) {
  // Entry 5 sets all the optional bits at once (0xE4), so its 9, 10 and 34 would land in the wrong
  // members if the reader took them in another order. Entry 6 has none and shows that the reader
  // is still aligned after the variable-length ones.
  const Bytes packet = Menu(kVendor, {{1, 100, 0x00}, {2, 101, 0x84, 7}, {3, 102, 0x40, 8}, {4, 103, 0x20, 33},
                                      {5, 104, 0xE4, 9, 10, 34}, {6, 105, 0x01}});
  uint32_t serial = 0;
  std::vector<PopupMenuEntry> entries;
  ASSERT_TRUE(ReadPopupMenu(packet, serial, entries));
  EXPECT_EQ(serial, kVendor);
  ASSERT_EQ(entries.size(), 6u);
  EXPECT_EQ(entries[1].extra84, 7);
  EXPECT_EQ(entries[2].extra40, 8);
  EXPECT_EQ(entries[3].hue, 33);
  EXPECT_EQ(entries[4].extra84, 9);
  EXPECT_EQ(entries[4].extra40, 10);
  EXPECT_EQ(entries[4].hue, 34);
  EXPECT_EQ(entries[5].tag, 6);
  // The packet carries a 16-bit number and the reader adds 3000000 to it, so 105 becomes 3000105.
  EXPECT_EQ(entries[5].number, 3000105u);
}

TEST(PopupMenuBytes, OnlyWholeEntriesAreKept) {
  const Bytes whole = Menu(kVendor, {{1, 100, 0x20, 5}, {2, 101, 0x20, 6}});
  for (std::size_t cut = 5; cut < whole.size(); ++cut) {
    Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    // The length field is rewritten to fit the cut, so the packet agrees with itself and just its
    // count byte still promises two entries.
    part[1] = static_cast<uint8_t>(cut >> 8);
    part[2] = static_cast<uint8_t>(cut);
    uint32_t serial = 0;
    std::vector<PopupMenuEntry> entries;
    const bool read = ReadPopupMenu(part, serial, entries);
    const std::size_t body = cut - 5;
    SCOPED_TRACE(cut);
    // The first 7 body bytes are the fixed part, and without them the read fails. Each entry here
    // takes 8 bytes because of its hue word: a cut at 20 leaves a body of 15 and one entry, while
    // a cut at 27 leaves 22 and still one.
    EXPECT_EQ(read, body >= 7);
    EXPECT_EQ(entries.size(), body < 7 ? 0u : (body - 7) / 8);
  }
}

Bytes Properties(uint32_t serial, uint32_t title, std::initializer_list<uint32_t> codes, const std::string& text = "") {
  Bytes f;
  Put32(f, serial);
  Put32(f, title);
  for (uint32_t c : codes) {
    Put32(f, c);
    // This code is followed by a length and text in place of a value. The two codes excluded below
    // have nothing after them. Other codes get a value derived from the number: 1060401 carries 1,
    // and a multiple of 7 such as 1060402 carries 0xFFFF.
    if (c == 0xFFFFFFFD) {
      Put16(f, static_cast<uint16_t>(text.size()));
      f.insert(f.end(), text.begin(), text.end());
    } else if (c != 0xFFFFFFFF && c != 0xFFFFFFFC) {
      Put16(f, static_cast<uint16_t>(c % 7 == 0 ? 0xFFFF : c % 100));
    }
  }
  return Extended(0x10, f);
}

TEST(ItemPropertyBytes, LinesArgumentsAndTheClearedList) {
  ItemPropertyList list;
  ASSERT_TRUE(ReadItemProperties(Properties(Item(1), 1020000, {1060400, 1060401, 0xFFFFFFFD, 1060403}, "sharp"),
                                 list));
  EXPECT_EQ(list.serial, Item(1));
  EXPECT_EQ(list.title, 1020000u);
  // Four codes give three lines, since the argument code fills the arguments and adds no line.
  ASSERT_EQ(list.lines.size(), 3u);
  EXPECT_EQ(list.lines[0].number, 1060400u);
  EXPECT_EQ(list.lines[0].value, 0);
  EXPECT_EQ(list.lines[1].value, 1);
  EXPECT_TRUE(list.hasArguments);
  EXPECT_EQ(list.arguments, "sharp");

  // The same list object is read into again, so the single line expected below also shows that the
  // earlier three don't remain.
  ASSERT_TRUE(ReadItemProperties(Properties(Item(1), 5, {1060400, 0xFFFFFFFC, 1060401}), list));
  EXPECT_TRUE(list.propertyListCleared);
  EXPECT_EQ(list.lines.size(), 1u) << "the cleared-list code ends the list";
}

TEST(ItemPropertyBytes, ArgumentsAreBoundedByTheBytesAndCutAt1023) {
  ItemPropertyList list;
  Bytes packet = Properties(Item(1), 5, {0xFFFFFFFD}, std::string(1500, 'a'));
  ASSERT_TRUE(ReadItemProperties(packet, list));
  EXPECT_EQ(list.arguments.size(), 1023u);
  // A length past the packet's end reads only what is there.
  packet = Properties(Item(1), 5, {0xFFFFFFFD}, "abc");
  // The packet ends with two length bytes and "abc", so the fifth byte from the end is the
  // length's high byte. The claimed length becomes 0x4003, or 16387, with three bytes present.
  packet[packet.size() - 5] = 0x40;
  ASSERT_TRUE(ReadItemProperties(packet, list));
  EXPECT_EQ(list.arguments, "abc");
}

class PopupMenuTest : public ItemWindowTest {
 protected:
  void SetUp() override {
    ItemWindowTest::SetUp();
    PutGump(5602, 20, 10, 0x7C00);
    for (int i = 0; i < 9; ++i) PutGump(2620 + i, 8, 8, 0x2108);
    vendor = Move(kVendor, 400, 1001, 1000);
    // The view over the vendor: its popups and barks stand inside the screen.
    int32_t ax = 0, ay = 0;
    vendor->GetTextAnchor(ax, ay);
    // Screen position is world position minus scroll, so the vendor's text anchor lands at 300,
    // 300.
    TheViewScroll() = {ax - 300, ay - 300};
    // This bit enables context menu requests; with it clear, RequestContextMenu sends just the
    // look.
    CApp::Instance().characterListFlags = 0x08;
  }
  void TearDown() override {
    // The scroll and the flags are global state and would carry over into later tests if left set.
    TheViewScroll() = {};
    CApp::Instance().characterListFlags = 0;
    ItemWindowTest::TearDown();
  }
  CDynamicObj* vendor = nullptr;
};

TEST_F(PopupMenuTest, RequestSendsTheLookAndTheMenuRequest) {
  h.Move(100, 120);
  RequestContextMenu(kVendor);
  Bytes serial;
  Put32(serial, kVendor);
  const Bytes request = Extended(0x13, serial);
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{LookBytes(kVendor), request}));
  CApp::Instance().characterListFlags = 0;
  RequestContextMenu(kVendor);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{LookBytes(kVendor)}) << "without context menus: the look alone";
}

TEST_F(PopupMenuTest, AMenuForAnotherObjectIsIgnored) {
  h.Move(100, 120);
  RequestContextMenu(kVendor);
  // The wrong serial must not use up the pending request either: the vendor's own menu, arriving
  // next, still opens.
  HandleExtendedCommand(Menu(Mob(10), {{1, 100, 0}}));
  EXPECT_FALSE(IsPopupMenuOpen());
  EXPECT_TRUE(PopupMenu().entries.empty());
  HandleExtendedCommand(Menu(kVendor, {{1, 100, 0}}));
  ASSERT_TRUE(IsPopupMenuOpen());
  // The menu opens where the mouse stood at the request.
  EXPECT_EQ(PopupMenu().menu->x, 100);
  EXPECT_EQ(PopupMenu().menu->y, 120);
}

// Entries flagged 0x02 are missing in the first menu; its button opens them all.
TEST_F(PopupMenuTest, HiddenEntriesAndTheMoreButton) {
  RequestContextMenu(kVendor);
  HandleExtendedCommand(Menu(kVendor, {{1, 100, 0}, {2, 101, 0x02}, {3, 102, 0x01}}));
  ASSERT_TRUE(IsPopupMenuOpen());
  EXPECT_EQ(PopupMenu().menu->tags, (std::vector<uint16_t>{1, 3}));
  EXPECT_EQ(PopupMenu().menu->hidden, 1);
  CGump* more = PopupMenu().menu->firstChild;
  ASSERT_NE(more, nullptr);
  int bx = 0, by = 0;
  // The button's own position is relative to its parent, while the harness takes screen
  // coordinates.
  more->GumpToScreenCoords(bx, by);
  h.Move(bx + 2, by + 2);
  h.Press(bx + 2, by + 2);
  h.Release(bx + 2, by + 2);
  ASSERT_TRUE(IsPopupMenuOpen());
  // The menu is fetched through PopupMenu() again after the click, so the test doesn't depend on
  // the first window surviving the change of mode.
  EXPECT_EQ(PopupMenu().menu->mode, 2);
  EXPECT_EQ(PopupMenu().menu->tags, (std::vector<uint16_t>{1, 2, 3}));
}

TEST_F(PopupMenuTest, NearTheCornerItStaysTenPixelsInside) {
  h.Move(635, 475);
  RequestContextMenu(kVendor);
  HandleExtendedCommand(Menu(kVendor, {{1, 100, 0}, {2, 101, 0}}));
  ASSERT_TRUE(IsPopupMenuOpen());
  const CGump* m = PopupMenu().menu;
  // The far edges are checked instead of x and y, so the result doesn't depend on the measured
  // text: 640 - 10 and 480 - 10.
  EXPECT_EQ(m->x + m->width, 630);
  EXPECT_EQ(m->y + m->height, 470);
}

// A greyed entry can still be chosen: its tag goes back; a click outside closes without a choice.
TEST_F(PopupMenuTest, TheChosenTagGoesBack) {
  h.Move(50, 50);
  RequestContextMenu(kVendor);
  HandleExtendedCommand(Menu(kVendor, {{7, 100, 0}, {9, 101, 0x01}}));
  // Drops the look and the menu request, so the comparison below sees the choice alone.
  TakeSent();
  const CPopupMenuMgr* m = PopupMenu().menu;
  // One line height below the margin is the second row, which has index 1; the extra 2 pixels keep
  // the point off the edge.
  const int rowX = m->x + CPopupMenuMgr::kMargin + 2, rowY = m->y + CPopupMenuMgr::kMargin + m->lineHeight + 2;
  h.Move(rowX, rowY);
  h.Tick(10);
  EXPECT_EQ(PopupMenu().menu->row, 1);
  h.Press(rowX, rowY);
  h.Release(rowX, rowY);
  Bytes fields;
  Put32(fields, kVendor);
  // The reply carries the entry's tag, 9, and not its row index, 1.
  Put16(fields, 9);
  const Bytes choice = Extended(0x15, fields);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{choice});
  EXPECT_FALSE(IsPopupMenuOpen());

  RequestContextMenu(kVendor);
  HandleExtendedCommand(Menu(kVendor, {{7, 100, 0}}));
  TakeSent();
  // The press alone closes the menu, and the release that follows must not send anything.
  h.Press(600, 400);
  EXPECT_FALSE(IsPopupMenuOpen());
  h.Release(600, 400);
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(PopupMenuTest, PropertiesWithTheClearedListShowMessage1038000) {
  // The list also holds an ordinary line, yet the body shows message 1038000 alone.
  HandleExtendedCommand(Properties(kVendor, 1020000, {1060400, 0xFFFFFFFC}));
  ASSERT_NE(vendor->barks, nullptr);
  ASSERT_TRUE(vendor->barks->IsItemPropGump());
  auto* popup = static_cast<CItemPropGump*>(static_cast<CGump*>(vendor->barks));
  EXPECT_EQ(popup->BodyText(), u"[" + GetClilocString(1038000) + u"]");
  EXPECT_GT(popup->width, 4);
  EXPECT_EQ(popup->height, 36 + gumptest::kBuiltinLineHeight) << "the title's rows and the body as measured";
  HandleExtendedCommand(Properties(kVendor, 1020000, {}));
  EXPECT_EQ(vendor->barks->height, 36) << "no body";
}

int ListedPropertyPopups() {
  int n = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) n += g->IsItemPropGump();
  return n;
}

// The popup the server's 0xBF 0x10 makes is a window of the screen: drawn over its object, hit
// there, replaced by the next one for the object, gone after its lifetime.
TEST_F(PopupMenuTest, APropertyPopupIsDrawnHitAndExpires) {
  HandleExtendedCommand(Properties(kVendor, 1020000, {1060400}));
  ASSERT_NE(vendor->barks, nullptr);
  auto* popup = static_cast<CItemPropGump*>(static_cast<CGump*>(vendor->barks));
  EXPECT_EQ(ListedPropertyPopups(), 1);
  // A drawn pixel of its title.
  const FrameBitmap* b = popup->FrameAt(0);
  ASSERT_NE(b, nullptr);
  int px = -1, py = -1;
  // Scans row by row for the first pixel above 1 and stops there. With a width of 50, index 120
  // gives px 20 and py 2.
  for (int i = 0; i < b->width * b->height && px < 0; ++i)
    if (b->pixels[i] > 1) px = i % b->width, py = i / b->width;
  ASSERT_GE(px, 0);
  const int sx = popup->x + px, sy = popup->y + py;
  h.Frame();
  EXPECT_EQ(gumptest::Harness::Presented(sx, sy), b->pixels[py * b->width + px]) << "drawn over the vendor";
  EXPECT_EQ(CGumpManager::GetGumpAt(sx, sy, nullptr, true), popup);

  // The old popup is replaced here, so popup and b must not be read after this; sx and sy stay
  // usable.
  HandleExtendedCommand(Properties(kVendor, 1020001, {1060400}));
  EXPECT_EQ(ListedPropertyPopups(), 1) << "the next popup for the object replaces it";
  // The two ticks bracket the lifetime of barkTimeModifier * 40, counted from the second popup:
  // 100 before its end, then 100 past it.
  h.Tick(Config().barkTimeModifier * 40 - 100);
  EXPECT_EQ(ListedPropertyPopups(), 1);
  h.Tick(200);
  EXPECT_EQ(ListedPropertyPopups(), 0);
  EXPECT_EQ(vendor->barks, nullptr);
  h.Frame();
  EXPECT_EQ(gumptest::Harness::Presented(sx, sy), 0) << "nothing left drawn there";
}

// The popup takes its place in the object's stack: the older barks move up by its height, and a
// later bark over it fades it.
TEST_F(PopupMenuTest, APopupStacksAndFadesLikeABark) {
  vendor->AddBark("older", 0, 3);
  // The head of the vendor's list is the newest bark, so this pointer has to be saved before the
  // popup takes its place.
  CBarkGump* older = vendor->barks;
  const int before = older->y;
  TheBarkJournalPrefix() = {3, ""};
  HandleExtendedCommand(Properties(kVendor, 1020000, {1060400}));
  EXPECT_EQ(TheBarkJournalPrefix().mode, 1) << "the popup's lines used up the journal prefix";
  ASSERT_TRUE(vendor->barks->IsItemPropGump());
  CBarkGump* popup = vendor->barks;
  EXPECT_EQ(older->y, before - popup->height);
  EXPECT_EQ(popup->nextBark, older);

  const FrameBitmap* b = popup->FrameAt(0);
  int px = -1, py = -1;
  for (int i = 0; i < b->width * b->height && px < 0; ++i)
    if (b->pixels[i] > 1) px = i % b->width, py = i / b->width;
  ASSERT_GE(px, 0);
  const uint16_t ink = b->pixels[py * b->width + px];
  // A newer bark laid over it, its own pixels clear of the point.
  vendor->AddBark("newer", 0, 3);
  CGump* cover = vendor->barks;
  ASSERT_NE(cover, popup);
  // The 3 by 3 cover starts one pixel up and left of the point, which puts the point under its
  // centre. Its pixels are zeroed, so what shows there is the popup's own ink, blended with black
  // because a newer bark overlaps it.
  cover->x = popup->x + px - 1;
  cover->y = popup->y + py - 1;
  FrameBitmap* c = cover->SetFrameBitmap(0, 3, 3);
  for (int i = 0; i < 9; ++i) c->pixels[i] = 0;
  cover->width = cover->stride = cover->height = 3;
  h.Frame();
  EXPECT_EQ(gumptest::Harness::Presented(popup->x + px, popup->y + py), Translucent(0, ink));
}

TEST_F(PopupMenuTest, AnEleventhLineIsDroppedAndValuesPrintInDecimal) {
  std::vector<uint32_t> codes;
  for (uint32_t i = 0; i < 11; ++i) codes.push_back(1060400 + i);
  Bytes f;
  // Built by hand because Properties() derives the values from the codes, and this test needs its
  // own.
  Put32(f, kVendor);
  Put32(f, 1020000);
  for (uint32_t c : codes) {
    Put32(f, c);
    // 65000 doesn't fit a signed 16-bit number and would print as -536 if read as one. The first
    // line's 0xFFFF stands for no value.
    Put16(f, c == 1060400 ? 0xFFFF : 65000);
  }
  Put32(f, 0xFFFFFFFF);
  HandleExtendedCommand(Extended(0x10, f));
  auto* popup = static_cast<CItemPropGump*>(static_cast<CGump*>(vendor->barks));
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->lines.size(), 10u);
  const std::u16string body = popup->BodyText();
  // The first value follows the second name: one bracket, the first name, one slash, then the
  // second name.
  EXPECT_EQ(body.find(u": 65000"), 1 + GetClilocString(1060400).size() + 1 + GetClilocString(1060401).size());
  EXPECT_EQ(body.substr(0, GetClilocString(1060400).size() + 2), u"[" + GetClilocString(1060400) + u"/");
}

// A popup for an item in a closed container is never made; in an open window it stands at the
// window's last press point.
TEST_F(PopupMenuTest, APopupNeedsItsHolderWindow) {
  CDynamicObj* book = PutItem(Item(0x700), kBookGraphic, kBackpack, 60, 80);
  // An unchanged registry size shows that no gump was left behind, beyond none being attached to
  // the book.
  const std::size_t gumps = PointerRegistry::Instance().Size();
  HandleExtendedCommand(Properties(Item(0x700), 1020000, {}));
  EXPECT_EQ(book->barks, nullptr);
  EXPECT_EQ(PointerRegistry::Instance().Size(), gumps);

  CContainerGump* window = OpenWindow(Backpack());
  ASSERT_NE(window, nullptr);
  window->pressX = 70;
  window->pressY = 90;
  HandleExtendedCommand(Properties(Item(0x700), 1020000, {}));
  ASSERT_NE(book->barks, nullptr);
  const CGump* popup = book->barks;
  // The press point is relative to the window, which stands at 100, 50. The popup is centred on
  // that point and its bottom edge rests there.
  EXPECT_EQ(popup->x + popup->width / 2, 100 + 70);
  EXPECT_EQ(popup->y + popup->height, 50 + 90);
  // Closing the container window also removes the book inside it, so book and popup are dangling
  // pointers after this; the check looks the serial up instead.
  delete window;
  EXPECT_EQ(GetObjectBySerial(Item(0x700)), nullptr);
}

}  // namespace
}  // namespace itemtest
