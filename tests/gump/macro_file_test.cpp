// "macros.txt" and "keynames.txt": one action's text both ways, the whole file read with as little
// loss as possible (16-bit lines of any length and character, an editor's CR LF, bad headers and
// bad actions dropping only their macro) and written in the file's own form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/macro_file.h"
#include "gump/macro_text.h"
#include "platform/key_names.h"
#include "platform/key_translation.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Positions in these lists are the arguments the tests expect: "Create Food" is spell 1 and
// "Animal Lore" is skill 2.
MacroArgumentNames Names() {
  MacroArgumentNames n;
  n.skills = {"Alchemy", "Anatomy", "Animal Lore"};
  n.spells = {"Clumsy", "Create Food", "Feeblemind"};
  return n;
}

Bytes B(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A literal with zero bytes in it, whole.
template <std::size_t N>
std::string Raw(const char (&s)[N]) {
  // N counts the zero byte that ends the literal, so N - 1 drops that one and keeps the zeros
  // inside. Building the string from the pointer alone would stop at the first zero.
  return std::string(s, N - 1);
}

// A "+" line as the writer makes it: "+", the UTF-16LE units, byte 10.
std::string Plus(const std::u16string& text) {
  // Each unit goes out low byte first, so u"Bow " becomes 10 bytes: the "+", four pairs such as
  // 'B' and 0, and the byte 10.
  std::string out = "+";
  for (char16_t u : text) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  }
  return out + "\n";
}

MacroFileContents Read(const std::string& file) { return ParseMacrosFile(B(file), PlatformKeyNames(), Names()); }

TEST(MacroTextTest, ParsesEachKindOfArgument) {
  // Runs of spaces inside a text shrink to one and the action word matches in any case, but a
  // leading space makes the line fail. An unknown direction or spell gives argument 0, while a
  // missing hand gives kMacroRightHand.
  struct Case {
    std::u16string text;
    bool ok;
    MacroAction want;
  } cases[] = {
      {u"Say hello   world ", true, {kMacroSay, 0, u"hello world"}},
      {u"say Hello", true, {kMacroSay, 0, u"Hello"}},
      {u"Yell ", true, {kMacroYell, 0, u""}},
      {u"Delay 5", true, {kMacroDelay, 0, u"5"}},
      {u"Walk NE", true, {kMacroWalk, 2, u""}},
      {u"Walk w", true, {kMacroWalk, 7, u""}},
      {u"Walk Up", true, {kMacroWalk, 0, u""}},  // an unknown direction is the first
      {u"Open Backpack", true, {kMacroOpen, kMacroBackpack, u""}},
      {u"Minimize partychat", true, {kMacroMinimize, kMacroPartyChat, u""}},
      {u"UseSkill Animal  Lore", true, {kMacroUseSkill, 2, u""}},
      {u"CastSpell create food", true, {kMacroCastSpell, 1, u""}},
      {u"CastSpell Fireball", true, {kMacroCastSpell, 0, u""}},
      {u"Arm/Disarm lefthand", true, {kMacroArmDisarm, kMacroLeftHand, u""}},
      {u"Arm/Disarm", true, {kMacroArmDisarm, kMacroRightHand, u""}},
      {u"WresStun ", true, {kMacroWresStun, 0, u""}},
      {u"LastTarget extra words", true, {kMacroLastTarget, 0, u""}},
      {u"Dance ", false, {}},
      {u" Say hello", false, {}},
      {u"", false, {}},
  };
  for (const Case& c : cases) {
    // No case expects these values, so a failed parse that still wrote its text shows up in the
    // check below.
    MacroAction got{-1, -1, u"untouched"};
    EXPECT_EQ(ParseMacroAction(c.text, Names(), got), c.ok) << std::string(c.text.begin(), c.text.end());
    if (c.ok) {
      EXPECT_EQ(got, c.want) << std::string(c.text.begin(), c.text.end());
    } else {
      EXPECT_EQ(got.text, u"untouched");
    }
  }
}

