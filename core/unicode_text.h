#pragma once
// The 16-bit text library: zero-terminated strings of UCS-2 units (char16_t) used for speech,
// names from the server, localized strings, chat and books.
//
// Lengths count characters without the terminator. A null string pointer is read as an empty text
// everywhere (a null destination makes the writing functions do nothing). Every function stops at
// the terminator of its input: none reads past it, and the functions that take a size never write
// past it.
#include <cstddef>
#include <cstdint>

// Characters before the terminator.
int32_t UnicodeStrLen(const char16_t* s);

// -1, 0 or 1, comparing unsigned 16-bit units until they differ or one text ends.
int UnicodeStrCmp(const char16_t* a, const char16_t* b);
// The same after turning A-Z into a-z; no other character is folded.
int UnicodeStrICmp(const char16_t* a, const char16_t* b);
// As UnicodeStrICmp over at most n characters; 0 when n <= 0.
int UnicodeStrNICmp(const char16_t* a, const char16_t* b, int32_t n);

// Copies src with its terminator; returns dst.
char16_t* UnicodeStrCpy(char16_t* dst, const char16_t* src);
// Copies at most n characters and always terminates after them (up to n + 1 units written).
// Nothing when either pointer is null. Returns dst.
char16_t* UnicodeStrNCpy(char16_t* dst, const char16_t* src, int32_t n);
// A new array of length + 1 units holding a copy (null for null); free it with delete[].
char16_t* UnicodeStrDup(const char16_t* s);
// Appends src at dst's terminator; returns dst.
char16_t* UnicodeStrCat(char16_t* dst, const char16_t* src);
// Appends within a buffer of size units: the result holds at most size - 1 characters and is
// always terminated (a dst already that long is cut there). Nothing when size <= 0. Returns dst.
char16_t* UnicodeStrCatN(char16_t* dst, const char16_t* src, int32_t size);
// Appends 8-bit text, each byte widened as signed (0x80-0xFF become 0xFF80-0xFFFF). Returns dst.
char16_t* UnicodeStrCatAscii(char16_t* dst, const char* src8);

// Widens each byte as unsigned (0-255), with the terminator.
void AsciiToUnicode(char16_t* dst, const char* src8);
// Widens at most n bytes as unsigned and terminates; nothing when either pointer is null.
void AsciiToUnicodeN(char16_t* dst, const char* src8, int32_t n);
// Widens each byte as signed, with the terminator.
void AsciiToUnicodeSigned(char16_t* dst, const char* src8);
// Keeps the low byte of every character.
void UnicodeToAscii(char* dst8, const char16_t* s);
// Keeps only the characters below 128; the others are dropped and the rest close up.
void UnicodeToAsciiStrict(char* dst8, const char16_t* s);

inline uint8_t UnicodeCharToByte(char16_t ch) { return static_cast<uint8_t>(ch & 0xFF); }
inline bool UnicodeIsSpace(char16_t ch) { return ch == 32; }
inline bool UnicodeIsDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// Decodes UTF-8 into at most n output characters; the terminator counts as one of them, so with
// n characters of text or more exactly n characters are written and no terminator. One-, two- and
// three-byte forms (a lead byte from 0xE0 up starts three bytes, any other from 0x80 two);
// continuation bytes are taken as they come. Decoding stops once a 0 character is written (a
// sequence may decode to 0 too). A terminator inside a sequence ends the text there: the cut
// sequence is dropped and the terminator written (when there is room). Returns the characters
// written before the terminator.
int32_t Utf8ToUnicode(char16_t* dst, const char* src8, int32_t n);
// The bounded form for bytes that need not be terminated (packet fields): reads at most srcSize
// bytes of src8 and stops at a 0 byte; a sequence cut by the end of the source is dropped. Writes
// at most dstSize - 1 characters and always terminates (nothing when dstSize <= 0). Returns the
// characters written before the terminator.
int32_t Utf8ToUnicodeBounded(char16_t* dst, int32_t dstSize, const char* src8, std::size_t srcSize);

// Encodes into a buffer of size bytes. A character is written only when it fits whole with room
// left for the terminator, so the result is always terminated within size (nothing is written when
// size <= 0); a character that does not fit ends the encoding. Returns the bytes of encoded text,
// the terminator not counted.
int32_t UnicodeToUtf8(char* dst8, const char16_t* s, int32_t size);

// Signed decimal value: every '-' flips the sign, every '+' is skipped, digits accumulate, any
// other character ends the scan (so "5-3" is -53). Overflow wraps in 32 bits.
int32_t UnicodeAtoi(const char16_t* s);
// The same in hexadecimal (0-9, a-f, A-F).
int32_t UnicodeHexAtoi(const char16_t* s);
// Writes value in the given base (2-16; any other base writes decimal) with a '-' for negative
// values and the terminator; at most 34 units. INT32_MIN writes "-2147483648". Returns dst.
char16_t* UnicodeItoa(int32_t value, char16_t* dst, int base);

// The case fold for European letters: the 20 pairs of the old OEM code page first, then A-Z and
// 0xC0-0xDD add 0x20, 0x100-0x176 set their lowest bit, 0x179-0x17D become (ch + 1) & ~1.
char16_t UnicodeFoldCase(char16_t ch);

// Index of the first occurrence of pattern in text comparing folded characters, or -1; an empty
// pattern is found at 0. A scan for the pattern's first character, with a Boyer-Moore search
// taking over on text that keeps matching long parts of the pattern. Re-entrant: its tables live
// on the caller's stack. Patterns of any length are searched.
int32_t UnicodeFindNoCase(const char16_t* pattern, const char16_t* text);

namespace unicode_text_detail {
// The Boyer-Moore part of UnicodeFindNoCase on its own, for tests.
int32_t FindNoCaseBoyerMoore(const char16_t* pattern, const char16_t* text);
}  // namespace unicode_text_detail

// The obscenity filter on 16-bit text, in place: the 8-bit filter on the characters below 128,
// then the 16-bit filter on the whole text. Nothing for null.
void UnicodeFilterText(char16_t* s);

// Whether a line may break between two characters under the rule for Chinese, Japanese and
// Korean text (never between two non-CJK characters).
bool UnicodeCanBreak(char16_t previous, char16_t next);
