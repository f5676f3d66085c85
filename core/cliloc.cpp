/*
 * Turns a message number into text and fills the tokens in it. LocateCliloc picks the section and
 * entry, GetClilocString looks them up in the user's language and then in English, and
 * FormatClilocString replaces tokens with arguments or with further messages fetched the same way.
 * Failures come back as readable text in place of the message, not as a return code. The CString16
 * overloads convert and pass on to the std::u16string ones.
 */
#include "core/cliloc.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/language_manager.h"

namespace {

std::u16string Widen(const char* s) {
  std::u16string out;
  // The step through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would widen
  // to 0xFFE9.
  for (; s && *s; ++s) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*s)));
  return out;
}

std::u16string ErrorText(const char* text, const char* numbers) { return Widen(text) + Widen(numbers); }

// Leading decimal digits of s from i (no sign), clamped so that it never overflows.
int32_t ReadNumber(std::u16string_view s, std::size_t i) {
  // With v held at INT32_MAX or less, v * 10 + 9 fits in 64 bits. No digits gives 0, which the
  // callers' range checks refuse.
  int64_t v = 0;
  for (; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
    v = v * 10 + (s[i] - u'0');
    if (v > INT32_MAX) v = INT32_MAX;
  }
  return static_cast<int32_t>(v);
}

bool IsMessageNumber(int32_t m) { return m >= 500000 && m <= 1999999; }

std::u16string OutOfRange(int32_t found, int32_t n) {
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "%d : %d", found, n);
  return ErrorText("Error (TID): Token Out of Range : ", numbers);
}

}  // namespace

// 1042971 gives "cliloc42", entry 971; 500012 gives "cliloc-1", entry 12. Numbers below 500000
// give a negative entry, which GetClilocString reports.
ClilocLocation LocateCliloc(int32_t n) {
  char file[32];
  ClilocLocation l;
  if (n >= 3000000) {
    std::snprintf(file, sizeof file, "intloc%.2d", (n - 3000000) / 1000);
    l.entry = (n - 3000000) % 1000;
  } else if (n < 1000000) {
    std::snprintf(file, sizeof file, "cliloc-1");
    l.entry = n - 500000;
  } else {
    std::snprintf(file, sizeof file, "cliloc%2.2d", (n - 1000000) / 1000);
    l.entry = (n - 1000000) % 1000;
  }
  l.file = file;
  return l;
}

void GetClilocString(std::u16string& out, int32_t n) {
  ClilocLocation where = LocateCliloc(n);
  const char* user = LanguageManager::getUserLanguageCodeString();
  const char* error = nullptr;
  const char16_t* text = nullptr;
  if (where.entry < 0) {
    error = "Error (TID): Line number less than zero : ";
  } else {
    const char* f = where.file.c_str();
    if (LanguageSection* s = LanguageManager::loadSection(f, user, f, false, false, false)) text = s->getStr(where.entry, true);
    // A user language that starts with "enu" has just been tried, so English is not looked up
    // again.
    if (!text && std::strncmp(user, "enu", 3) != 0) {
      if (LanguageSection* s = LanguageManager::loadSection(f, "enu", f, false, false, true))
        text = s->getStr(where.entry, true);
    }
    if (!text)
      error = "Error (TID): Null string : ";
    else if (std::char_traits<char16_t>::length(text) > static_cast<std::size_t>(kClilocTextLimit))
      error = "Error (TID): String too Long : ";
  }
  if (!error) {
    out = text;
    return;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%d", n);
  out = ErrorText(error, number);
}

void GetClilocString(CString16& out, int32_t n) {
  std::u16string s;
  GetClilocString(s, n);
  out.Assign(s.c_str());
}

std::u16string GetClilocString(int32_t n) {
  std::u16string s;
  GetClilocString(s, n);
  return s;
}

void FormatClilocString(std::u16string& text, std::u16string_view arguments, int32_t n) {
  // With no arguments the text keeps its tokens, "~#m~" ones included.
  if (arguments.empty()) return;
  // Argument k is field k - 1; a tab at the very end opens no further field.
  std::vector<std::u16string_view> args;
  std::size_t start = 0;
  while (args.size() < static_cast<std::size_t>(kClilocMaxArguments)) {
    std::size_t tab = arguments.find(u'\t', start);
    args.push_back(arguments.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start));
    if (tab == std::u16string_view::npos || tab + 1 >= arguments.size()) break;
    start = tab + 1;
  }

  const std::u16string source = text;
  std::u16string result;
  auto append = [&](std::u16string_view piece) {
    // Cannot wrap below zero: result grows only here and in the guarded push_back, and neither
    // passes the limit.
    std::size_t room = static_cast<std::size_t>(kClilocTextLimit) - result.size();
    result.append(piece.substr(0, room));
  };
  for (std::size_t i = 0; i < source.size(); ++i) {
    char16_t c = source[i];
    bool escaped = i > 0 && source[i - 1] == u'\\';
    std::size_t close = c == u'~' && !escaped ? source.find(u'~', i + 1) : std::u16string::npos;
    if (c != u'~' || escaped || close == std::u16string::npos) {
      // Plain characters, an escaped tilde and a tilde that opens no complete token are copied.
      if (result.size() < static_cast<std::size_t>(kClilocTextLimit)) result.push_back(c);
      continue;
    }
    // The token is what lies between the tildes; ReadNumber stops at the first non-digit, so
    // "~1_NAME~" asks for argument 1.
    std::u16string_view token(source.data() + i + 1, close - i - 1);
    if (!token.empty() && token[0] == u'#') {
      int32_t m = ReadNumber(token, 1);
      if (!IsMessageNumber(m)) {
        text = OutOfRange(m, n);
        return;
      }
      // The inserted message is not scanned again, so its own tokens stay as written and no
      // message can recurse into itself.
      append(GetClilocString(m));
    } else {
      int32_t k = ReadNumber(token, 0);
      if (k < 1 || k > static_cast<int32_t>(args.size())) {
        text = OutOfRange(k, n);
        return;
      }
      std::u16string_view arg = args[static_cast<std::size_t>(k - 1)];
      if (!arg.empty() && arg[0] == u'#') {
        int32_t m = ReadNumber(arg, 1);
        if (!IsMessageNumber(m)) {
          text = OutOfRange(m, n);
          return;
        }
        append(GetClilocString(m));
      } else {
        append(arg);
      }
    }
    // Jumps to the closing tilde, which ++i then passes; otherwise the token's text would be
    // copied as well.
    i = close;
  }
  text = std::move(result);
}

void FormatClilocString(CString16& text, const char16_t* arguments, int32_t n) {
  // A null GetText() is taken as empty text.
  std::u16string t = text.GetText() ? text.GetText() : u"";
  FormatClilocString(t, arguments ? std::u16string_view(arguments) : std::u16string_view(), n);
  text.Assign(t.c_str());
}
