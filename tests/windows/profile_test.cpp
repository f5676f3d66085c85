// The profile window: editing the player's own body (the 511-character limit, Enter as a line
// break, the ends of the text, up and down), another player's never, the changed body sent once at
// the close and an unchanged one not, and a second packet for an open profile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/gump_manager.h"
#include "tests/windows/window_fixture.h"
#include "windows/profile_gump.h"

namespace {

using wintest::Bytes;

constexpr uint32_t kPlayer = 0x00000F00u, kOther = 0x00000F01u;

class ProfileTest : public wintest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (int id : {2080, 2081, 2082, 2083}) h.SolidArt(id, 270, 60, 0x2108);
    for (int id : {2093, 2094, 2095, 2516, 31, 92, 93, 94, 95, 96, 97}) h.SolidArt(id, 12, 8, 0x1084);
    MakePlayer(kPlayer, 1000, 1000);
    TakeSent();
  }
  void TearDown() override {
    CGumpManager::ResetForTests();
    WindowTest::TearDown();
  }
  CProfileGump* Open(uint32_t serial, const std::u16string& body) {
    ProfileText p;
    p.serial = serial;
    p.title = u"Sir Tester";
    p.footer = u"A footer";
    p.body = body;
    ProfileArrived(p);
    return dynamic_cast<CProfileGump*>(CGumpManager::Head());
  }
  // A click on the window's text (a release there starts the editing of one's own profile).
  void ClickBody(CProfileGump* w) {
    h.Move(w->x + 60, w->y + 150);
    h.Click(w->x + 60, w->y + 150);
  }
};

TEST_F(ProfileTest, OnesOwnBodyIsEditedWithinItsLimits) {
  CProfileGump* w = Open(kPlayer, u"Hello");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->editable, 1);
  ClickBody(w);
  ASSERT_EQ(w->editing, 1);
  EXPECT_EQ(CGumpManager::Focus(), w);
  EXPECT_EQ(w->caret, 5);
  struct Step {
    int key;
    const char16_t* body;
    int caret;
  } steps[] = {
      {13, u"Hello\r", 6},          // Enter is a line-break character
      {'!', u"Hello\r!", 7},
      {0xE026, u"Hello\r!", 0},     // up: the start of the text
      {8, u"Hello\r!", 0},          // backspace at the start: nothing
      {0xE02E, u"ello\r!", 0},      // delete at the caret
      {0xE028, u"ello\r!", 6},      // down: the end
      {0xE02E, u"ello\r!", 6},      // delete at the end: nothing
      {0xE025, u"ello\r!", 5},
      {8, u"ello!", 4},             // the line break before the caret goes
      {9, u"ello!", 4},             // tab: nothing
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "key " << s.key);
    h.Key(s.key);
    EXPECT_EQ(w->body, s.body);
    EXPECT_EQ(w->caret, s.caret);
  }
  w->body = std::u16string(510, u'a');
  w->caret = 510;
  h.Key('b');
  h.Key('c');
  EXPECT_EQ(w->body.size(), 511u);
  EXPECT_EQ(w->body.back(), u'b');
  // Escape ends the editing.
  h.Key(27);
  EXPECT_EQ(w->editing, 0);
  EXPECT_EQ(CGumpManager::Focus(), nullptr);
}

TEST_F(ProfileTest, AnotherPlayersProfileIsNeverEditedAndTheFooterNever) {
  CProfileGump* w = Open(kOther, u"Their body");
  EXPECT_EQ(w->editable, 0);
  ClickBody(w);
  EXPECT_EQ(w->editing, 0);
  h.Key('x');
  EXPECT_EQ(w->footer, u"A footer");
  delete w;
  EXPECT_TRUE(TakeSent().empty());
}

TEST_F(ProfileTest, OnlyAChangedBodyGoesBackWhenTheWindowCloses) {
  CProfileGump* w = Open(kPlayer, u"Same");
  ClickBody(w);
  delete w;
  EXPECT_TRUE(TakeSent().empty());
  w = Open(kPlayer, u"Hi");
  ClickBody(w);
  h.Key('!');
  delete w;
  EXPECT_EQ(TakeSent(), (std::vector<Bytes>{{0xB8, 0, 18, 1, 0, 0, 0x0F, 0, 0, 1, 0, 3, 0, 'H', 0, 'i', 0, '!'}}));
}

TEST_F(ProfileTest, ASecondProfileOfAnOpenOneKeepsItsTexts) {
  CProfileGump* w = Open(kOther, u"First");
  w->x = 2000;  // off the screen: the second packet brings it back
  Open(kOther, u"Second");
  EXPECT_EQ(w->body, u"First");
  EXPECT_LT(w->x, 640);
  int profiles = 0;
  for (CGump* g = CGumpManager::Head(); g; g = g->next) profiles += g->IsProfileGump();
  EXPECT_EQ(profiles, 1);
}

}  // namespace
