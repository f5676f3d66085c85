// Barks on a font of fixed metrics (6 pixels a character, 15 a line): stacks and trims with sticky
// survivors, lifetimes by lines and across the tick counter's wrap, the system-message column,
// the journal's prefixes and long lines, the blend of a covered bark, the outline, hovering and
// clicking, items in containers, and saved barks coming back with the time they had left.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/translation_server.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "platform/named_lock.h"
#include "platform/socket.h"
#include "render/spans.h"
#include "tests/windows/window_fixture.h"
#include "windows/bark_gump.h"
#include "windows/criminal_confirm.h"
#include "windows/targeting_state.h"
#include "windows/text_manager.h"

namespace {

using wintest::Bytes;
using wintest::SerialPacket;
using worldtest::Item;
using worldtest::Mob;
namespace tile = sampledata::tile;

// Sizes and places in these tests can be worked out by hand, because SetUp replaces the text
// measuring and drawing services with ones built on these two constants. WrapMetrics and FillCells
// break lines by the same character count, so a bark's measured box and its painted cells agree.
// The tests make barks through objects or system messages and then read the bark's own fields and
// frame, the presented screen, the journal and the packets sent. Time comes from the harness, so
// lifetimes and double clicks are stepped, not waited for.
constexpr int kGlyph = 6, kLine = 15;

// The fixed font: a character is a filled cell of 6 by 15 in the hue's colour 16.
void WrapMetrics(std::size_t length, int wrap, int32_t* w, int32_t* h) {
  // A wrap narrower than one character still gives one character a line, which keeps the divisions
  // below from dividing by zero.
  const std::size_t perLine = static_cast<std::size_t>(std::max(1, wrap / kGlyph));
  // Rounds up: 70 characters at a wrap of 200 make 33 a line and (70 + 32) / 33 = 3 lines, 45
  // pixels high. Empty text has no lines and no height.
  const std::size_t lines = length ? (length + perLine - 1) / perLine : 0;
  if (w) *w = static_cast<int32_t>(std::min(length, perLine)) * kGlyph;
  if (h) *h = static_cast<int32_t>(lines) * kLine;
}
// Character i goes to column i % perLine of line i / perLine: with 33 a line, character 35 starts
// 12 pixels right and 15 down. Spaces are filled like letters. A pixel is written only inside both
// the clip and the target's bounds, whose right and bottom edges are exclusive.
int FillCells(std::size_t length, int wrap, int x, int y, uint16_t colour, const DrawTarget& t, const ScreenRect& clip) {
  const std::size_t perLine = static_cast<std::size_t>(std::max(1, wrap / kGlyph));
  for (std::size_t i = 0; i < length; ++i) {
    const int cx = x + static_cast<int>(i % perLine) * kGlyph, cy = y + static_cast<int>(i / perLine) * kLine;
    for (int row = cy; row < cy + kLine; ++row)
      for (int col = cx; col < cx + kGlyph; ++col)
        if (col >= clip.left && col < clip.right && row >= clip.top && row < clip.bottom && t.Valid() &&
            col >= t.bounds.left && col < t.bounds.right && row >= t.bounds.top && row < t.bounds.bottom)
          *t.At(col, row) = colour;
  }
  return 0;
}
// The colour a test expects for text in a hue; hue 0 has a fixed colour of its own instead of a
// lookup.
uint16_t Ink(int hue) { return hue ? gumpsvc::HueColour(hue, 16) : 0x4210; }

// Counts 8-bit and 16-bit text alike, and takes a null string as empty.
template <typename Char>
std::size_t Len(const Char* s) {
  std::size_t n = 0;
  while (s && s[n]) ++n;
  return n;
}

class BarkTest : public wintest::WindowTest {
 protected:
  // The base class goes first, so that the services replaced here are not set up again over the
  // fakes. The 8-bit drawer receives a hue and turns it into a colour through Ink, while the
  // 16-bit one receives the colour ready made. The speaker's box gives the numbers used below: its
  // middle is at x 320 and its top at y 200.
  void SetUp() override {
    WindowTest::SetUp();
    gumpsvc::Services& s = gumpsvc::Get();
    s.calcInfoWrap = [](int, const char* t, int wrap, int32_t* w, int32_t* hgt) {
      WrapMetrics(Len(t), wrap, w, hgt);
      return w ? *w : 0;
    };
    s.drawStringWrap = [](int x, int y, int, int hue, const char* t, int wrap, const DrawTarget& target,
                          const ScreenRect& clip) { return FillCells(Len(t), wrap, x, y, Ink(hue), target, clip); };
    s.unicodeCalcInfoWrap = [](const char16_t* t, int wrap, int32_t* w, int32_t* hgt) { WrapMetrics(Len(t), wrap, w, hgt); };
    s.unicodeDrawWrap = [](const char16_t* t, int wrap, int x, int y, uint16_t colour, const DrawTarget& target,
                           const ScreenRect& clip) { return FillCells(Len(t), wrap, x, y, colour, target, clip); };
    Config().barkTimeModifier = 100;
    Config().scaleBarkTimes = true;
    speaker = MobileAt(Mob(0x70), {300, 200, 340, 260});
  }
  // Walks the object's list from its head, which is the newest bark, so the expected lists read
  // newest first.
  static std::vector<std::string> Texts(CObj* o) {
    std::vector<std::string> out;
    for (CBarkGump* b = o->barks; b; b = b->nextBark) out.push_back(b->text);
    return out;
  }
  CMobile* speaker = nullptr;
};

TEST_F(BarkTest, AnObjectKeepsThreeBarksNewestLowestAndStickyOnesSurviveTrims) {
  speaker->AddBark("one", 0, 3);
  speaker->AddBark("two", 0, 3);
  CBarkGump* two = speaker->barks;
  const int twoY = two->y;
  speaker->AddBark("three", 0, 3);
  EXPECT_EQ(two->y, twoY - kLine) << "an older bark moves up by the new bark's height";
  speaker->AddBark("four", 0, 3);
  EXPECT_EQ(Texts(speaker), (std::vector<std::string>{"four", "three", "two"}));
  // The newest stands on the owner's marking point: box top + 4.
  EXPECT_EQ(speaker->barks->y + speaker->barks->height, 204);
  // Four characters are 24 pixels wide, so centred on 320 the bark starts at 308.
  EXPECT_EQ(speaker->barks->x, 320 - 4 * kGlyph / 2);

  // Sticky barks (kind 10 speech) are neither trimmed nor replaced.
  speaker->ClearBarks();
  speaker->AddBark("stays", 0, 3, nullptr, 1);
  speaker->AddBark("a", 0, 3);
  speaker->AddBark("b", 0, 3);
  speaker->AddBark("c", 0, 3);
  // The sticky bark counts towards the three: when "c" comes, the trim passes over "stays",
  // although it is the oldest, and takes "a".
  EXPECT_EQ(Texts(speaker), (std::vector<std::string>{"c", "b", "stays"}));
  speaker->ReplaceBarks("replaced", 0, 3);
  EXPECT_EQ(Texts(speaker), (std::vector<std::string>{"replaced", "stays"}));
}

TEST_F(BarkTest, ABarkLivesFortyMillisecondsAModifierUnitAndLine) {
  struct Case {
    bool scale;
    int32_t modifier;
    const char* text;
    uint32_t lifetime;
  };
  const std::string threeLines(70, 'x');  // 33 characters a line in 200 pixels
  const Case cases[] = {
      {true, 100, threeLines.c_str(), 12000}, {false, 100, threeLines.c_str(), 4000}, {true, 100, "x", 4000},
      {true, 50, "x", 2000},                  {true, -5, "x", 0},
      {true, 2000000000, threeLines.c_str(), 0xFFFFFFFFu},  // never past the largest lifetime
  };
  // The lifetime is 40 times the modifier, times the lines when scaling is on: 40 * 100 * 3 =
  // 12000, and 4000 without scaling. A negative modifier gives 0 instead of wrapping to a huge
  // unsigned value, and 40 * 2,000,000,000 * 3 stops at the 32-bit maximum.
  for (const Case& c : cases) {
    Config().scaleBarkTimes = c.scale;
    Config().barkTimeModifier = c.modifier;
    speaker->ReplaceBarks(c.text, 0, 3);
    EXPECT_EQ(speaker->barks->lifetime, c.lifetime) << c.text << " x " << c.modifier;
  }
  // Expiry across the wrap of the tick counter.
  Config().barkTimeModifier = 100;
  Config().scaleBarkTimes = false;
  h.now = 0xFFFFF000u;
  speaker->ReplaceBarks("late", 0, 3);
  CBarkGump* b = speaker->barks;
  // At an age equal to its lifetime of 4000 the bark is still there; one millisecond more removes
  // it.
  ExpireBarks(0xFFFFF000u + 4000u);
  EXPECT_EQ(speaker->barks, b);
  ExpireBarks(0xFFFFF000u + 4001u);
  EXPECT_EQ(speaker->barks, nullptr);
}

TEST_F(BarkTest, SystemLinesStandInTheColumnAboveTheGameAreasBottom) {
  const std::string fiveLines(260, 's');  // 53 characters a line in 320 pixels
  ShowSystemMessage(0, 3, "older");
  CBarkGump* older = SystemMessageColumn();
  ASSERT_NE(older, nullptr);
  ShowSystemMessage(0, 3, fiveLines.c_str());
  CBarkGump* column = SystemMessageColumn();
  // 260 characters at 53 a line need (260 + 52) / 53 = 5 lines, 75 pixels. With its bottom at 435
  // the line starts at 360, which is where the older one must now end.
  EXPECT_EQ(column->height, 5 * kLine);
  EXPECT_EQ(column->x, 0);
  EXPECT_EQ(column->y + column->height, 480 - 45);
  EXPECT_EQ(older->y + older->height, column->y);
  // A 16-bit system line stands 48 pixels above.
  ShowUnicodeSystemMessage(0, 3, u"wide", "enu");
  EXPECT_EQ(SystemMessageColumn()->y + SystemMessageColumn()->height, 480 - 48);
  EXPECT_EQ(Journal().back(), "wide");
}

// A line taller than the game area shows what fits, top to bottom inside the area, and the
// journal keeps the whole line.
TEST_F(BarkTest, ALineTallerThanTheGameAreaShowsTheLinesThatFit) {
  const std::string text(3000, 'o');  // 33 characters a line in 200 pixels: 91 lines
  for (bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "16-bit" : "8-bit");
    // The temporary 16-bit string lives until the end of the whole call, so the pointer passed
    // stays valid while the bark is made.
    if (wide)
      speaker->AddUnicodeBark(std::u16string(text.begin(), text.end()).c_str(), 0, 3, "enu", nullptr);
    else
      speaker->AddBark(text.c_str(), 0, 3, nullptr, 0);
    const CBarkGump* b = speaker->barks;
    ASSERT_NE(b, nullptr);
    EXPECT_GE(b->y, 0);
    EXPECT_LE(b->y + b->height, 480);
    EXPECT_GE(b->height, 480 - kLine) << "it shows as many lines as fit";
    EXPECT_NE(FramePixel(b->FrameAt(0), 3, b->height - 2), 0) << "its last row holds text";
    // The area holds 32 lines of 33 characters, 1056 in all, so a journal entry above 2000 cannot
    // have been taken from the shown part.
    EXPECT_GT(Journal().back().size(), 2000u);
    // Clears the 8-bit bark so that the second round measures its own and not a stack of two.
    speaker->ClearBarks();
  }
}

