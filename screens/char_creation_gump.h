#pragma once
// The second page of character creation. CCharCreationGump takes the name, the sex, the hair and
// facial-hair styles and the hues of skin, shirt, trousers or skirt, hair and facial hair, and shows
// a dressed preview figure. Next checks the name and goes on to the starting city; Back returns to
// the profession page.
#include <array>
#include <cstdint>

#include "gump/gump.h"

class CButtonGump;
class CFramedInputControlGump;
class CInputControlGump;
class CPanelChoiceGump;

class CCharCreationGump : public CGump {
 public:
  static constexpr int kArt = 1260;
  enum Picker { kSkin = 0, kHair, kFacialHair, kShirt, kTrousers, kPickers };
  enum Panel { kSkinPanel = 0, kShirtPanel, kPantsPanel, kSkirtPanel, kHairPanel, kFacialHairPanel, kPanels };

  CCharCreationGump();
  ~CCharCreationGump() override;

  void Redraw();
  void ToggleSex();

  int HitTest(int x, int y) override;
  void HandleChildNotify(CGump* child) override;
  void HandleAccept() override;
  void HandleCancel() override;
  void HandleChoiceClick(CGump* field) override;
  int GetTooltipId(int, int) override { return -1; }
  int IsGameViewRelative() const override { return 1; }
  int IsDisposable() const override { return 0; }
  int IsCharCreationGump() const override { return 1; }

  CFramedInputControlGump* hairField = nullptr;
  CFramedInputControlGump* facialHairField = nullptr;
  CButtonGump* maleButton = nullptr;
  CButtonGump* femaleButton = nullptr;
  std::array<CGump*, kPickers> pickers{};
  std::array<CPanelChoiceGump*, kPanels> panels{};
  CInputControlGump* facialHairLabel = nullptr;
  CInputControlGump* nameField = nullptr;
  // Hue table entries, as the grids give them.
  std::array<int32_t, kPickers> hues{};
  int32_t hairStyle = 1, facialHairStyle = 0;
  int32_t hairItem = 0, facialHairItem = 0;
  uint8_t female = 0;
};

// Shows the appearance page (built and kept in its login-screen pointer the first time).
CGump* OpenAppearancePage();
void OnCharCreationNext(CGump* page);
void OnCharCreationBack(CGump* page);
