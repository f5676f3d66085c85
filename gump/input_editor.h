#pragma once
// The editing rules of the text input controls, shared by the 8-bit and the 16-bit forms: the
// buffer, caret and first visible character, the keys, the character filters, number entry and
// scrolling to the caret. Measuring is done through the control's font (a small interface), so
// the rules can be tested alone.
#include <algorithm>
#include <cstdint>
#include <limits>

template <typename Char, int Capacity>
class InputEditor {
 public:
  // Measures the control's text in its font.
  struct Metrics {
    virtual ~Metrics() = default;
    virtual bool HasGlyph(Char ch) const = 0;
    virtual int WidthN(int n, const Char* text) const = 0;
    virtual int CountFit(const Char* text, int width) const = 0;
    // Whether text followed by "_" still fits (wrapped: the height; no-scroll: the width).
    virtual bool FitsWithCaret(const Char* text) const = 0;
  };
  enum class Result { Ignored, Moved, Changed, Refused, Tab, Accept, Cancel };
  static constexpr int kMaxChars = Capacity - 1;

  int kind = 0;  // 0 text, 1 number, 2 choice
  bool readOnly = false;
  bool alphanumericOnly = false;
  bool nameCharactersOnly = false;
  bool noScroll = false;
  bool wrapped = false;
  int maximum = kMaxChars;  // characters, or the largest value of a number field
  int32_t number = 0;
  int caret = 0;
  int firstVisible = 0;
  int scrollWidth = 0;  // the control's width less 12 (scrolling to the caret)

  Char text[Capacity] = {};

  void Init(int kind_, int max) {
    kind = kind_;
    SetMaximum(max);
    caret = kind == 1 ? 1 : 0;
    firstVisible = 0;
    text[0] = 0;
    number = 0;
  }
  // A maximum length (for example from a server's text query) is clamped to the buffer.
  void SetMaximum(int max) {
    if (kind == 1) {
      maximum = std::max(0, max);
    } else {
      maximum = std::clamp(max, 0, kMaxChars);
    }
  }
  int Length() const {
    int n = 0;
    while (n < Capacity && text[n]) ++n;
    return n;
  }
  void SetText(const Char* t) {
    int n = 0;
    while (t && t[n] && n < kMaxChars) {
      text[n] = t[n];
      ++n;
    }
    text[n] = 0;
    caret = std::min(caret, n);
    firstVisible = std::min(firstVisible, caret);
  }
  int DigitCount() const {
    int n = 1;
    for (int64_t v = number < 0 ? -static_cast<int64_t>(number) : number; v >= 10; v /= 10) ++n;
    return n + (number < 0 ? 1 : 0);
  }

  Result Key(int key, const Metrics& m) {
    if (readOnly) return Result::Ignored;
    switch (key) {
      case 9: return Result::Tab;
      case 13: return Result::Accept;
      case 27: return Result::Cancel;
      default: break;
    }
    if (kind == 1) return NumberKey(key);
    const int len = Length();
    switch (key) {
      case 8:
        if (caret <= 0) return Result::Ignored;
        std::copy(text + caret, text + len + 1, text + caret - 1);
        --caret;
        KeepCaretVisible();
        return Result::Changed;
      case 0xE02E:
        // Right by one when there is a character there, then Backspace: at the end of the text
        // Delete takes the character before the caret.
        if (caret < len) ++caret;
        return Key(8, m);
      case 0xE023:
        caret = len;
        ScrollToCaret(m);
        return Result::Moved;
      case 0xE024:
        if (kind != 0) return Result::Ignored;
        caret = firstVisible = 0;
        return Result::Moved;
      case 0xE025:
        if (kind != 0 || caret == 0) return Result::Ignored;
        --caret;
        KeepCaretVisible();
        ScrollToCaret(m);
        return Result::Moved;
      case 0xE027:
        if (kind != 0 || caret >= len) return Result::Ignored;
        ++caret;
        ScrollToCaret(m);
        return Result::Moved;
      default:
        break;
    }
    if (key > 0xFFFF || key < 32 || (sizeof(Char) == 1 && key > 255) || (key >= 0xE000 && key <= 0xE0FF))
      return Result::Ignored;
    const Char ch = static_cast<Char>(key);
    if (!m.HasGlyph(ch) || !Accepts(key)) return Result::Refused;
    if (len >= maximum || len >= kMaxChars) return Result::Refused;
    std::copy_backward(text + caret, text + len + 1, text + len + 2);
    text[caret] = ch;
    ++caret;
    ScrollToCaret(m);
    if ((wrapped || noScroll) && !m.FitsWithCaret(text)) {
      // Taken out again, without telling anyone.
      std::copy(text + caret, text + len + 2, text + caret - 1);
      --caret;
      KeepCaretVisible();
      return Result::Refused;
    }
    return Result::Changed;
  }

  void ScrollToCaret(const Metrics& m) {
    if (noScroll) return;
    const int len = Length();
    const int fit = m.CountFit(text + firstVisible, scrollWidth);
    if (caret <= firstVisible + fit) return;
    int over = m.WidthN(caret - (firstVisible + fit), text + firstVisible + fit);
    while (over > 0 && firstVisible < len - 1) {
      over -= m.WidthN(1, text + firstVisible);
      ++firstVisible;
    }
  }

  // Places the caret at a click x (pixels from the left margin), counted from the first visible.
  void PlaceCaret(int px, const Metrics& m, const Char* shown) {
    if (kind == 1) {
      caret = DigitCount();
      return;
    }
    caret = std::min(Length(), firstVisible + m.CountFit(shown + firstVisible, std::max(0, px)));
  }

 private:
  void KeepCaretVisible() {
    while (caret < firstVisible) firstVisible = std::max(0, firstVisible - 8);
  }
  bool Accepts(int ch) const {
    const bool digit = ch >= '0' && ch <= '9';
    const bool letter = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    if (alphanumericOnly && !digit && !letter) return false;
    if (nameCharactersOnly && !digit && !letter && ch != ' ' && ch != '\'' && ch != '-' && ch != '.') return false;
    return true;
  }
  Result NumberKey(int key) {
    switch (key) {
      case 8:
      case 0xE02E:
        number /= 10;
        if (caret > 1) --caret;
        return Result::Changed;
      case 0xE023:
        caret = DigitCount();
        return Result::Moved;
      default:
        break;
    }
    if (key < '0' || key > '9') return Result::Ignored;
    // Computed wide: a value past the maximum (or past 32 bits) is refused.
    const int64_t next = static_cast<int64_t>(number) * 10 + (key - '0');
    if (next > maximum || next > std::numeric_limits<int32_t>::max()) return Result::Refused;
    number = static_cast<int32_t>(next);
    caret = std::min(caret + 1, DigitCount());
    return Result::Changed;
  }
};
