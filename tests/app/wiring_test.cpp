// The program's wiring as the program itself runs it: after the start-up on the sample installation
// (headless), every entry of every hook table is installed except the listed stand-ins, and each
// seam answers what the part behind it answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/main_window.h"
#include "core/cliloc.h"
#include "core/hook.h"
#include "core/ks_report.h"
#include "core/language_manager.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/yes_no_gump.h"
#include "gump/mouse_manager.h"
#include "media/sound_manager.h"
#include "media/stream_buf.h"
#include "net/network.h"
#include "platform/headless/headless_window.h"
#include "render/graphic_manager.h"
#include "render/gump_art.h"
#include "render/unicode_font.h"
#include "tests/app/program_child.h"
#include "tests/app/stand_ins.h"
#include "tests/net/net_fixture.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/cursor_art.h"
#include "tools/sampledata/lib/indexed_file_writer.h"
#include "windows/item_window_hooks.h"
#include "windows/status_gump.h"
#include "windows/text_manager.h"
#include "world/game_data_links.h"
#include "world/map_manager.h"
#include "world/object_manager.h"
#include "world/player_object.h"
#include "world/skill_groups.h"
#include "world/world_actions.h"

namespace {

using programtest::ChildChecks;
using programtest::StartTheProgram;

using WiringTest = programtest::StartedProgramTest;

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// In the child: every empty entry must be a listed stand-in, every listed stand-in an empty entry.
[[noreturn]] void CheckEveryEntryIsInstalledButTheStandIns() {
  StartTheProgram();
  ChildChecks check;
  std::set<std::string> seen;
  std::size_t entries = 0;
  for (const HookTable* t : HookTable::All()) {
    for (const HookEntry* e : t->entries()) {
      ++entries;
      const std::string name = std::string(t->name()) + "." + e->name();
      seen.insert(name);
      const bool standIn = standins::IsStandIn(t->name(), e->name());
      check.Expect(e->installed() || standIn, "not installed and not a listed stand-in: " + name);
      check.Expect(!e->installed() || !standIn, "installed, so no longer a stand-in (take it off the list): " + name);
    }
  }
  for (const standins::StandIn& s : standins::kStandIns)
    check.Expect(seen.count(s.entry) == 1, std::string("a listed stand-in that no table has: ") + s.entry);
  check.Expect(entries > 100, "the tables were walked");
  check.End();
}

TEST_F(WiringTest, AfterTheStartUpEveryEntryIsInstalledButTheListedStandIns) {
  EXPECT_EXIT(CheckEveryEntryIsInstalledButTheStandIns(), ::testing::ExitedWithCode(0), "");
}

// The width of a text in Unicode font 0, read from the sample's font file itself: for each
// character the glyph's x offset and width and one pixel of gap; a space is 8.
int WidthFromTheFontFile(const std::string& fontFile, const std::u16string& text) {
  const std::string bytes = testenv::ReadTextFile(fontFile);
  auto u8 = [&](std::size_t at) { return static_cast<uint8_t>(bytes[at]); };
  int width = 0;
  for (char16_t c : text) {
    if (c == u' ') {
      width += 8;
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(c) * 4;
    const uint32_t glyph = u8(at) | u8(at + 1) << 8 | u8(at + 2) << 16 | static_cast<uint32_t>(u8(at + 3)) << 24;
    if (glyph == 0) continue;
    width += static_cast<int8_t>(u8(glyph)) + static_cast<int8_t>(u8(glyph + 2)) + 1;
  }
  return width;
}

// In the child: one call per seam, compared with the answer of the part behind it.
[[noreturn]] void CheckTheSeams(const std::string& folder) {
  std::vector<std::string> warnings;
  KSReport::SetSinkForTests([&](ReportLevel level, const std::string& text) {
    if (level == ReportLevel::Warning) warnings.push_back(text);
  });
  StartTheProgram();
  ChildChecks check;

  // The language sections are read where they are: no warning of a place looked at in vain.
  for (const std::string& w : warnings) check.Expect(w.find(".enu'") == std::string::npos, "a start-up warning: " + w);

  // Localized strings: the world's names are the language manager's.
  check.Expect(LocalizedString(500008) == GetClilocString(500008), "LocalizedString(500008) is GetClilocString's");
  check.Expect(LocalizedString(500008) == u"Welcome to Kestra Online!", "message 500008: " + Narrow(LocalizedString(500008)));
  check.Expect(LocalizedString(1023240) == u"tree", "the tree's label: " + Narrow(LocalizedString(1023240)));
  check.Expect(UserLanguageCode() == LanguageManager::getUserLanguageCodeString(),
               "the label language is the language manager's: " + UserLanguageCode());

  // The movement table: the animation-info file of the sample (monsters 8 and 4).
  const AnimInfoEntry& monster = TheAnimInfoTable()[1];
  check.Expect(monster.walk == 8 && monster.run == 4, "the sample's animinfo.mul was read");
  check.Expect(MovementTableEntry(1).walk == monster.walk && MovementTableEntry(1).run == monster.run,
               "MovementTableEntry(1) is the animation-info table's");
  check.Expect(MovementTableEntry(400).walk == 4 && MovementTableEntry(400).run == 2, "MovementTableEntry(400)");

  // Gump art sizes: the world asks the gump art file.
  int32_t w = 0, h = 0, gw = 0, gh = 0;
  GetGumpSize(2600, gw, gh);
  check.Expect(GumpArtSize(2600, w, h) && w == gw && h == gh && w == 44 && h == 44, "GumpArtSize(2600)");
  check.Expect(!GumpArtSize(1234, w, h), "no gump art 1234");

  // The gump layer's Unicode text is measured in the loaded fonts.
  const std::u16string text = u"Kestra Online";
  const int fromFile = WidthFromTheFontFile(folder + "/unifont.mul", text);
  check.Expect(fromFile > 0 && gumpsvc::Get().unicodeWidth(text.c_str()) == fromFile,
               "the gump layer's width of \"Kestra Online\" (" +
                   std::to_string(gumpsvc::Get().unicodeWidth(text.c_str())) + ") is the font's (" +
                   std::to_string(fromFile) + ")");
  check.Expect(UnicodeFontsLoaded(), "the Unicode fonts are loaded");

  // A positioned world sound starts a channel.
  programtest::PlayerInTheWorld(check);
  PlayWorldSound(300, true, 63, 60);
  bool playing = false;
  for (int c = 0; c < SoundManager::kChannels; ++c)
    if (SoundManager::Channel(c) && SoundManager::Channel(c)->soundId == 300) playing = true;
  check.Expect(playing, "a positioned step sound plays on a channel");

  // The paperdoll's Status button opens the player's bar; its Log Out button asks first.
  ItemWindowActions().openStatusBar(ThePlayer());
  check.Expect(FindStatusBar(ThePlayer()) != nullptr, "the paperdoll's Status button opens the player's bar");
  ItemWindowActions().askToQuit(nullptr);
  bool asked = false;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) asked = asked || dynamic_cast<CYesNoGump*>(g) != nullptr;
  check.Expect(asked, "the paperdoll's Log Out button asks with a yes/no box");

  // The world's system messages reach the journal.
  ShowWorldSystemMessage(0, 3, "Hello from the world.");
  check.Expect(!TextManager::Lines().empty() && TextManager::Lines().back().text == "Hello from the world.",
               "the world's system message is journalled");

  // The pointer: the sample's cursor art is loaded, so the system pointer is hidden over the window.
  check.Expect(MouseManager::HasCursorImages(), "the cursor art is loaded");
  for (int entry = 0; entry < MouseManager::kCursorEntries; ++entry) {
    int hx = 0, hy = 0;
    MouseManager::CursorHotSpot(entry, hx, hy);
    const bool pointer = entry == 17 || entry == 40;
    check.Expect(pointer ? hx == 0 && hy == 0 : hx > 0 && hy > 0,
                 "cursor entry " + std::to_string(entry) + " has its hot spot");
  }
  check.Expect(!SystemCursorShown() && !platform::headless::WindowState().systemCursorShown,
               "the system pointer is hidden");

  // The skill groups of the program folder were read at start-up.
  check.Expect(TheSkillGroups().count == 3 && TheSkillGroups().names[2] == "Crafting", "the skill groups were read");
  KSReport::SetSinkForTests(nullptr);
  check.End();
}

TEST_F(WiringTest, EverySeamGivesTheAnswerOfThePartBehindIt) {
  SkillGroups groups;
  groups.count = 3;
  groups.names[1] = "Fighting";
  groups.names[2] = "Crafting";
  const std::vector<uint8_t> bytes = BuildSkillGroups(groups);
  testenv::WriteTextFile(folder_, "skillgrp.mul", std::string(bytes.begin(), bytes.end()));
  EXPECT_EXIT(CheckTheSeams(folder_), ::testing::ExitedWithCode(0), "");
}

// In the child: the user's language from "ks.cfg" is the labels' language and the messages'.
[[noreturn]] void CheckTheGermanUser() {
  StartTheProgram();
  ChildChecks check;
  check.Expect(UserLanguageCode() == LanguageManager::getUserLanguageCodeString() &&
                   (UserLanguageCode() == "DEU" || UserLanguageCode() == "deu"),
               "the label language: " + UserLanguageCode());
  check.Expect(LocalizedString(500000) == u"Das kannst du nicht tun.", "message 500000: " + Narrow(LocalizedString(500000)));
  check.End();
}

TEST_F(WiringTest, TheLabelLanguageFollowsTheUsersLanguage) {
  const std::string cfg = testenv::ReadTextFile(folder_ + "/ks.cfg");
  testenv::WriteTextFile(folder_, "ks.cfg", cfg + "UserLanguageCodeString=DEU\r\n");
  EXPECT_EXIT(CheckTheGermanUser(), ::testing::ExitedWithCode(0), "");
}

// In the child: without cursor art the software cursor has nothing to draw; the system pointer stays.
[[noreturn]] void CheckThePointerWithoutCursorArt() {
  StartTheProgram();
  ChildChecks check;
  check.Expect(!MouseManager::HasCursorImages(), "no cursor art");
  check.Expect(SystemCursorShown() && platform::headless::WindowState().systemCursorShown,
               "the system pointer shows");
  check.End();
}

TEST_F(WiringTest, WithoutCursorArtTheSystemPointerShows) {
  sampledata::IndexedFile art = sampledata::SampleArt();
  for (int i = 0; i < sampledata::kCursorImageCount; ++i) art.SetRecord(sampledata::kFirstCursorArt + i, -1, 0, 0);
  ASSERT_TRUE(art.Write(folder_, "artidx.mul", "art.mul"));
  EXPECT_EXIT(CheckThePointerWithoutCursorArt(), ::testing::ExitedWithCode(0), "");
}

// In the child: the started program's player with a book at its feet; the book is used and then
// picked up, and the game connection (one end of a socket pair) must carry 0x06 and then 0x07.
[[noreturn]] void UseAndPickUpThroughTheNetwork() {
  StartTheProgram();
  ChildChecks check;
  constexpr uint32_t kBook = 0x40000123u;
  programtest::PlayerInTheWorld(check);
  ObjectUpdate u;
  u.serial = kBook;
  u.graphic = 0x0FEF;
  u.amount = 1;
  u.x = 60;
  u.y = 60;
  CObjectManager::HandleMove(u);
  CDynamicObj* book = GetObjectBySerial(kBook);
  if (!check.Expect(book != nullptr, "the book was made")) check.End();

  PairedSock connection(false, false);
  NetSetMainConnection(connection.sock);
  UseObject(book);
  CObjectManager::GetObject(book, 0);
  connection.sock->Flush();
  Bytes sent = connection.ReadPeer();
  NetSetMainConnection(nullptr);

  const Bytes expected = {0x06, 0x40, 0x00, 0x01, 0x23, 0x07, 0x40, 0x00, 0x01, 0x23, 0x00, 0x01};
  std::string got;
  for (uint8_t b : sent) got += " " + std::to_string(b);
  check.Expect(sent == expected, "sent:" + got);
  check.End();
}

TEST_F(WiringTest, ADoubleClickAndAPickUpGoThroughTheGameConnection) {
  EXPECT_EXIT(UseAndPickUpThroughTheNetwork(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
