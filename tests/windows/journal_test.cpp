// The journal: lines kept and dropped at 100, journal windows following the oldest line, the
// suspended state, the journal file in both encodings, and system messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/wiring.h"
#include "core/config.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "render/font_manager.h"
#include "render/unicode_font.h"
#include "tests/support/test_env.h"
#include "windows/journal_window.h"
#include "windows/system_message_sink.h"
#include "windows/text_manager.h"

namespace {

class FakeJournalWindow : public CGump, public JournalWindow {
 public:
  // The tests never hand this window to the text manager; joining the gump list here is what lets
  // it be found and refreshed.
  FakeJournalWindow() : CGump(0, 0, nullptr, nullptr, 1, 100, 100) { AddGump(nullptr); }
  int IsTextGump() const override { return 1; }
  const TextLine* FirstShownLine() const override { return first; }
  void SetFirstShownLine(const TextLine* line) override { first = line; }
  bool IsScrolledBack() const override { return scrolledBack; }
  void ScrollToEnd() override { ++scrolls; }
  void FitThumbToText() override { ++fits; }
  void RedrawLines() override { ++redraws; }
  const TextLine* first = nullptr;
  bool scrolledBack = false;
  int scrolls = 0, fits = 0, redraws = 0;
};

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::MakeSampleInstallation("journal");
    ASSERT_EQ(chdir(folder_.c_str()), 0);
    CGumpManager::ResetForTests();
    TextManager::ResetForTests();
    unicode_text_state::ResetForTests(true);
    FontManager::startup();
    TextManager::startup();
    InstallProgramWiring();
  }
  void TearDown() override {
    InstallProgramWiring();
    CGumpManager::ResetForTests();
    TextManager::ResetForTests();
    FontManager::ResetForTests();
  }
  // Closes the file first so that buffered text is on disk; the next saved line opens it again.
  // Binary mode keeps the CR bytes. A file that does not exist reads as an empty string.
  std::string ReadJournal() {
    TextManager::CloseJournalFile();
    std::ifstream in(journal_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // journal_ and the configured path must stay the same, or ReadJournal would look at another file
  // than the one written.
  void SaveTo(bool unicode) {
    journal_ = folder_ + "/journal.txt";
    Config().saveJournal = true;
    Config().journalSaveFile = journal_;
    Config().journalSaveUnicode = unicode;
  }
  std::string folder_, journal_;
};

TEST_F(JournalTest, LinesKeepTheirTextHueKindAndMeasuredHeight) {
  // The changed flag is already set after a reset, before a line is added.
  EXPECT_TRUE(TextManager::JournalChanged());
  EXPECT_EQ(TextManager::AddLine("Hello there", 38, 0), 1);
  EXPECT_EQ(TextManager::AddUnicodeLine(u"Gr\u00fc\u00dfe", 52, 3), 2);
  const TextLine& a = TextManager::Lines().front();
  const TextLine& b = TextManager::Lines().back();
  int32_t w, h, base;
  // 8-bit lines are measured in font 9, so the expected height is taken from the same font.
  ASSERT_TRUE(FontManager::CalcInfo(9, "Hello there", &w, &h, &base));
  EXPECT_EQ(a.text, "Hello there");
  EXPECT_FALSE(a.unicode);
  EXPECT_EQ(a.measuredHeight, h);
  EXPECT_EQ(a.hue, 38);
  EXPECT_EQ(a.displayHue, 38);
  EXPECT_EQ(b.wide, u"Gr\u00fc\u00dfe");
  EXPECT_TRUE(b.unicode);
  EXPECT_EQ(b.measuredHeight, 18);
  EXPECT_EQ(b.kind, 3);
}

TEST_F(JournalTest, The101stLineDropsTheOldestAndMovesWindowsThatShowedIt) {
  auto* showsOldest = new FakeJournalWindow;
  auto* showsLater = new FakeJournalWindow;
  for (int i = 0; i < 100; ++i) TextManager::AddText(("line " + std::to_string(i)).c_str(), 0);
  ASSERT_EQ(TextManager::Count(), 100);
  showsOldest->first = &TextManager::Lines().front();
  // Lines are compared by address: dropping the front one must leave the others where they are in
  // memory, since windows hold pointers to them.
  const TextLine* second = &*std::next(TextManager::Lines().begin());
  const TextLine* tenth = &*std::next(TextManager::Lines().begin(), 9);
  showsLater->first = tenth;
  showsLater->scrolledBack = true;
  int scrollsBefore = showsLater->scrolls;

  TextManager::AddText("line 100", 0);
  EXPECT_EQ(TextManager::Count(), 100);
  EXPECT_EQ(TextManager::Lines().front().text, "line 1");
  EXPECT_EQ(TextManager::Lines().back().text, "line 100");
  // Its line was the one dropped, so the pointer has to move to the new front or it would dangle.
  EXPECT_EQ(showsOldest->first, second);
  EXPECT_EQ(showsLater->first, tenth);
  // Every journal window is refreshed; one the player scrolled back stays where it is.
  EXPECT_EQ(showsOldest->redraws, 101);
  EXPECT_EQ(showsOldest->fits, 101);
  EXPECT_EQ(showsOldest->scrolls, 101);
  EXPECT_EQ(showsLater->scrolls, scrollsBefore);
  EXPECT_EQ(showsLater->redraws, 101);
}

TEST_F(JournalTest, LinesAddedWhileSuspendedAreNeitherListedNorWritten) {
  SaveTo(false);
  TextManager::SetSuspended(true);
  TextManager::AddText("restored bark", 0);
  TextManager::AddUnicodeText(u"restored bark", 0);
  TextManager::SetSuspended(false);
  EXPECT_EQ(TextManager::Count(), 0);
  // Passes whether the file was never created or is empty.
  EXPECT_EQ(ReadJournal(), "");
}

TEST_F(JournalTest, The8BitJournalFileEndsEachLineWithCrLf) {
  SaveTo(false);
  TextManager::AddText("Welcome!", 0);
  TextManager::AddUnicodeText(u"caf\u00e9 \u4e00 ok", 0);  // narrowed: only characters below 128 stay
  TextManager::AddText("", 0);
  // The accented letter and the ideograph vanish but the spaces on both sides of the latter stay,
  // hence two spaces. The empty line still writes its CR LF.
  EXPECT_EQ(ReadJournal(), std::string("Welcome!\r\ncaf  ok\r\n\r\n"));
}

TEST_F(JournalTest, TheUnicodeJournalFileIsUtf16LittleEndianWithCrLfUnits) {
  SaveTo(true);
  TextManager::AddUnicodeText(u"A\u4e00", 0);
  TextManager::AddText("\xe9", 0);  // an 8-bit line widened byte by byte
  TextManager::AddUnicodeText(u"", 0);
  // The length is given because the text contains zero bytes. 8 bytes for the first line, 6 for
  // the second and 4 for the empty one make 18, with no byte order mark.
  const std::string expect("A\0\x00\x4e\r\0\n\0\xe9\0\r\0\n\0\r\0\n\0", 18);
  EXPECT_EQ(ReadJournal(), expect);
}

TEST_F(JournalTest, TheJournalFileIsAppendedAndRetriedWhenItCannotBeOpened) {
  SaveTo(false);
  journal_ = folder_ + "/later/journal.txt";
  Config().journalSaveFile = journal_;
  // The folder does not exist yet, so the open fails and this line never reaches the file, not
  // even once a later open succeeds.
  TextManager::AddText("lost", 0);
  std::filesystem::create_directories(folder_ + "/later");
  TextManager::AddText("kept", 0);
  // Forces a reopen, which must add to the file and not truncate it.
  TextManager::CloseJournalFile();
  TextManager::AddText("appended", 0);
  EXPECT_EQ(ReadJournal(), "kept\r\nappended\r\n");
  // Saving off: nothing is written.
  Config().saveJournal = false;
  TextManager::AddText("not saved", 0);
  EXPECT_EQ(ReadJournal(), "kept\r\nappended\r\n");
}

TEST_F(JournalTest, SystemMessagesGoToTheSinkOrTheJournalOnlyWithALoadedFont) {
  TextManager::SetJournalChanged(false);
  // The second argument is the font; 25 is not loaded, so the message is dropped and the changed
  // flag stays clear.
  ShowSystemMessage(0, 25, "unseen");
  EXPECT_EQ(TextManager::Count(), 0);
  EXPECT_FALSE(TextManager::JournalChanged());

  ShowSystemMessage(0, 3, "You feel better.");
  ASSERT_EQ(TextManager::Count(), 1);
  EXPECT_EQ(TextManager::Lines().back().text, "You feel better.");
  EXPECT_TRUE(TextManager::JournalChanged());

  std::vector<std::string> shown;
  // From here the callback receives the message in place of the journal, so the count below stays
  // at 1.
  SystemMessages().deliver = [&](int hue, int font, const char* text) {
    shown.push_back(std::to_string(hue) + "/" + std::to_string(font) + " " + text);
  };
  ShowSystemMessage(34, 3, "A bark");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "34/3 A bark");
  EXPECT_EQ(TextManager::Count(), 1);  // the bark window journals its text itself
}

}  // namespace
