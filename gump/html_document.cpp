// Parsing an HTML text into runs and links: the header pass (title, BODY attributes, the cut at
// "</BODY") and the inline pass. The inline pass keeps its open elements on a stack of its own,
// so a text of any nesting depth is parsed in bounded memory and without deep recursion.
#include "gump/html_document.h"

#include <algorithm>
#include <string_view>

#include "render/unicode_colors.h"

namespace {

// Parses text into an HTMLDocument's title, colours, margins, runs and links. Parser works on its
// own copy of the text: Header may set document values and trim the copy to the body, and Inline
// then walks the rest with one scan position. Header has to come first, because Inline takes the
// length of the trimmed text once and addresses it by index. Each open element is a Frame on a
// stack, remembering where its text not yet turned into a run starts. At a tag that text goes to
// AddRun, then Tag pushes a frame, ends the innermost one or passes over the tag.
constexpr std::size_t npos = std::u16string::npos;

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// Whether the text at `at` begins with the upper-case word, A-Z compared without case.
bool StartsWithI(const std::u16string& s, std::size_t at, std::string_view word) {
  // The position is compared with the size first, because the unsigned subtraction would wrap for
  // a position past the end.
  if (at > s.size() || s.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Upper(s[at + i]) != static_cast<char16_t>(word[i])) return false;
  // This is a prefix match: nothing checks that the word ends here, so callers must test a longer
  // name before a shorter one that begins it.
  return true;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A decimal number from `at`, saturating; `at` ends after its digits.
int32_t ReadNumber(const std::u16string& s, std::size_t& at) {
  int64_t v = 0;
  while (at < s.size() && IsDigit(s[at])) {
    // Clamping after each digit keeps the 64-bit product from overflowing however many digits
    // follow: 99999999999 gives 2147483647.
    v = std::min<int64_t>(v * 10 + (s[at] - u'0'), INT32_MAX);
    ++at;
  }
  return static_cast<int32_t>(v);
}

// A colour value at `at`: a colour name, else a number or "#RRGGBB"; -1 for none.
int32_t ReadColour(const std::u16string& s, std::size_t at) {
  const int32_t named = UnicodeColorFromName(s.c_str() + at);
  return named >= 0 ? named : UnicodeParseColor(s.c_str() + at);
}

// The text of the next pair of double quotes from `from` on (a backslash takes the next character
// as it is; at most 255 characters kept); `from` ends after the closing quote.
std::u16string ReadQuoted(const std::u16string& s, std::size_t& from) {
  std::u16string out;
  std::size_t i = s.find(u'"', from);
  // Without an opening quote the result is empty and the position goes to the end of the text,
  // which also ends the caller's attribute loop.
  if (i == npos) {
    from = s.size();
    return out;
  }
  for (++i; i < s.size() && s[i] != u'"'; ++i) {
    if (s[i] == u'\\' && i + 1 < s.size()) ++i;
    // Characters beyond the limit are dropped but still read, so the position ends up behind the
    // closing quote and not inside the value.
    if (out.size() < 255) out.push_back(s[i]);
  }
  from = std::min(i + 1, s.size());
  return out;
}

// BR has no entry because it opens nothing. Outer is the bottom frame that Inline pushes before it
// reads any text.
enum class Element { Outer, BaseFont, Strong, Center, Small, Big, Div, Bq, Em, H1, H2, H3, H4, H5, H6, B, I, U, P, A };

std::string_view NameOf(Element e) {
  switch (e) {
    case Element::Outer: return "";
    case Element::BaseFont: return "BASEFONT";
    case Element::Strong: return "STRONG";
    case Element::Center: return "CENTER";
    case Element::Small: return "SMALL";
    case Element::Big: return "BIG";
    case Element::Div: return "DIV";
    case Element::Bq: return "BQ";
    case Element::Em: return "EM";
    case Element::H1: return "H1";
    case Element::H2: return "H2";
    case Element::H3: return "H3";
    case Element::H4: return "H4";
    case Element::H5: return "H5";
    case Element::H6: return "H6";
    case Element::B: return "B";
    case Element::I: return "I";
    case Element::U: return "U";
    case Element::P: return "P";
    case Element::A: return "A";
  }
  return "";
}

// One open element: its values and where its pending run starts.
struct Frame {
  Element element = Element::Outer;
  uint32_t style = 0;
  int32_t colour = -1;
  int32_t link = -1;
  int32_t indent = 0;
  std::size_t pending = 0;
  bool quotes = false;
};

}  // namespace

// The colour and flags are set before Parse runs: both passes read the flags, and a BODY TEXT
// attribute may replace the colour.
HTMLDocument::HTMLDocument(std::u16string_view text, uint32_t boxFlags, int32_t colour)
    : textColour(colour), flags(boxFlags) {
  Parse(text);
}

// The link colours repeat the member defaults in the class and must be kept in step with them. The
// text colour becomes 0, not the value given to the constructor.
void HTMLDocument::Clear() {
  runs.clear();
  links.clear();
  topMargin = rightMargin = bottomMargin = leftMargin = 0;
  textColour = 0;
  backgroundColour = 0;
  linkColour = 31;
  visitedColour = 0x7C00;
  flags = 0;
  title.clear();
}

namespace {

class Parser {
 public:
  Parser(HTMLDocument& d, std::u16string text) : d_(d), s_(std::move(text)) {}

