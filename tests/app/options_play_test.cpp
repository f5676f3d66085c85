// The options window as the program runs it, headless on the sample installation against the test
// shard: in the world the player ticks a row, types a word into the profanity list, makes a macro,
// presses F8 into its key field and picks "Bow" for it, and applies. The option, the word and the
// macro are in the program's files, and after a logout and a new login the macro is read back and
// its key makes the character bow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/char_folders.h"
#include "core/config.h"
#include "core/speech_filters.h"
#include "core/view_state.h"
#include "gump/edit_list_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/list_box_gump.h"
#include "gump/macro_list.h"
#include "gump/mouse_manager.h"
#include "platform/files.h"
#include "platform/key_names.h"
#include "platform/key_translation.h"
#include "platform/messages.h"
#include "screens/macro_command_list.h"
#include "screens/macro_editor.h"
#include "screens/options_filter_page.h"
#include "screens/options_gump.h"
#include "screens/quit_game.h"
#include "app/winmain.h"
#include "platform/headless/headless.h"
#include "tests/app/shard_play.h"
#include "world/mobile.h"
#include "world/player_object.h"
#include "tests/support/test_env.h"

namespace {

using shardplay::EndChild;
using shardplay::Pump;

constexpr int kF8 = 0x42;

class OptionsPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("options-play"), "");
  }
};

// The window procedure's messages of a key, and of a typed character.
void PressKey(int scanCode) {
  platform::KeyEvent e;
  e.vk = platform::KeyOfScanCode(scanCode);
  e.scanCode = scanCode;
  for (const platform::Message& m : platform::TranslateKey(e)) platform::PostMessage(m);
}
void TypeText(const char* text) {
  for (const char* c = text; *c; ++c) {
    platform::Message m;
    m.message = platform::WM_CHAR;
    m.wParam = static_cast<unsigned char>(*c);
    platform::PostMessage(m);
  }
}

// A click of the mouse at a point of a gump.
void ClickOn(const CGump* g, int x, int y) {
  g->GumpToScreenCoords(x, y);
  MouseManager::OnMouseMove(x, y);
  MouseManager::OnLButtonDown(x, y);
  MouseManager::OnLButtonUp(x, y);
}

std::string FileText(const std::string& path) {
  std::ifstream in(platform::NativePath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

CListBoxControlGump* OpenDropDown() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->debugName == std::string("ListBoxControl gump")) return static_cast<CListBoxControlGump*>(g);
  return nullptr;
}

// Presses a choice field, moves over the row of the id while the program runs (scrolling the list
// down to it first), and lets go.
bool Choose(testshard::Server& shard, CGump* field, int id) {
  int sx = 6, sy = 6;
  field->GumpToScreenCoords(sx, sy);
  MouseManager::OnMouseMove(sx, sy);
  MouseManager::OnLButtonDown(sx, sy);
  CListBoxControlGump* list = OpenDropDown();
  if (!list) return false;
  int row = -1;
  for (int i = 0; i < list->count; ++i)
    if (list->ids[i] == id) row = i;
  if (row < 0) return false;
  if (list->scrolling && row >= list->visibleRows) {
    // Held below the list, the pointer scrolls it a row a tick.
    const int below = list->y + list->height + 4;
    MouseManager::OnMouseMove(list->x + 12, below);
    MouseManager::SetMousePos(list->x + 12, below);
    const int top = row - list->visibleRows + 1;
    if (!Pump(shard, [list, top] { return list->topIndex >= top; })) return false;
  }
  int32_t aw = 0, ah = 0;
  gumpsvc::Get().gumpSize(list->artId, aw, ah);
  const int rx = list->x + 12, ry = list->y + ah + CListBoxControlGump::kRowHeight * (row - list->topIndex) + 7;
  MouseManager::OnMouseMove(rx, ry);
  MouseManager::SetMousePos(rx, ry);
  if (!Pump(shard, [list, row] { return list->hoveredRow == row; })) return false;
  MouseManager::OnLButtonUp(rx, ry);
  return OpenDropDown() == nullptr;
}

bool InTheWorld() { return InGame() && ThePlayer() && ThePlayer()->Equipment(21); }