TEST_F(BarkTest, TheJournalGetsTheNameOrYouSeeWhileTheBarkShowsTheTextAlone) {
  CDynamicObj* book = ItemAt(Item(5), tile::kBook, {100, 100, 120, 120});
  TheBarkJournalPrefix() = {2, "Ann"};
  speaker->AddBark("hello", 0, 3);
  TheBarkJournalPrefix() = {3, ""};
  view->pressPointX = 50, view->pressPointY = 400;
  // The look answer is tied to one object by its serial. The speaker below has the same prefix
  // kind but another serial, so its bark does not go to the press point.
  view->lookSerial = book->serial;
  book->AddBark("a book", 0, 3);
  EXPECT_EQ(book->barks->text, "a book");
  EXPECT_EQ(book->barks->y + book->barks->height, 400) << "a look answer stands where the player clicked";
  // A name the client asked for by itself (an incoming mobile's) stands over its owner.
  TheBarkJournalPrefix() = {3, ""};
  speaker->AddBark("a speaker", 0, 3);
  EXPECT_NE(speaker->barks->y + speaker->barks->height, 400) << "not at the last click";
  EXPECT_EQ(speaker->barks->anchorY, speaker->barks->y + speaker->barks->height);
  speaker->AddBark("plain", 0, 3);  // the prefix was used up
  const std::vector<std::string> j = Journal();
  // Guards the step back of four entries from the end.
  ASSERT_GE(j.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(j.end() - 4, j.end()),
            (std::vector<std::string>{"Ann: hello", "You see: a book", "You see: a speaker", "plain"}));
  // A long line is journalled whole, not cut at 1,024 characters.
  TheBarkJournalPrefix() = {2, std::string(40, 'N')};
  speaker->AddBark(std::string(3000, 'z').c_str(), 0, 3);
  // The prefix has its own limit: of the 40 characters in the name, 30 reach the journal, while
  // the text runs up to kTextLimit.
  EXPECT_EQ(Journal().back(), std::string(30, 'N') + ": " + std::string(CBarkGump::kTextLimit, 'z'));
}