TEST(MacroTextTest, EveryActionTypeReadsBackFromItsOwnText) {
  for (int32_t type = 1; type <= kMacroActionTypeCount; ++type) {
    MacroAction a;
    a.type = type;
    // Arguments are set for the types that carry one: with defaults alone, a formatter and a
    // parser that both dropped the argument would still agree.
    if (type == kMacroSay || type == kMacroEmote || type == kMacroWhisper || type == kMacroYell) a.text = u"hi there";
    if (type == kMacroDelay) a.text = u"12";
    if (type == kMacroWalk) a.argument = 5;
    // This relies on the window actions having adjacent type values; a type inserted between them
    // would be given a window too.
    if (type >= kMacroOpen && type <= kMacroMaximize) a.argument = kMacroMail;
    if (type == kMacroUseSkill || type == kMacroCastSpell) a.argument = 2;
    if (type == kMacroArmDisarm) a.argument = kMacroLeftHand;
    const std::u16string text = FormatMacroAction(a, Names());
    MacroAction back;
    ASSERT_TRUE(ParseMacroAction(text, Names(), back)) << MacroActionNames[type];
    EXPECT_EQ(back, a) << MacroActionNames[type];
  }
  // An action without an argument keeps the space after its name, which is why the expected texts
  // below read "Bow " and not "Bow".
  EXPECT_EQ(FormatMacroAction(kMacroBow, 0, u"", Names()), u"Bow ");
}

TEST(MacroFileTest, TheWriterWritesHeadersPlusLinesAndTerminators) {
  // The flags are Ctrl, Alt and Shift, in the order of the header's three digits: true, false,
  // true becomes "1 0 1".
  MacroRecord m = MacroForScanCode(0x3B, true, false, true);
  m.actions = {{kMacroSay, 0, u"hi"}, {kMacroWalk, 1, u""}};
  MacroRecord n = MacroForScanCode(0x1E, false, true, false);
  const std::string want = "F1 1 0 1\n" + Plus(u"Say hi") + Plus(u"Walk N") + "########\n" + "A 0 1 0\n########\n";
  EXPECT_EQ(BuildMacrosFile({m, n}, Names()), B(want));
  EXPECT_EQ(m.virtualKey, platform::VK_F1);
  EXPECT_EQ(m.scanField, 0x3B << 16);
}

// U+4E0A is stored as the bytes 0A 4E and U+0A0D as 0D 0A, so a reader that ended a "+" line at
// its first byte 10 would cut these texts short.
TEST(MacroFileTest, WhatIsWrittenReadsBackWhole) {
  MacroRecord m = MacroForScanCode(0x10, false, false, false);
  // Characters whose units hold a byte 10 or 13, and a text longer than any 8-bit line.
  m.actions = {{kMacroSay, 0, u"\u4E0A \u010D \u0A0D"}, {kMacroSay, 0, std::u16string(400, u'x')}, {kMacroDelay, 0, u"3"}};
  MacroRecord n = MacroForScanCode(0x2C, true, true, true);
  n.actions = {{kMacroOpen, kMacroBackpack, u""}, {kMacroWaitForTarg, 0, u""}, {kMacroLastTarget, 0, u""}};
  const MacroFileContents back = ParseMacrosFile(BuildMacrosFile({m, n}, Names()), PlatformKeyNames(), Names());
  EXPECT_FALSE(back.lossy);
  ASSERT_EQ(back.macros.size(), 2u);
  EXPECT_EQ(back.macros[0], m);
  EXPECT_EQ(back.macros[1], n);
}

