/*
 * Checks the text, length, capacity and buffer address of CString16 after construction and after
 * each kind of change. Null and empty are separate states throughout: a null string has no buffer,
 * an empty one has a buffer with just the terminator. Capacity counts the terminator, and several
 * expected numbers follow from growth steps traced through the calls before them, so the order of
 * calls within such a test matters. Tables of cases cover the searching, comparing and parsing
 * methods, with null strings mostly checked after the loop.
 */
#include "core/string16.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using U16 = std::u16string;

U16 Text(const CString16& s) { return s.GetText() ? U16(s.GetText()) : U16(u"<null>"); }

// The cast picks the wide constructor; a bare nullptr would fit the narrow one as well.
CString16 NullString() { return CString16(static_cast<const char16_t*>(nullptr)); }

TEST(CString16, ConstructionForms) {
  CString16 empty;
  ASSERT_NE(empty.GetText(), nullptr);
  EXPECT_EQ(empty.GetLength(), 0);
  // The default string already owns one unit for its terminator, so its text can be read without a
  // null check.
  EXPECT_EQ(empty.GetCapacity(), 1);

  EXPECT_EQ(NullString().GetText(), nullptr);
  EXPECT_EQ(NullString().GetLength(), 0);
  // Copying keeps the null state and does not turn it into an empty string.
  EXPECT_EQ(CString16(NullString()).GetText(), nullptr);

  CString16 wide(u"abc");
  CString16 copy(wide);
  EXPECT_EQ(Text(copy), u"abc");
  EXPECT_NE(copy.GetText(), wide.GetText()) << "every copy allocates";

  // Widening takes each byte as the unit of the same value; the capacity is left 0.
  CString16 widened("caf\xE9");
  // Where char is signed, the byte 0xE9 is negative, and widening it without going through
  // unsigned would give 0xFFE9.
  EXPECT_EQ(Text(widened), (U16{u'c', u'a', u'f', 0x00E9}));
  EXPECT_EQ(widened.GetLength(), 4);
  EXPECT_EQ(widened.GetCapacity(), 0);
  EXPECT_EQ(CString16(static_cast<const char*>(nullptr)).GetText(), nullptr);
}

TEST(CString16, GrowthIsExact) {
  CString16 s(u"ab");
  // Two units and the terminator, with no spare room.
  EXPECT_EQ(s.GetCapacity(), 3);
  // The new size is 2 added + 1 step + 2 present = 5, which again leaves nothing spare.
  s.Append(u"cd");
  EXPECT_EQ(s.GetCapacity(), 5);  // added + step + length
  EXPECT_EQ(Text(s), u"abcd");
  // Neither null nor an empty text may cause an allocation.
  s.Append(nullptr);
  s.Append(u"");
  EXPECT_EQ(s.GetCapacity(), 5);
  s.Assign(u"x");
  EXPECT_EQ(s.GetCapacity(), 5) << "a big enough buffer is kept";
  s.Assign(u"0123456789");
  EXPECT_EQ(s.GetCapacity(), 11);  // new length + step
  // Ten units and the terminator fill the capacity of 11, so one more unit forces growth to 10 + 2
  // = 12.
  s.AppendChar(u'!');
  EXPECT_EQ(s.GetCapacity(), 12);  // exactly length + 2
  EXPECT_EQ(Text(s), u"0123456789!");
}

TEST(CString16, ChangesAfterTheWideningConstructor) {
  // Capacity 0 reads as too small: every change must reallocate, never write past the buffer.
  struct Case {
    const char* narrow;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*change)(CString16&);
    U16 expected;
  } const cases[] = {
      {"abc", [](CString16& s) { s.Prepend(CString16(u"x")); }, u"xabc"},
      {"abc", [](CString16& s) { s.Prepend(CString16(u"")); }, u"abc"},
      {"abcdef", [](CString16& s) { s.Prepend(CString16("0123")); }, u"0123abcdef"},
      {"", [](CString16& s) { s.Prepend(CString16(u"pre")); }, u"pre"},
      {"abc", [](CString16& s) { s.Append(u"de"); }, u"abcde"},
      {"abc", [](CString16& s) { s.AppendChar(u'd'); }, u"abcd"},
      {"abc", [](CString16& s) { s.Assign(u"xy"); }, u"xy"},
      {"abc", [](CString16& s) { s.AssignNarrow("wxyz"); }, u"wxyz"},
      {"abc", [](CString16& s) { s.AppendInt(-12); }, u"abc-12"},
  };
  for (const auto& c : cases) {
    CString16 s(c.narrow);
    c.change(s);
    EXPECT_EQ(Text(s), c.expected);
    EXPECT_EQ(s.GetLength(), static_cast<int32_t>(c.expected.size()));
    // This holds even for the case that prepends an empty text: "abc" must end with a capacity of
    // at least 4, so the 0 left by widening is put right there too.
    EXPECT_GE(s.GetCapacity(), s.GetLength() + 1);
  }
}