  void Run() {
    Header();
    // Plain text becomes exactly one run, even when it is empty, so the document still has a first
    // run to edit.
    if (d_.flags & kHtmlPlainText) {
      AddRun(0, s_.size(), Frame{});
      return;
    }
    Inline();
  }

 private:
  // ---- the header pass
  void Header() {
    d_.title = u"KESTRA ONLINE";
    if (d_.flags & (kHtmlPlainText | kHtmlLinksOff)) return;
    const std::size_t n = s_.size();
    bool quotes = false;
    std::size_t titleStart = npos, bodyStart = npos, end = n;
    for (std::size_t i = 0; i < n; ++i) {
      const char16_t c = s_[i];
      // A backslash hides the next character from this scan, and a tag inside double quotes is not
      // recognised.
      if (c == u'\\') {
        ++i;
        continue;
      }
      if (c == u'"') {
        quotes = !quotes;
        continue;
      }
      if (quotes || c != u'<') continue;
      if (StartsWithI(s_, i + 1, "TITLE")) {
        const std::size_t gt = s_.find(u'>', i);
        titleStart = gt == npos ? n : gt + 1;
      } else if (StartsWithI(s_, i + 1, "/TITLE")) {
        if (titleStart != npos) {
          // An empty title element leaves the default title in place.
          if (i > titleStart) d_.title = s_.substr(titleStart, std::min<std::size_t>(i - titleStart, HTMLDocument::kTitleLength));
          titleStart = npos;
        }
      } else if (StartsWithI(s_, i + 1, "BODY")) {
        const std::size_t gt = s_.find(u'>', i);
        const std::size_t tagEnd = gt == npos ? n : gt;
        BodyAttributes(i + 5, tagEnd);
        bodyStart = gt == npos ? n : gt + 1;
        // The scan resumes after the tag's '>', so quotes among the attributes do not upset the
        // quote state.
        i = tagEnd;
      } else if (StartsWithI(s_, i + 1, "/BODY")) {
        end = i;
        break;
      }
    }
    // The tail is cut before the head is erased, since both positions count from the start of the
    // untrimmed text. For <BODY>Hi</BODY> the end is 8 and the body start 6, which leaves Hi.
    s_.resize(end);
    if (bodyStart != npos) s_.erase(0, std::min(bodyStart, s_.size()));
  }

  void BodyAttributes(std::size_t from, std::size_t to) {
    // The order matters: a value indexes kWords and the target arrays, colours come first, and
    // kTop is subtracted to index the margins.
    enum Attr { kNone = -1, kText, kBgColor, kLink, kVLink, kTop, kBottom, kLeft, kRight };
    static constexpr std::string_view kWords[] = {"TEXT",      "BGCOLOR",      "LINK",       "VLINK",
                                                  "TOPMARGIN", "BOTTOMMARGIN", "LEFTMARGIN", "RIGHTMARGIN"};
    int pending = kNone;
    for (std::size_t p = from; p < to;) {
      bool keyword = false;
      for (int k = 0; k < 8; ++k) {
        if (!StartsWithI(s_, p, kWords[k])) continue;
        pending = k;
        p += kWords[k].size();
        keyword = true;
        break;
      }
      if (keyword) continue;
      // After a keyword a value is tried at each following position until one is accepted, which
      // passes over the equals sign, spaces and quotes. A new keyword before that takes over the
      // wait.
      if (pending != kNone) {
        if (pending <= kVLink) {
          const int32_t v = ReadColour(s_, p);
          if (v >= 0 && v <= 0x7FFF) {
            int32_t* target[] = {&d_.textColour, &d_.backgroundColour, &d_.linkColour, &d_.visitedColour};
            *target[pending] = v;
            pending = kNone;
          }
        } else {
          const int32_t v = UnicodeParseColor(s_.c_str() + p);
          if (v >= 0) {
            int32_t* target[] = {&d_.topMargin, &d_.bottomMargin, &d_.leftMargin, &d_.rightMargin};
            *target[pending - kTop] = v;
            pending = kNone;
          }
        }
      }
      ++p;
    }
  }

