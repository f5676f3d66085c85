// The page box's menu as data: every player command's line, the outcomes' numbers, the greyed
// "Goto Scene" of a facet without a letter, and the exact 0x12 text commands of an outcome and an
// escalation (an empty note, one with a line break, a full one).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "social/gm_page_menu.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Of(const PacketBuffer& p) { return Bytes(p.data(), p.data() + p.size()); }

// 0x12, its length, the command type, the text and its NUL, then whatever follows.
Bytes TextCommand(uint8_t type, const std::string& text, const Bytes& after = {}) {
  Bytes b;
  b.reserve(5 + text.size() + after.size());
  for (uint8_t v : {uint8_t{0x12}, uint8_t{0}, uint8_t{0}, type}) b.push_back(v);
  for (char c : text) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  for (uint8_t v : after) b.push_back(v);
  b[1] = static_cast<uint8_t>(b.size() >> 8);
  b[2] = static_cast<uint8_t>(b.size());
  return b;
}

TEST(GMPageMenu, PlayerCommandsNameTheCustomerOrThePlayer) {
  GMPageRecord page;
  page.customerSerial = 0x1234;
  page.x = 1500;
  page.y = 1600;
  page.z = 7;
  constexpr uint32_t kMe = 0xF00;
  const std::pair<int, const char*> cases[] = {
      {20, "=go #4660"}, {21, "=tp (1500 1600 7) i"}, {5, "=tr #4660"},  {3, "=ip #4660"},
      {38, "=ss 4660"},  {39, "=fl #4660"},            {40, "=fl #3840"}, {99, ""},
  };
  for (const auto& [id, line] : cases) EXPECT_EQ(PagePlayerCommand(id, page, kMe), line) << id;

  page.customerSerial = 0xFFFFFFFF;
  EXPECT_EQ(PagePlayerCommand(39, page, kMe), "=fl #4294967295") << "an offline customer is still named";
  page.customerSerial = 0;
  EXPECT_EQ(PagePlayerCommand(39, page, kMe), "=fl #3840") << "serial 0 follows the player";

  for (uint16_t facet : {0, 1, 2, 3, 7}) {
    page.facet = facet;
    const std::vector<PageMenuItem> items = PagePlayerMenu(page);
    ASSERT_EQ(items[1].id, 21);
    EXPECT_EQ(items[1].greyed, facet >= 3) << facet;
    EXPECT_EQ(PagePlayerCommand(21, page, kMe).empty(), facet >= 3) << facet;
  }
}

TEST(GMPageMenu, TheDoneMenuListsTheOutcomesThenEscalation) {
  const std::vector<PageMenuItem> items = PageDoneMenu();
  std::vector<int> ids;
  for (const PageMenuItem& i : items) ids.push_back(i.id);
  EXPECT_EQ(ids, (std::vector<int>{23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 0, 37}));
  for (int id = 23; id <= 35; ++id) EXPECT_EQ(PageOutcome(id), id - 23);
  EXPECT_EQ(PageOutcome(37), kEscalateOutcome);
  EXPECT_EQ(PageOutcome(36), -1);
  EXPECT_EQ(PageOutcome(20), -1);
}

TEST(GMPageMenu, OutcomesAndEscalationsAreTextCommands) {
  PacketBuffer p;
  BuildVisListCommand(p);
  EXPECT_EQ(Of(p), TextCommand(0x6B, "vislist 0"));
  BuildPageOutcome(p, 12);
  EXPECT_EQ(Of(p), TextCommand(0xDB, "12"));

  BuildEscalation(p, 14, u"");
  EXPECT_EQ(Of(p), TextCommand(0xEF, "14", {0, 0})) << "an empty note: count 0, no units";
  BuildEscalation(p, 14, u"a\rb\u20ac");
  EXPECT_EQ(Of(p), TextCommand(0xEF, "14", {0, 8, 'a', 0, 13, 0, 'b', 0, 0xAC, 0x20})) << "low byte first";
  const std::u16string full(255, u'z');
  BuildEscalation(p, 14, full);
  Bytes units = {0x01, 0xFE};
  for (int i = 0; i < 255; ++i) units.insert(units.end(), {'z', 0});
  EXPECT_EQ(Of(p), TextCommand(0xEF, "14", units));
}

}  // namespace
