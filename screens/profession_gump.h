#pragma once
// The first page of character creation. ProfessionGump offers the professions of "prof.txt" as a
// tree of picture buttons: a category shows its children, a ready-made profession sets the three
// statistics and three starting skills and goes on to the appearance page at once. The advanced
// button lets the player set them by hand: six sliders held at fixed totals (StatSliderLink) and
// three skill fields that open the list of skills allowed at creation.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gump/button_gump.h"
#include "gump/gump.h"
#include "gump/input_control_gump.h"
#include "gump/scroll_choice_gump.h"
#include "gump/thumb_gump.h"
#include "screens/profession_file.h"

class ProfessionGump;
class CSimpleButtonGump;
class HTMLBox;

// A group of three sliders whose values keep their total: a moved slider's change is taken up by
// the other two, and the page hears of it with the group's id.
class StatSliderLink : public SliderListener {
 public:
  StatSliderLink(int32_t total, int32_t floor, int32_t groupId, SliderListener* listener, ProfessionGump* owner);
  // Adds a slider (in creation order) that reports to the group with its id.
  void Add(CSliderGump* slider, int32_t id);
  void OnChange(int32_t sliderId) override;
  void Balance(CSliderGump* moved);

  int32_t total, floor, groupId;
  SliderListener* listener;
  ProfessionGump* owner;
  std::vector<CSliderGump*> sliders;
};

// The knob of a slider placed for its value: x = value * 96 / maximum.
void PlaceSliderKnob(CSliderGump* slider);

class ProfessionButton : public CGump {
 public:
  // record -1: the advanced button.
  ProfessionButton(ProfessionGump* page, int record, int x, int y);
  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;

  ProfessionGump* page;
  int32_t record;
  uint8_t pressed = 0;
};

class ProfessionSkillField : public CFramedInputControlGump {
 public:
  ProfessionSkillField(int x, int y, ProfessionGump* page, int32_t id);
  void HandleLButtonUp(int x, int y) override;
  ProfessionGump* page;
  int32_t id;
};

class SkillScrollChoiceGump : public CScrollChoiceGump {
 public:
  SkillScrollChoiceGump(ProfessionGump* page, int x, int y);
  void SelectAt(int px, int py) override;
  ProfessionGump* page;
  int32_t chosenRow = -1;
  // Skill numbers of the rows, in the rows' order.
  std::vector<int32_t> rowSkills;
};

class ProfessionGump : public CGump, public SliderListener {
 public:
  static constexpr int kUpId = 0, kStatsGroupId = 11, kSkillsGroupId = 12, kSkillListId = 10;

  ProfessionGump();
  ~ProfessionGump() override;

  void LoadProfessions();
  void ShowProfession(int record);
  void OnProfessionButton(ProfessionButton* button);
  void OnChange(int32_t id) override;
  void Redraw();
  std::u16string GetDescription(int number) const;
  void UpdateDescription();
  void StoreChoices();
  void DeleteProfessionButtons();

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override { return 1; }
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;

  HTMLBox* descriptionBox = nullptr;
  SkillScrollChoiceGump* skillList = nullptr;
  int32_t skillFieldOpen = 0;
  uint8_t advancedMode = 0;
  CSimpleButtonGump* upButton = nullptr;
  std::array<ProfessionSkillField*, 3> skillFields{};
  StatSliderLink* statsGroup = nullptr;
  std::array<CSliderGump*, 3> statSliders{};
  StatSliderLink* skillsGroup = nullptr;
  std::array<CSliderGump*, 3> skillSliders{};
  std::array<int32_t, 3> chosenSkills{kNoSkill, kNoSkill, kNoSkill};
  int32_t lastDescription = 0;
  int32_t current = -1, previous = -1;
  std::vector<ProfessionRecord> professions;
  std::vector<ProfessionButton*> buttons;
};

// The program-wide mark of a character made by hand (the appearance page and the city choice read
// it): cleared whenever the page shows a profession level, set by the advanced button.
bool& AdvancedCharacter();

void OnProfessionNext(CGump* page);
void OnProfessionBack(CGump* page);
// False for the skills named "stealth", "remove trap" or "necromancy" in the game's skill names.
bool IsProfessionSkillAllowed(int skill);
// Builds the profession page at the top level and keeps it in the login-screen pointer (the
// character selection's New and the appearance page's Back call it).
CGump* OpenProfessionPage();