[[noreturn]] void EditApplyAndComeBack() {
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
  testshard::Server shard(shardplay::TestAccount());
  CHILD_EXPECT(shardplay::LogInThroughTheScreens(shard, InTheWorld));
  const bool alwaysRun = Config().alwaysRun;

  CGump* opened = CGumpManager::OpenGump(OptionsGump::kGumpId);
  CHILD_EXPECT(opened && opened->IsOptionsGump());
  auto* w = static_cast<OptionsGump*>(opened);
  // Tab 0's first row is the "AlwaysRun" check box.
  ClickOn(w, kOptionRowX + 2, OptionsGump::kRowsTop + 2);

  // Tab 9: the word list opens from its click area; its empty last line takes a word.
  w->SelectTab(OptionsGump::kFilterTab);
  ClickOn(w, 130, 150);
  auto* words = static_cast<CUnicodeEditListGump*>(w->filters->profanityList);
  CHILD_EXPECT(words->page == OptionsGump::kFilterTab);
  CGump* last = words->Line(words->LineCount() - 1);
  for (int i = 0; i < 100 && !last->visible; ++i) ClickOn(words->downButton, 4, 4);
  ClickOn(last, 4, 6);
  CHILD_EXPECT(CGumpManager::Focus() == last);
  TypeText("grub");
  CHILD_EXPECT(Pump(shard, [words] { return words->LineCount() >= 2 && words->LineText(words->LineCount() - 2) == u"grub"; }));

  // Tab 4: a new macro, F8 pressed into its key field, "Bow" as its action.
  w->SelectTab(OptionsGump::kMacroTab);
  MacroPage& page = *w->macros;
  const std::size_t before = page.macros.size();
  ClickOn(w, 162 + 4, 111 + 4);  // New
  CHILD_EXPECT(page.macros.size() == before + 1);
  ClickOn(page.keyField, 10, 8);
  CHILD_EXPECT(CGumpManager::Focus() == page.keyField);
  PressKey(kF8);
  CHILD_EXPECT(Pump(shard, [&page] { return page.Current() && page.Current()->ScanCode() == kF8; }));
  CHILD_EXPECT(std::string(page.keyField->Text()) == platform::KeyNameOfScanCode(kF8));
  CHILD_EXPECT(Choose(shard, page.commands->Line(0)->actionField, kMacroBow));
  CHILD_EXPECT(page.Current()->actions.size() == 1 && page.Current()->actions[0].type == kMacroBow);

  ClickOn(w, 258 + 4, 405 + 4);  // Apply
  CHILD_EXPECT(Config().alwaysRun != alwaysRun);
  CHILD_EXPECT(FileText("ks.cfg").find(alwaysRun ? "AlwaysRun=off" : "AlwaysRun=on") != std::string::npos);
  const std::string wordFile = FileText("ksbscene.lst");
  const std::vector<std::u16string> stored =
      ParseObsceneWordList(reinterpret_cast<const uint8_t*>(wordFile.data()), wordFile.size());
  CHILD_EXPECT(std::find(stored.begin(), stored.end(), u"grub") != stored.end());
  const std::optional<std::string> macrosFile = PerCharacterFileName("macros.txt");
  CHILD_EXPECT(macrosFile.has_value());
  const std::string macros = FileText(*macrosFile);
  CHILD_EXPECT(macros.find(std::string(platform::KeyNameOfScanCode(kF8)) + " 0 0 0\n") != std::string::npos);
  ClickOn(w, 164 + 4, 405 + 4);  // Close
  for (CGump* g = CGumpManager::Head(); g; g = g->next) CHILD_EXPECT(!g->IsOptionsGump());

  // Out and in again: the macro comes back from the character's file, and its key bows.
  LogoutToLoginScreen();
  CHILD_EXPECT(Pump(shard, [] { return !InGame() && LoginScreens().accountLogin != nullptr; }));
  Macros().clear();
  CHILD_EXPECT(shardplay::LogInThroughTheScreens(shard, InTheWorld));
  const int index = FindMacroForKey(platform::KeyOfScanCode(kF8), false, false, false);
  CHILD_EXPECT(index >= 0);
  CHILD_EXPECT(Macros()[static_cast<std::size_t>(index)].actions.size() == 1);
  const std::size_t gestures = shard.CountReceived(0x12);
  PressKey(kF8);
  CHILD_EXPECT(Pump(shard, [&] { return shard.CountReceived(0x12) > gestures; }));
  EndChild(true);
}

TEST_F(OptionsPlayTest, AnOptionAWordAndAMacroKeyAppliedInTheWorldAreKeptAndTheMacroWorksAfterANewLogin) {
  EXPECT_EXIT(EditApplyAndComeBack(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