  // ---- the inline pass
  void AddRun(std::size_t from, std::size_t to, const Frame& f) {
    // Runs past the limit are dropped while parsing goes on. Empty runs are kept: <B>x</B> gives
    // three runs, an empty one, x and another empty one.
    if (from > to || to > s_.size() || d_.runs.size() >= static_cast<std::size_t>(HTMLDocument::kMaxRuns)) return;
    HtmlRun run;
    run.text = s_.substr(from, to - from);
    run.colour = f.colour;
    run.style = f.style;
    // The box-wide styles are added to the run and not to the frame, so no tag can switch them
    // off.
    if (d_.flags & kHtmlAllBold) run.style |= 0x10;
    if (d_.flags & kHtmlAllItalic) run.style |= 0x8;
    run.link = f.link;
    run.indent = f.indent;
    d_.runs.push_back(std::move(run));
  }

  // The open element ends at q (the '>' of its closing tag, or the end): the enclosing element goes
  // on after it. A BASEFONT takes the element it stood in with it.
  void EndElement(std::size_t q) {
    const Element ended = stack_.back().element;
    stack_.pop_back();
    if (ended == Element::BaseFont && !stack_.empty()) stack_.pop_back();
    // With the stack empty there is no element to continue, and the loop in Inline stops.
    if (stack_.empty()) return;
    const std::size_t next = q < s_.size() ? q + 1 : s_.size();
    stack_.back().pending = next;
    p_ = next;
  }

  void Open(Element e, const Frame& from, uint32_t style, std::size_t contentStart) {
    Frame f = from;
    f.element = e;
    f.style = style;
    f.pending = contentStart;
    f.quotes = false;
    stack_.push_back(f);
    p_ = contentStart;
  }

  // The tag's '>' becomes a line feed that opens (or, for BR, continues) the content.
  std::size_t LineFeedAt(std::size_t gt) {
    // Overwriting one character in place keeps the text's length, so stored indices stay valid.
    // Returning the position of the '>' itself makes the line feed the first character of the
    // content.
    s_[gt] = u'\n';
    return gt;
  }

  // Reads SIZE and COLOR in any order; what is not given is inherited. The keyword seen last is
  // the one waiting for a value, and SIZE without a value counts as 4.
  void BaseFont(const Frame& f, std::size_t from, std::size_t gt) {
    bool sizePending = false, colourPending = false, sizeGiven = false;
    int32_t size = 0, colour = f.colour;
    for (std::size_t q = from; q < gt;) {
      if (StartsWithI(s_, q, "SIZE")) {
        sizePending = sizeGiven = true;
        colourPending = false;
        size = 4;
        q += 4;
        continue;
      }
      if (StartsWithI(s_, q, "COLOR")) {
        colourPending = true;
        sizePending = false;
        q += 5;
        continue;
      }
      if (sizePending) {
        if (StartsWithI(s_, q, "BIG")) {
          size = 7;
          sizePending = false;
          q += 3;
          continue;
        }
        if (StartsWithI(s_, q, "SMALL")) {
          size = 1;
          sizePending = false;
          q += 5;
          continue;
        }
        if (IsDigit(s_[q])) {
          size = ReadNumber(s_, q);
          sizePending = false;
          continue;
        }
      } else if (colourPending) {
        const int32_t v = ReadColour(s_, q);
        if (v >= 0 && v <= 0x7FFF) {
          colour = v;
          colourPending = false;
        }
      }
      ++q;
    }
    uint32_t style = f.style;
    if (sizeGiven) {
      // The small and large bits exclude each other, so setting one clears the other. Style 0x12
      // with size 7 becomes 0x14, keeping bold; size 0 changes nothing.
      if (size >= 1 && size <= 3) {
        style = (style | 0x2) & ~0x4u;
      } else if (size == 4) {
        style &= ~0x6u;
      } else if (size >= 5) {
        style = (style | 0x4) & ~0x2u;
      }
    }
    Frame g = f;
    g.colour = colour;
    Open(Element::BaseFont, g, style, gt + 1);
  }

