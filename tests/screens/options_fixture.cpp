/*
 * Prepares the process-wide state that an options window reads, then opens the window and clicks
 * on it for the tests. SetUp restores the default configuration, stores generated pictures under
 * the art numbers the window asks for and registers the window. A test then calls UseSection
 * before Open, as the window takes its rows from the section loaded at that time. TearDown closes
 * the gumps first and then resets the shared state, so that nothing leaks into the next test.
 */
#include "tests/screens/options_fixture.h"

#include "core/language_manager.h"
#include "core/saved_options.h"
#include "gump/gump_manager.h"
#include "tests/support/program_folder.h"
#include "tools/sampledata/lib/language_writers.h"

namespace screentest {

std::vector<std::u16string> TabHeader(int tab, const char16_t* name) {
  // The tab number becomes a single digit, so it must lie between 0 and 9.
  return {u"##", u"#TAB" + std::u16string(1, static_cast<char16_t>(u'0' + tab)), name, u"About this tab."};
}

void OptionsTest::SetUp() {
  ScreenTest::SetUp();
  ResetConfigDefaults();
  saved_options::ResetForTests();
  gumptest::Harness::SolidArt(202, 30, 30, 0x1111);
  gumptest::Harness::SolidArt(203, 25, 30, 0x1111);
  // Tabs: solid but for a see-through 6 x 6 corner at the top left.
  for (int art = 217; art <= 237; ++art) {
    // Each picture gets its own colour, 0x4000 plus its number, so a test can tell from a pixel
    // which picture was drawn.
    std::vector<uint16_t> px(kTabW * kTabH, static_cast<uint16_t>(0x4000 + art));
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) px[static_cast<std::size_t>(y * kTabW + x)] = 0;
    gumptest::PutGumpArt(art, kTabW, kTabH, px);
  }
  gumptest::Harness::SolidArt(210, kCheckSize, kCheckSize, 0x0010);
  gumptest::Harness::SolidArt(211, kCheckSize, kCheckSize, 0x0200);
  // A frame three pixels wide around zero pixels, which the window fills with the row's colour.
  std::vector<uint16_t> swatch(20 * 14, 0x7C00);
  for (int y = 3; y < 11; ++y)
    for (int x = 3; x < 17; ++x) swatch[static_cast<std::size_t>(y * 20 + x)] = 0;
  gumptest::PutGumpArt(212, 20, 14, swatch);
  for (int art : {213, 214, 215}) gumptest::Harness::SolidArt(art, kTrackPiece, 10, 0x2108);
  gumptest::Harness::SolidArt(216, kThumbW, 10, 0x7FFF);
  gumptest::Harness::SolidArt(208, 16, 16, 0x0421);
  gumptest::Harness::SolidArt(209, 16, 16, 0x7FE0);
  for (int art = 238; art <= 249; ++art) gumptest::Harness::SolidArt(art, 60, 20, static_cast<uint16_t>(0x3000 + art));
  for (int art : {255, 256, 257}) gumptest::Harness::SolidArt(art, 15, 20, 0x2222);
  RegisterOptionsWindow();
}

void OptionsTest::TearDown() {
  CGumpManager::CloseAllGumps();
  LanguageManager::ResetForTests();
  ResetConfigDefaults();
  saved_options::ResetForTests();
  ScreenTest::TearDown();
}

void OptionsTest::UseSection(const std::vector<std::u16string>& entries) {
  sampledata::SectionContent content;
  content.name = "options";
  content.strings = entries;
  const std::vector<uint8_t> bytes = sampledata::BuildLanguageSection(content);
  testenv::WriteTextFile(folder, "options.enu", std::string(bytes.begin(), bytes.end()));
  // The section is read at startup, so the file must be written first and the old state dropped.
  LanguageManager::ResetForTests();
  LanguageManager::startup();
}

OptionsGump* OptionsTest::Open() {
  CGump* g = CGumpManager::OpenGump(OptionsGump::kGumpId);
  // Null when nothing opened or when the gump is of another kind.
  return g && g->IsOptionsGump() ? static_cast<OptionsGump*>(g) : nullptr;
}

void OptionsTest::ClickAt(OptionsGump* w, int x, int y) { Click(w->x + x, w->y + y); }

}  // namespace screentest