TEST_F(BarkTest, AnOlderBarkUnderANewerOneDrawsHalfBlended) {
  ShowSystemMessage(0, 3, "aaaaaaaaaa");
  ShowSystemMessage(0, 3, "bbbbbbbbbb");
  CBarkGump* newer = SystemMessageColumn();
  CBarkGump* older = newer->nextBark;
  // Make them overlap by half a line.
  older->y = newer->y - kLine / 2;
  h.Frame();
  const uint16_t plain = Ink(0);
  EXPECT_EQ(gumptest::Harness::Presented(2, newer->y + 1), plain);
  EXPECT_EQ(gumptest::Harness::Presented(2, older->y + 1), Translucent(0, plain)) << "the covered bark blends";
  // Three lines up leaves a gap of 30 pixels between the two barks.
  older->y = newer->y - 3 * kLine;
  h.Frame();
  EXPECT_EQ(gumptest::Harness::Presented(2, older->y + 1), plain) << "uncovered: plain";
}

TEST_F(BarkTest, TheOutlineGrowsOnePixelAroundInkOffTheBorder) {
  constexpr uint16_t I = 7, K = 1;
  // 6 x 5: ink at (2, 2) and on the border at (0, 0).
  std::vector<uint16_t> px = {I, 0, 0, 0, 0, 0,  //
                              0, 0, 0, 0, 0, 0,  //
                              0, 0, I, 0, 0, 0,  //
                              0, 0, 0, 0, 0, 0,  //
                              0, 0, 0, 0, 0, 0};
  DrawBarkOutline(px.data(), 6, 5, K);
  // The inner ink gets all eight neighbours. Had the corner ink grown too, the pixels right of it
  // and below it would be K.
  const std::vector<uint16_t> want = {I, 0, 0, 0, 0, 0,  //
                                      0, K, K, K, 0, 0,  //
                                      0, K, I, K, 0, 0,  //
                                      0, K, K, K, 0, 0,  //
                                      0, 0, 0, 0, 0, 0};
  EXPECT_EQ(px, want);
  DrawBarkOutline(px.data(), 6, 5, K);
  EXPECT_EQ(px, want) << "outline pixels are not grown further";
}