TEST(CString16, ChangesOfANullBuffer) {
  CString16 s = NullString();
  s.Assign(nullptr);  // nothing to write through
  EXPECT_EQ(s.GetText(), nullptr);
  EXPECT_EQ(s.GetLength(), 0);
  s.AssignString(NullString());
  EXPECT_EQ(s.GetText(), nullptr);

  // Append, AppendChar and Prepend treat a null buffer as empty text and allocate one. In the
  // other direction, prepending a null string leaves the target's text as it was.
  CString16 appended = NullString();
  appended.Append(u"ab");
  EXPECT_EQ(Text(appended), u"ab");
  CString16 withChar = NullString();
  withChar.AppendChar(u'z');
  EXPECT_EQ(Text(withChar), u"z");
  CString16 prepended = NullString();
  prepended.Prepend(CString16(u"p"));
  EXPECT_EQ(Text(prepended), u"p");
  CString16 front(u"abc");
  front.Prepend(NullString());
  EXPECT_EQ(Text(front), u"abc");

  // Null empties a string that has a buffer and keeps the buffer.
  CString16 full(u"text");
  // The address is remembered to show that clearing reuses the same buffer.
  const char16_t* buffer = full.GetText();
  full.Assign(nullptr);
  EXPECT_EQ(full.GetText(), buffer);
  EXPECT_EQ(Text(full), u"");
}

TEST(CString16, OwnTextAsSource) {
  CString16 s(u"abc");
  // Growing from 4 to 7 replaces the buffer that the argument points into, so the old one must
  // stay alive until its text has been copied.
  s.Append(s.GetText());
  EXPECT_EQ(Text(s), u"abcabc");
  // Here "cabc" fits in the existing buffer, so source and destination overlap by two units'
  // distance and the copy must allow for that.
  s.Assign(s.GetText() + 2);
  EXPECT_EQ(Text(s), u"cabc");
  s.Prepend(s);
  EXPECT_EQ(Text(s), u"cabccabc");
  s.AppendString(s);
  EXPECT_EQ(Text(s), u"cabccabccabccabc");
  // The first 'b' is at index 2, so the result starts at index 3 of the same string that receives
  // it.
  s.GetTextAfter(u'b', s);
  EXPECT_EQ(Text(s), u"ccabccabccabc");
}

TEST(CString16, PrependGrowth) {
  CString16 s(u"abc");  // capacity 4
  // Growth starts from the capacity, not from the length: 4 + 2 = 6, which five units and the
  // terminator fill exactly.
  s.Prepend(CString16(u"xy"));
  EXPECT_EQ(Text(s), u"xyabc");
  EXPECT_EQ(s.GetCapacity(), 6);  // capacity + max(2, step)
  s.Assign(u"a");                 // capacity stays 6
  s.Prepend(CString16(u"b"));     // 1 + 1 < 6: the same size again
  EXPECT_EQ(Text(s), u"ba");
  EXPECT_EQ(s.GetCapacity(), 6);
}

TEST(CString16, AppendIntAndChar) {
  // INT32_MIN has no positive counterpart in 32 bits, so a conversion that simply negated the
  // value would overflow.
  struct Case {
    int32_t value;
    U16 expected;
  } const cases[] = {{0, u"n=0"}, {-305, u"n=-305"}, {INT32_MAX, u"n=2147483647"}, {INT32_MIN, u"n=-2147483648"}};
  for (const auto& c : cases) {
    CString16 s(u"n=");
    s.AppendInt(c.value);
    EXPECT_EQ(Text(s), c.expected);
  }
  CString16 s(u"ab");
  // A zero unit would end the text early, so it must not be counted in the length.
  s.AppendChar(0);  // the text stays as it was
  EXPECT_EQ(s.GetLength(), 2);
  EXPECT_EQ(Text(s), u"ab");
}

TEST(CString16, NoCaseComparisonFoldsOnlyAsciiLetters) {
  struct Case {
    U16 a;
    U16 b;
    bool equal;
  } const cases[] = {
      {u"Footsteps", u"FOOTSTEPS", true},
      {U16{0xE9}, U16{0xC9}, false},
      {u"abc", u"abcd", false},
      {u"", u"", true},
  };
  for (const auto& c : cases) {
    CString16 a(c.a.c_str());
    // Both overloads must agree, and DiffersNoCase must be the exact opposite of EqualsNoCase.
    EXPECT_EQ(a.EqualsNoCase(CString16(c.b.c_str())), c.equal);
    EXPECT_EQ(a.EqualsNoCase(c.b.c_str()), c.equal);
    EXPECT_EQ(a.DiffersNoCase(c.b.c_str()), !c.equal);
  }
  // For comparison null counts as empty, unlike in the prefix tests below.
  EXPECT_TRUE(NullString().EqualsNoCase(u""));
}

