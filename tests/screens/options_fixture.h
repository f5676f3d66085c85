#pragma once
// The options window on the screen harness: an "options" section of the test's own in the program
// folder, and gump art of known shapes for the window's pieces (tabs with a see-through corner,
// the check box, the swatch with a see-through middle, the slider's track and thumb, the choice
// marks, the bottom buttons and the scroll bar).
#include <string>
#include <vector>

#include "screens/options_gump.h"
#include "tests/screens/screen_fixture.h"

namespace screentest {

class OptionsTest : public ScreenTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes the section (entry 0 is the notice) and makes the language manager read it afresh.
  void UseSection(const std::vector<std::u16string>& entries);
  // Opens the window the way the program does (gump id 5000).
  OptionsGump* Open();
  // A click on the window at window coordinates.
  void ClickAt(OptionsGump* w, int x, int y);

  static constexpr int kTabW = 40, kTabH = 60;
  static constexpr int kCheckSize = 20;
  static constexpr int kTrackPiece = 30, kThumbW = 10;
};

// The section entries of a header.
std::vector<std::u16string> TabHeader(int tab, const char16_t* name);

}  // namespace screentest