TEST_F(BarkTest, HoveringAndDoubleClickingActOnlyOnBarksOverMobiles) {
  speaker->AddBark("hi", 0, 3);
  CBarkGump* b = speaker->barks;
  const int bx = b->x + 2, by = b->y + 2;
  // The hover colour is read only after a tick, since moving the mouse alone need not redraw the
  // bark. Pixel 0 lies in the first character's filled cell, so it shows the text colour directly.
  h.Move(bx, by);
  h.Tick();
  EXPECT_EQ(b->FrameAt(0)->pixels[0], Ink(CBarkGump::kHoverHue));
  h.Move(600, 20);
  h.Tick();
  EXPECT_EQ(b->FrameAt(0)->pixels[0], Ink(0));
  h.Move(bx, by);
  // Two clicks without a tick between them fall within the double-click time and send one packet
  // with the mobile's serial.
  h.Click(bx, by);
  h.Click(bx, by);
  EXPECT_EQ(TakeSent(), std::vector<Bytes>{SerialPacket(0x06, 0x70)});

  CDynamicObj* book = ItemAt(Item(6), tile::kBook, {100, 300, 120, 320});
  book->AddBark("book", 0, 3);
  CBarkGump* itemBark = book->barks;
  h.Move(itemBark->x + 2, itemBark->y + 2);
  h.Tick();
  EXPECT_EQ(itemBark->FrameAt(0)->pixels[0], Ink(0));
  // The same two clicks as over the mobile, so the empty packet list comes from the bark's owner
  // being an item.
  h.Click(itemBark->x + 2, itemBark->y + 2);
  h.Click(itemBark->x + 2, itemBark->y + 2);
  EXPECT_TRUE(TakeSent().empty());
}