// The two methods look in opposite directions: IsPrefixOfNarrow asks whether the name begins with
// the key, StartsWithNarrow whether the key begins with the name. Both respect case, and both hold
// when the texts are equal. The last case compares a byte above 0x7F with the unit of the same
// value.
TEST(CString16, NarrowPrefixMatching) {
  struct Case {
    U16 key;
    const char* name;
    bool keyIsPrefix;
    bool keyStartsWithName;
  } const cases[] = {
      {u"Sound", "SoundVol", true, false},
      {u"SoundVol", "Sound", false, true},
      {u"Sound", "Sound", true, true},
      {u"", "Sound", true, false},
      {u"sound", "SoundVol", false, false},
      {u"Sound", "", false, true},
      {U16{0xE9}, "\xE9x", true, false},
  };
  for (const auto& c : cases) {
    CString16 key(c.key.c_str());
    EXPECT_EQ(key.IsPrefixOfNarrow(c.name), c.keyIsPrefix) << c.name;
    EXPECT_EQ(key.StartsWithNarrow(c.name), c.keyStartsWithName) << c.name;
  }
  // The empty key is a prefix of "Sound", but a null string matches nothing, not even an empty
  // name.
  EXPECT_FALSE(NullString().IsPrefixOfNarrow("Sound"));
  EXPECT_FALSE(NullString().StartsWithNarrow(""));
}

TEST(CString16, CharAtStaysInsideTheText) {
  CString16 s(u"abc");
  EXPECT_EQ(*s.CharAt(0), u'a');
  EXPECT_EQ(s.CharAt(2), s.GetText() + 2);
  // At the length: the static empty text, not the buffer's own terminator.
  EXPECT_EQ(*s.CharAt(3), 0);
  EXPECT_NE(s.CharAt(3), s.GetText() + 3);
  // An index outside the text on either side still gives a pointer to a zero unit, so callers can
  // dereference the result without a check of their own.
  EXPECT_EQ(*s.CharAt(-1), 0);
  EXPECT_EQ(*s.CharAt(INT32_MAX), 0);
  EXPECT_EQ(*NullString().CharAt(0), 0);
}

TEST(CString16, TextAfterAUnit) {
  struct Case {
    U16 text;
    char16_t unit;
    U16 expected;
  } const cases[] = {
      {u"key=value", u'=', u"value"}, {u"a=b=c", u'=', u"b=c"}, {u"novalue", u'=', u""}, {u"end=", u'=', u""},
  };
  for (const auto& c : cases) {
    // The old content shows that the output is replaced even when the unit is not found. The first
    // occurrence counts, so "a=b=c" gives "b=c".
    CString16 out(u"old");
    CString16(c.text.c_str()).GetTextAfter(c.unit, out);
    EXPECT_EQ(Text(out), c.expected);
  }
  CString16 out(u"old");
  NullString().GetTextAfter(u'=', out);
  EXPECT_EQ(Text(out), u"");
}

// A number without digits reads as 0, and '-' is a separator, not a sign: "[-9]" gives 0 and 9.
// Text without a bracket gives two zeros, and a second bracket pair is ignored.
TEST(CString16, ParseRangeTable) {
  struct Case {
    U16 text;
    int32_t first;
    int32_t second;
  } const cases[] = {
      {u"x[12-345]", 12, 345}, {u"[7", 7, 0},       {u"no range", 0, 0},
      {u"[0-255]", 0, 255},    {u"[5-", 5, 0},      {u"[-9]", 0, 9},
      {u"a[1-2] [3-4]", 1, 2}, {u"", 0, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1 proves that both outputs are written even when nothing is parsed.
    int32_t first = -1;
    int32_t second = -1;
    CString16(c.text.c_str()).ParseRange(first, second);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
  }
  int32_t first = -1;
  int32_t second = -1;
  NullString().ParseRange(first, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
}

TEST(CString16, DropLastChar) {
  CString16 key(u"Footsteps$");
  EXPECT_TRUE(key.DropLastChar(u'$'));
  EXPECT_EQ(Text(key), u"Footsteps");
  EXPECT_EQ(key.GetLength(), 9);
  // The last unit is now 's', so the call reports false; a unit is removed just when it matches.
  EXPECT_FALSE(key.DropLastChar(u'$'));
  CString16 empty;
  EXPECT_FALSE(empty.DropLastChar(u'$'));
  EXPECT_FALSE(NullString().DropLastChar(u'$'));
}

TEST(CString16, CopyAndMoveAssignment) {
  CString16 a(u"first");
  CString16 b(u"second");
  a = b;
  EXPECT_EQ(Text(a), u"second");
  EXPECT_NE(a.GetText(), b.GetText());
  // Assigning a null string brings back the null state instead of keeping the old buffer with
  // empty text.
  a = NullString();
  EXPECT_EQ(a.GetText(), nullptr);
  CString16 c(u"moved");
  a = std::move(c);
  EXPECT_EQ(Text(a), u"moved");
  CString16& self = a;
  // Self-assignment must not release the buffer before copying from it.
  a = self;
  EXPECT_EQ(Text(a), u"moved");
}

}  // namespace
