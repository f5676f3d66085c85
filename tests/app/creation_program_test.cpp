// Character creation as the program runs it, headless on the sample installation against the test
// shard: the character selection's New opens the profession page through the program's wiring; a
// ready-made profession (random city) and a character made by hand (the city map's double click)
// each reach the world, and the shard keeps the new character in its list.
#include <gtest/gtest.h>

#include <string>

#include "app/winmain.h"
#include "core/config.h"
#include "core/view_state.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "platform/headless/headless.h"
#include "screens/char_creation_gump.h"
#include "screens/city_map_gump.h"
#include "screens/login_screens.h"
#include "screens/profession_gump.h"
#include "tests/app/shard_play.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "world/player_object.h"

namespace {

using shardplay::EndChild;
using shardplay::Pump;

class CreationProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(shardplay::EnterFreshInstallation("creation"), "");
  }
};

ProfessionButton* ButtonNamed(ProfessionGump* page, const std::string& name) {
  for (ProfessionButton* b : page->buttons)
    if (b->record >= 0 ? page->professions[static_cast<std::size_t>(b->record)].name == name : name.empty()) return b;
  return nullptr;
}

[[noreturn]] void CreateAndPlay(bool byHand) {
  testshard::Server shard(shardplay::StartProgramForTheShard());
  CHILD_EXPECT(shardplay::ListenForTheProgram(shard));

  CAcctLoginGump* login = LoginScreens().accountLogin;
  CHILD_EXPECT(login != nullptr);
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  CHILD_EXPECT(Pump(shard, [] { return LoginScreens().serverList != nullptr; }));
  LoginScreens().serverList->HandleAccept();
  CHILD_EXPECT(Pump(shard, [] { return LoginScreens().characterSelection != nullptr; }));
  CHILD_EXPECT(TheLoginInfo().locationCount == 9);

  LoginScreens().characterSelection->NewCharacter();
  auto* page = static_cast<ProfessionGump*>(LoginScreens().professionPage);
  CHILD_EXPECT(page != nullptr && CGumpManager::Head() == page);
  CHILD_EXPECT(page->buttons.size() == 4);
  if (byHand) {
    page->OnProfessionButton(ButtonNamed(page, ""));
    for (int field = 0; field < 3; ++field) {
      page->OnChange(7 + field);
      page->skillList->chosenRow = field;
      page->OnChange(ProfessionGump::kSkillListId);
    }
    OnProfessionNext(page);
  } else {
    page->OnProfessionButton(ButtonNamed(page, "warrior"));
  }
  auto* appearance = static_cast<CCharCreationGump*>(LoginScreens().appearancePage);
  CHILD_EXPECT(appearance != nullptr && appearance->visible);
  appearance->nameField->SetText(byHand ? "Handmade" : "Mirela");
  OnCharCreationNext(appearance);
  if (byHand) {
    auto* map = static_cast<CEldmereMapGump*>(LoginScreens().cityMap);
    CHILD_EXPECT(map != nullptr && CGumpManager::Head() == map);
    // A double click on the map's ground confirms the city selected (Haldor).
    map->HandleLButtonDown(600, 300);
    map->HandleLButtonUp(600, 300);
    map->HandleLButtonDown(600, 300);
    map->HandleLButtonUp(600, 300);
  }
  CHILD_EXPECT(Pump(shard, [] { return InGame() && ThePlayer() != nullptr; }));
  CHILD_EXPECT(shard.Road().Roster(shard).slots[1] == (byHand ? "Handmade" : "Mirela"));
  CHILD_EXPECT(LoginScreens().professionPage == nullptr && LoginScreens().appearancePage == nullptr &&
               LoginScreens().cityMap == nullptr);
  EndChild(true);
}

TEST_F(CreationProgramTest, AReadyMadeProfessionEntersTheWorldInARandomCity) {
  EXPECT_EXIT(CreateAndPlay(false), ::testing::ExitedWithCode(0), "");
}

TEST_F(CreationProgramTest, ACharacterMadeByHandChoosesItsCityOnTheMap) {
  EXPECT_EXIT(CreateAndPlay(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