// A click on a bark in another language asks for its translation; a click that raised the
// criminal question for a target cursor asks nothing more.
TEST_F(BarkTest, AClickAsksForATranslationUnlessItRaisedTheCriminalQuestion) {
  platform::NamedLock lock;
  ASSERT_TRUE(lock.Acquire(LanguageTranslationServer::kLockName, nullptr));  // a server found running
  uint16_t port = 0;
  // The client only needs a port that takes its connection; nothing here reads the requests or
  // answers them.
  const platform::SocketHandle listener = platform::TcpListenLoopback(0, &port);
  ASSERT_NE(listener, platform::kNoSocket);
  Config().translationServer = true;
  // Automatic translation is off so that the counts below come from the clicks and not from the
  // barks being added.
  Config().translationServerAutomatic = false;
  Config().translationServerAddress = ServerAddress{"", 0x7F000001u, port, true};
  Config().notorietyQuery = true;
  LanguageTranslationServer::install();
  LanguageTranslationServer::setUserLanguageCode("enu");
  CMobile* innocent = MobileAt(Mob(0x71), {450, 200, 490, 260}, 1);
  const auto clickBarkOf = [this](CMobile* m) {
    m->AddUnicodeBark(u"bonjour", 0, 3, "fra", nullptr);
    const int bx = m->barks->x + 2, by = m->barks->y + 2;
    h.Move(bx, by);
    h.Click(bx, by);
    // Ticking past the double-click time lets the click settle as a single one before the request
    // count is read.
    h.Tick(h.doubleClick + 1);
  };
  clickBarkOf(speaker);
  EXPECT_EQ(LanguageTranslationServer::requestCount(), 1u);
  CApp::Instance().targeting = true;
  Targeting().harm = 1;
  // The callback does nothing; it is there so that a target is really being asked for when the
  // innocent's bark is clicked.
  Targeting().callback = [](CDrawItem*) {};
  clickBarkOf(innocent);
  EXPECT_NE(CGumpManager::Modal(), nullptr) << "the criminal question";
  // The one request is still the speaker's from the first click.
  EXPECT_EQ(LanguageTranslationServer::requestCount(), 1u) << "and no translation request";
  LanguageTranslationServer::ResetForTests();
  platform::CloseSocket(listener);
}

TEST_F(BarkTest, ABarkOverAnItemInAClosedContainerIsNeverMadeButJournalled) {
  CDynamicObj* pack = ItemAt(Item(7), tile::kBackpack, {100, 100, 130, 130});
  CDynamicObj* coin = PutIn(Item(8), tile::kBook, Item(7), 10, 10);
  ASSERT_NE(coin, nullptr);
  // Create gives null here, so a caller must be ready to get no bark although the text was
  // journalled.
  EXPECT_EQ(CBarkGump::Create(coin, "inside", 0, 3, nullptr, 0), nullptr);
  EXPECT_EQ(coin->barks, nullptr);
  EXPECT_EQ(Journal().back(), "inside");
  // With the container's window open the bark stands over the window's last press point.
  struct ContainerWindow : CGump {
    ContainerWindow(CObj* o) : CGump(200, 100, nullptr, o, 1, 100, 100) {}
    int IsContainerGump() const override { return 1; }
  };
  auto* window = new ContainerWindow(pack);
  window->AddGump(nullptr);
  window->pressX = 30, window->pressY = 40;
  coin->AddBark("shown", 0, 3);
  ASSERT_NE(coin->barks, nullptr);
  EXPECT_EQ(coin->barks->IsGameViewRelative(), 0);
  // The window's top at 100 plus the press point's 40 gives the bark's bottom, 140.
  EXPECT_EQ(coin->barks->y + coin->barks->height, 140);
}

TEST_F(BarkTest, ABarkSavedAtADeleteComesBackWithTheTimeItHadLeft) {
  CDynamicObj* o = ItemAt(Item(9), tile::kBook, {100, 100, 120, 120});
  o->AddBark("back", 0, 3);
  // These are copied out because the object, and its barks with it, must not be touched after
  // Release.
  const uint32_t created = o->barks->createdTime, lifetime = o->barks->lifetime;
  const std::size_t journalled = Journal().size();
  // Saving has to come before the release, while the object still holds its barks.
  CObjectManager::SaveBarks(o);
  o->Release();
  h.now += 1500;
  // The new object has the same serial, by which the saved barks find it. Creation time and
  // lifetime come back unchanged, so after 1500 of its 4000 ms the bark has 2500 left instead of a
  // fresh 4000.
  CDynamicObj* again = Move(Item(9), tile::kBook, 1002, 1002);
  ASSERT_NE(again->barks, nullptr);
  EXPECT_EQ(again->barks->createdTime, created);
  EXPECT_EQ(again->barks->lifetime, lifetime);
  EXPECT_EQ(Journal().size(), journalled) << "not journalled twice";
}

}  // namespace