  // Centre wins if both values are found. ALIGN with another value, such as LEFT, clears both
  // alignment bits, while a tag without ALIGN keeps the inherited alignment.
  uint32_t Aligned(uint32_t style, std::size_t from, std::size_t gt) {
    bool pending = false, given = false, centre = false, right = false;
    for (std::size_t q = from; q < gt; ++q) {
      if (StartsWithI(s_, q, "ALIGN")) {
        pending = given = true;
        // Four here and one from the loop step pass the five letters of ALIGN.
        q += 4;
      } else if (pending && StartsWithI(s_, q, "CENTE")) {
        centre = true;
        pending = false;
      } else if (pending && StartsWithI(s_, q, "RIGHT")) {
        right = true;
        pending = false;
      }
    }
    if (centre) return (style | 0x8000) & ~0x4000u;
    if (right) return (style | 0x4000) & ~0x8000u;
    if (given) return style & ~0xC000u;
    return style;
  }

  // An A element: the link record and its content; false when it is to be skipped.
  bool Anchor(const Frame& f, std::size_t from, std::size_t gt) {
    // A link inside a link is refused, as is one over the limit. Nothing has been changed at this
    // point, so Tag can simply pass over the tag.
    if ((d_.flags & kHtmlLinksOff) || f.link != -1 || d_.links.size() >= static_cast<std::size_t>(HTMLDocument::kMaxLinks))
      return false;
    HtmlLink link;
    for (std::size_t q = from; q < gt;) {
      if (StartsWithI(s_, q, "INT")) {
        link.internal = true;
        q += 3;
      } else if (StartsWithI(s_, q, "NAME")) {
        q += 4;
        link.name = ReadQuoted(s_, q);
      } else if (StartsWithI(s_, q, "HREF")) {
        q += 4;
        // ReadQuoted moves past the whole value, so an address containing NAME or INT is not taken
        // for an attribute.
        link.address = ReadQuoted(s_, q);
      } else {
        ++q;
      }
    }
    // An anchor without an address gets no link style, but its runs still carry the link index.
    const uint32_t style = link.address.empty() ? f.style : f.style | 0x10000;
    Frame g = f;
    g.link = static_cast<int32_t>(d_.links.size());
    d_.links.push_back(std::move(link));
    Open(Element::A, g, style, gt + 1);
    return true;
  }

  void Inline() {
    const std::size_t n = s_.size();
    stack_.push_back(Frame{});
    p_ = 0;
    while (!stack_.empty()) {
      Frame& f = stack_.back();
      // The position can be one past the end after a final backslash, hence the comparison.
      // Elements still open are ended one after another, innermost first.
      if (p_ >= n) {
        AddRun(f.pending, n, f);
        EndElement(n);
        continue;
      }
      const char16_t c = s_[p_];
      // The backslash stays in the run's text; here it just keeps the next character from acting
      // as a tag or a quote.
      if (c == u'\\') {
        p_ += 2;
        continue;
      }
      if (c == u'"') {
        f.quotes = !f.quotes;
        ++p_;
        continue;
      }
      if (c != u'<' || f.quotes) {
        ++p_;
        continue;
      }
      // A tag: the text before it becomes a run; a closing CENTER, DIV, P or BQ ends it with a
      // line feed in place of the '<'.
      std::size_t runEnd = p_;
      if (StartsWithI(s_, p_, "</CENTER") || StartsWithI(s_, p_, "</DIV") || StartsWithI(s_, p_, "</P") ||
          StartsWithI(s_, p_, "</BQ")) {
        s_[p_] = u'\n';
        runEnd = p_ + 1;
      }
      // The run is added before the tag is checked for completeness, so the text in front of an
      // unfinished tag is kept.
      AddRun(f.pending, runEnd, f);
      if (p_ + 1 >= n) {
        EndElement(n);
        continue;
      }
      const std::size_t tag = p_ + 1;
      const std::size_t gt = s_.find(u'>', tag);
      if (gt == npos) {
        // A tag without its '>' reaches the end of the text, which ends every element.
        stack_.clear();
        break;
      }
      Tag(f, tag, gt);
    }
  }