TEST(MacroFileTest, ReadingKeepsWhatItCanAndSaysWhatItLost) {
  // A good header to set beside the damage, showing that reading picks up again at the next macro.
  const std::string f1 = "F1 1 0 0\n";
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::vector<std::u16string>> macros;  // the actions of each macro read, as text
    bool lossy;
  } cases[] = {
      {"8-bit action lines, CR LF line ends", "F1 1 0 0\r\nSay hello\r\nBow \r\n#\r\n", {{u"Say hello", u"Bow "}}, false},
      {"an editor's CR LF after a 16-bit line", Raw("F1 0 0 0\n+S\0a\0y\0 \0x\0\r\n#\n"), {{u"Say x"}}, false},
      {"zero bytes turned into spaces", "F1 0 0 0\n+S a y   x \n#\n", {{u"Say x"}}, false},
      {"blank lines between macros", "\n\nF1 0 0 0\n#\n\nA 0 0 0\n#\n", {{}, {}}, false},
      {"no terminator at the end", f1 + Plus(u"Bow "), {{u"Bow "}}, false},
      {"a key name of any case", "f1 0 0 0\nBow \n#\n", {{u"Bow "}}, false},
      {"an unknown key skips its macro", "Blah 1 0 0\nSay x\n#\n" + f1 + "Bow \n#\n", {{u"Bow "}}, true},
      {"under three flags", "F1 0 0\nSay x\n#\n" + f1 + "#\n", {{}}, true},
      {"flags with no key before them", "1 0 0\nSay x\n#\n", {}, true},
      {"a bad action drops only its macro", f1 + "Say a\nDance\nSay b\n#\n" + f1 + Plus(u"Bow ") + "#\n", {{u"Bow "}},
       true},
      {"a bad 16-bit action drops only its macro", f1 + Plus(u"Jump") + "#\nA 0 0 0\nBow \n#\n", {{u"Bow "}}, true},
      {"an 11th action is skipped", f1 + "Bow \nBow \nBow \nBow \nBow \nBow \nBow \nBow \nBow \nBow \nSalute \n#\n",
       {std::vector<std::u16string>(10, u"Bow ")}, true},
  };
  // A bad header or action costs the whole macro, but an 11th action costs only itself: the ten
  // Bows stay. Where spaces replace the zero bytes the pairs still line up, so the ten bytes after
  // the "+" are five units and read "Say x".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MacroFileContents r = Read(c.file);
    EXPECT_EQ(r.lossy, c.lossy);
    EXPECT_EQ(r.lossy, !r.losses.empty());
    // This must stop the test on a mismatch, since the loop below indexes the macros read by the
    // expected count.
    ASSERT_EQ(r.macros.size(), c.macros.size());
    for (std::size_t i = 0; i < c.macros.size(); ++i) {
      std::vector<std::u16string> texts;
      for (const MacroAction& a : r.macros[i].actions) texts.push_back(FormatMacroAction(a, Names()));
      EXPECT_EQ(texts, c.macros[i]) << "macro " << i;
    }
  }
}

TEST(MacroFileTest, AHeaderMatchesTheKeyNamesFileByLineThenThePlatformsNames) {
  // Line 59 of "keynames.txt" names scan code 59; flags 1 0 0 are Ctrl alone.
  std::string names;
  // Lines count from 0, so "Funky" stands for scan code 59, or 0x3B, the platform's F1. The
  // fillers "k0" to "k88" match neither header, so "F2" has to be found among the platform's
  // names.
  for (int i = 0; i < 89; ++i) names += (i == 59 ? "Funky" : "k" + std::to_string(i)) + "\n";
  const std::vector<std::string> keys = ParseKeyNames(B(names));
  const MacroFileContents r = ParseMacrosFile(B("funky 1 0 0\n#\nF2 0 0 1\n#\n"), keys, Names());
  ASSERT_EQ(r.macros.size(), 2u);
  EXPECT_EQ(r.macros[0].ScanCode(), 59);
  EXPECT_EQ(r.macros[0].virtualKey, platform::VK_F1);
  EXPECT_TRUE(r.macros[0].ctrl);
  EXPECT_FALSE(r.macros[0].alt || r.macros[0].shift);
  EXPECT_EQ(r.macros[1].ScanCode(), 0x3C);
  EXPECT_TRUE(r.macros[1].shift);
  // The sample's file is the platform's table, line by line.
  EXPECT_EQ(ParseKeyNames(B(BuildKeyNamesFile())), PlatformKeyNames());
}

}  // namespace
