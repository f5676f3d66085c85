/*
 * Parses alias text in two steps: SplitDefLines cuts it into views, and ParseDefLine walks one
 * view from left to right with a Cursor, never stepping back. A line is taken or rejected as a
 * whole. The views point into the caller's text, which must outlive them.
 */
#include "world/def_parser.h"

namespace {

constexpr std::size_t kChunk = 254;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  // A NUL byte ends a line just as a line feed does. Peek then answers '\0', so callers can
  // compare it without a bounds check.
  bool End() const { return i_ >= s_.size() || s_[i_] == '\n' || s_[i_] == '\0'; }
  char Peek() const { return End() ? '\0' : s_[i_]; }
  void Next() { ++i_; }
  void SkipSpace() {
    while (!End() && IsSpace(s_[i_])) ++i_;
  }
  // Reads the unsigned decimal digits here (at least one must be present); wraps like the
  // runtime's conversion into the low bits.
  uint32_t Digits() {
    uint32_t v = 0;
    while (!End() && IsDigit(s_[i_])) v = v * 10u + static_cast<uint32_t>(s_[i_++] - '0');
    return v;
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

std::optional<DefLine> ParseDefLine(std::string_view line) {
  Cursor c(line);
  c.SkipSpace();
  if (c.End() || c.Peek() == '#') return std::nullopt;
  if (!IsDigit(c.Peek())) return std::nullopt;
  DefLine out;
  // The id keeps only its low 16 bits: 65537 is stored as 1.
  out.id = static_cast<uint16_t>(c.Digits());

  while (!c.End() && c.Peek() != '{') c.Next();
  if (c.End()) return std::nullopt;
  c.Next();  // the "{"

  // Only "{}" with nothing between the braces gives an empty list.
  if (c.Peek() == '}') {
    c.Next();
  } else {
    bool closed = false;
    while (!closed) {
      while (!c.End() && !IsDigit(c.Peek())) c.Next();
      if (c.End()) return std::nullopt;
      out.alternatives.push_back(static_cast<uint16_t>(c.Digits()));
      while (!c.End() && c.Peek() != ',' && c.Peek() != '}' && !IsDigit(c.Peek())) c.Next();
      if (c.Peek() == '}') {
        c.Next();
        closed = true;
      } else if (c.Peek() == ',') {
        c.Next();
        // A comma right before the brace is accepted, so "{5,}" gives the single alternative 5.
        if (c.Peek() == '}') {
          c.Next();
          closed = true;
        }
      } else {
        return std::nullopt;  // two numbers without a comma, or the line ended inside the list
      }
    }
  }

  while (!c.End() && !IsDigit(c.Peek()) && c.Peek() != '-') c.Next();
  if (c.End()) return std::nullopt;
  bool negative = false;
  if (c.Peek() == '-') {
    negative = true;
    c.Next();
  }
  uint32_t magnitude = c.Digits();
  // Negating as unsigned avoids signed overflow: "-1" becomes 4294967295, which converts to -1.
  out.hue = static_cast<int32_t>(negative ? 0u - magnitude : magnitude);
  while (!c.End() && (IsDigit(c.Peek()) || c.Peek() == '-' || c.Peek() == '+')) c.Next();
  c.SkipSpace();
  // After the hue only space or a "#" comment may follow; "5 {6} 7 x" is rejected even though all
  // three values were read.
  if (!c.End() && c.Peek() != '#') return std::nullopt;
  return out;
}

std::vector<std::string_view> SplitDefLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && end - start < kChunk && text[end] != '\n') ++end;
    // The line feed counts towards the limit. With 253 characters it stays in the view; with 254
    // it becomes a view of its own, which ParseDefLine ignores.
    if (end < text.size() && text[end] == '\n' && end - start < kChunk) ++end;  // keep the line feed
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}