  void Tag(const Frame& current, std::size_t tag, std::size_t gt) {
    // The copy is needed because the argument refers to an element of the stack, and pushing a
    // frame may move the stack's storage.
    const Frame f = current;
    auto skip = [&] {
      stack_.back().pending = gt + 1;
      p_ = gt + 1;
    };
    // Names match as prefixes, so BASEFONT, BIG, BQ and BR must be tested before B; otherwise they
    // would open a bold element.
    if (StartsWithI(s_, tag, "BASEFONT")) return BaseFont(f, tag + 8, gt);
    if (StartsWithI(s_, tag, "STRONG")) return Open(Element::Strong, f, (f.style | 0x80) & ~0x40u, gt + 1);
    if (StartsWithI(s_, tag, "CENTER")) return Open(Element::Center, f, (f.style | 0x8000) & ~0x4000u, LineFeedAt(gt));
    if (StartsWithI(s_, tag, "SMALL")) return Open(Element::Small, f, (f.style | 0x2) & ~0x4u, gt + 1);
    if (StartsWithI(s_, tag, "BIG")) return Open(Element::Big, f, (f.style | 0x4) & ~0x2u, gt + 1);
    if (StartsWithI(s_, tag, "DIV")) return Open(Element::Div, f, Aligned(f.style, tag + 3, gt), LineFeedAt(gt));
    if (StartsWithI(s_, tag, "BQ")) {
      Frame g = f;
      g.colour = 480;
      // Nested quotations add up: two levels inside an unindented element give 40 pixels.
      g.indent = f.indent + 20;
      return Open(Element::Bq, g, f.style, LineFeedAt(gt));
    }
    if (StartsWithI(s_, tag, "BR")) {
      // No element: the line feed starts the next run of the current one.
      stack_.back().pending = LineFeedAt(gt);
      p_ = gt;
      return;
    }
    if (StartsWithI(s_, tag, "EM")) return Open(Element::Em, f, (f.style | 0x40) & ~0x80u, gt + 1);
    static constexpr Element kHeadings[] = {Element::H1, Element::H2, Element::H3,
                                            Element::H4, Element::H5, Element::H6};
    // Each level has its own bit, and the inherited heading bits are cleared first: H3 has index 2
    // and sets 0x400.
    for (int h = 0; h < 6; ++h)
      if (StartsWithI(s_, tag, NameOf(kHeadings[h])))
        return Open(kHeadings[h], f, (f.style & ~0x3F00u) | (0x100u << h), gt + 1);
    if (StartsWithI(s_, tag, "B")) return Open(Element::B, f, f.style | 0x10, gt + 1);
    if (StartsWithI(s_, tag, "I")) return Open(Element::I, f, f.style | 0x8, gt + 1);
    if (StartsWithI(s_, tag, "U")) return Open(Element::U, f, f.style | 0x20, gt + 1);
    if (StartsWithI(s_, tag, "P")) return Open(Element::P, f, Aligned(f.style, tag + 1, gt), LineFeedAt(gt));
    if (StartsWithI(s_, tag, "A")) {
      if (!Anchor(f, tag + 1, gt)) skip();
      return;
    }
    if (StartsWithI(s_, tag, "/")) {
      // A closing tag is compared with the innermost element alone. In <B><I>x</B>y the closing B
      // is passed over, and y stays bold and italic.
      if (StartsWithI(s_, tag + 1, NameOf(f.element))) return EndElement(gt);
      return skip();
    }
    // An unknown tag disappears, but the text after it continues in the current element.
    skip();
  }

  HTMLDocument& d_;
  std::u16string s_;
  std::vector<Frame> stack_;
  std::size_t p_ = 0;
};

}  // namespace

// Results are appended to the runs and links without clearing them; the constructor calls this
// while both are still empty.
void HTMLDocument::Parse(std::u16string_view text) { Parser(*this, std::u16string(text)).Run(); }
