/*
 * Edits the text of a book's page records and keeps the caret in step while text flows between
 * pages. Key sends a key to its action. Insert and Enter push text forward: WrapLine or
 * PushOverflowLine returns the spot that received the carried text, and the caller repeats from
 * there until page 0 comes back. Backspace works the other way, with RemoveLine pulling lines back
 * page by page. These loops use absolute page numbers, since moving the caret may turn the host's
 * spread midway.
 */
#include "windows/book_editor.h"

#include <algorithm>

namespace {
constexpr int kKeyBackspace = 8, kKeyEnter = 13;
constexpr int kKeyPageUp = 0xE021, kKeyPageDown = 0xE022, kKeyEnd = 0xE023, kKeyHome = 0xE024;
constexpr int kKeyLeft = 0xE025, kKeyUp = 0xE026, kKeyRight = 0xE027, kKeyDown = 0xE028, kKeyDelete = 0xE02E;
}  // namespace

// ---- BookPages

BookPage* BookPages::Get(int page, int leftPage) {
  if (page < 1 || page > pageCount_) return nullptr;
  // Makes the record on first request. Map nodes stay in place when others are added, so the
  // editor may hold a pointer to one page while it asks for the next.
  if (whole_) return &touched_[page];
  // With left page 4, page 4 is slot 0 and page 5 is slot 1; with left page 0, page 1 is slot 1.
  const int i = page - leftPage;
  return i == 0 || i == 1 ? &spread_[i] : nullptr;
}

const BookPage* BookPages::Peek(int page, int leftPage) const {
  if (page < 1 || page > pageCount_) return nullptr;
  if (whole_) {
    const auto it = touched_.find(page);
    return it == touched_.end() ? nullptr : &it->second;
  }
  const int i = page - leftPage;
  return i == 0 || i == 1 ? &spread_[i] : nullptr;
}

void BookPages::ClearSpread() {
  for (BookPage& p : spread_) p = BookPage{};
}

// ---- BookEditor

BookEditor::BookEditor(BookEditorHost& host, BookMeasure measure, int lineHeight)
    : host_(host), measure_(std::move(measure)), lineHeight_(std::max(lineHeight, 1)) {
  // One line slot of the page record stays free, so that a line pushed down never falls off it.
  capacity_ = std::clamp(kBookPageHeight / lineHeight_, 1, kBookPageSlots - 1);
}

bool BookEditor::Fits(const std::u16string& line) const {
  return static_cast<int>(line.size()) <= kBookLineChars && measure_.width(line) <= kBookLineWidth;
}

bool BookEditor::Full(const BookPage& p) const { return p.lineCount >= capacity_; }

void BookEditor::CaretToNextPage(int offset) {
  if (caretLeft) {
    caretLeft = false;
  } else {
    host_.TurnForward();
    caretLeft = true;
  }
  caretLine = 0;
  caretColumn = offset;
}

// Puts the cut-off rest in front of the line below, so that a paragraph refills. That line may now
// be too long itself, which is why the caller loops on the returned spot.
BookEditor::Spot BookEditor::WrapLine(int page, int k) {
  BookPage* p = host_.Page(page);
  if (!p || k < 0 || k >= p->lineCount) return {0, 0};
  std::u16string& line = p->lines[static_cast<std::size_t>(k)];
  if (Fits(line)) return {0, 0};
  const int length = static_cast<int>(line.size());
  const int brk = measure_.findWrap(line, kBookLineWidth);
  // findWrap gives the index of the last character to keep, hence + 1. The answer -2 means that
  // only the character limit is broken: 80 narrow characters give 80, cut to 79 below, and one is
  // carried over. For any other negative answer the cut comes where the width runs out, but at
  // least one character stays.
  int keep = brk >= 0 ? brk + 1 : brk == -2 ? length : std::max(1, measure_.countFit(line, kBookLineWidth));
  keep = std::clamp(std::min(keep, kBookLineChars), 1, length);
  if (keep >= length) return {0, 0};
  std::u16string rest = line.substr(static_cast<std::size_t>(keep));
  const bool dropped = rest[0] == u' ';
  if (dropped) rest.erase(0, 1);
  line.resize(static_cast<std::size_t>(keep));
  p->changed = true;
  // A caret exactly at the break stays on the upper line. Beyond it, the caret goes with its text:
  // column 12, with 10 characters kept and a space dropped, becomes 12 - 10 - 1 = 1.
  const bool caretHere = CaretPage() == page && caretLine == k && caretColumn > keep;
  const int offset = caretHere ? std::max(0, caretColumn - keep - (dropped ? 1 : 0)) : 0;
  const bool last = k == p->lineCount - 1;
  if (last && Full(*p)) {
    if (page >= host_.PageCount()) {
      // Past the book's last page the text is lost.
      if (caretHere) caretColumn = static_cast<int>(line.size());
      return {0, 0};
    }
    BookPage* next = host_.Page(page + 1);
    if (!next) return {0, 0};
    next->lines[0] = rest + next->lines[0];
    next->lineCount = std::max<uint16_t>(next->lineCount, 1);
    next->changed = true;
    if (caretHere) CaretToNextPage(offset);
    return {page + 1, 0};
  }
  if (last) ++p->lineCount;
  std::u16string& below = p->lines[static_cast<std::size_t>(k + 1)];
  below = rest + below;
  if (caretHere) {
    caretLine = k + 1;
    caretColumn = offset;
  }
  return {page, k + 1};
}

// Takes one line off a page that is over capacity. With room for 9, a tenth line goes to the top
// of the next page; if that page held 9, it now has 10 and the caller's next step relieves it.
BookEditor::Spot BookEditor::PushOverflowLine(int page) {
  BookPage* p = host_.Page(page);
  if (!p || p->lineCount <= capacity_) return {0, 0};
  std::u16string moved = std::move(p->lines[static_cast<std::size_t>(p->lineCount - 1)]);
  p->lines[static_cast<std::size_t>(p->lineCount - 1)].clear();
  --p->lineCount;
  p->changed = true;
  BookPage* next = page < host_.PageCount() ? host_.Page(page + 1) : nullptr;
  if (!next) return {0, 0};  // the book's last page: the line is lost
  for (int i = std::min<int>(next->lineCount, kBookPageSlots - 1); i >= 1; --i)
    next->lines[static_cast<std::size_t>(i)] = std::move(next->lines[static_cast<std::size_t>(i - 1)]);
  next->lines[0] = std::move(moved);
  next->lineCount = static_cast<uint16_t>(std::min(next->lineCount + 1, kBookPageSlots));
  next->changed = true;
  return {page + 1, 0};
}

bool BookEditor::RemoveLine(int page, int k) {
  BookPage* p = host_.Page(page);
  if (!p || p->lineCount == 0) return false;
  // Only a full page draws a line up from the next one; behind a page with free lines, later pages
  // stay as they are.
  const bool wasFull = Full(*p);
  for (int i = k; i + 1 < p->lineCount; ++i)
    p->lines[static_cast<std::size_t>(i)] = std::move(p->lines[static_cast<std::size_t>(i + 1)]);
  p->changed = true;
  std::u16string& lastLine = p->lines[static_cast<std::size_t>(p->lineCount - 1)];
  BookPage* next = wasFull && page < host_.PageCount() ? host_.Page(page + 1) : nullptr;
  if (next && next->lineCount > 0) {
    lastLine = std::move(next->lines[0]);
    next->lines[0].clear();
    next->changed = true;
    return true;
  }
  // The freed slot must be empty, because WrapLine prepends to whatever text a slot holds.
  lastLine.clear();
  --p->lineCount;
  return false;
}

void BookEditor::Insert(char16_t ch) {
  BookPage* p = CaretRecord();
  if (!p) return;
  // The caret may stand on the free line after the text; typing there starts that line.
  caretLine = std::clamp(caretLine, 0, std::min<int>(p->lineCount, capacity_ - 1));
  if (caretLine == p->lineCount) ++p->lineCount;
  std::u16string& line = p->lines[static_cast<std::size_t>(caretLine)];
  caretColumn = std::clamp(caretColumn, 0, static_cast<int>(line.size()));
  line.insert(line.begin() + caretColumn, ch);
  ++caretColumn;
  p->changed = true;
  for (Spot s{CaretPage(), caretLine}; s.page != 0;) s = WrapLine(s.page, s.line);
}

void BookEditor::Enter() {
  BookPage* p = CaretRecord();
  if (!p) return;
  const int k = std::clamp(caretLine, 0, std::min<int>(p->lineCount, capacity_ - 1));
  if (k >= p->lineCount) p->lineCount = static_cast<uint16_t>(k + 1);
  const int page = CaretPage();
  // A record with every slot taken gives its last line to the next page first.
  if (p->lineCount >= kBookPageSlots) {
    for (Spot s{page, 0}; s.page != 0;) s = PushOverflowLine(s.page);
    p = host_.Page(page);
    if (!p) return;
  }
  std::u16string& line = p->lines[static_cast<std::size_t>(k)];
  const int column = std::clamp(caretColumn, 0, static_cast<int>(line.size()));
  std::u16string tail = line.substr(static_cast<std::size_t>(column));
  line.resize(static_cast<std::size_t>(column));
  // The shift writes to slot lineCount, so a record with all 20 slots taken had to be relieved
  // first.
  for (int i = p->lineCount; i > k + 1; --i)
    p->lines[static_cast<std::size_t>(i)] = std::move(p->lines[static_cast<std::size_t>(i - 1)]);
  p->lines[static_cast<std::size_t>(k + 1)] = std::move(tail);
  ++p->lineCount;
  p->changed = true;
  for (Spot s{page, 0}; s.page != 0;) s = PushOverflowLine(s.page);
  const int next = k + 1;
  caretColumn = 0;
  if (next < capacity_) {
    caretLine = next;
  } else if (caretLeft && host_.LeftPage() + 1 <= host_.PageCount()) {
    caretLeft = false;
    caretLine = 0;
  } else if (!caretLeft && host_.LeftPage() + 2 <= host_.PageCount()) {
    host_.TurnForward();
    caretLeft = true;
    caretLine = 0;
  } else {
    caretLine = k;
  }
}

void BookEditor::Backspace() {
  BookPage* p = CaretRecord();
  if (!p) return;
  const int k = std::clamp(caretLine, 0, std::max(0, std::min<int>(p->lineCount, kBookPageSlots - 1)));
  std::u16string& line = p->lines[static_cast<std::size_t>(k)];
  caretColumn = std::clamp(caretColumn, 0, static_cast<int>(line.size()));
  if (caretColumn > 0) {
    line.erase(static_cast<std::size_t>(caretColumn - 1), 1);
    --caretColumn;
    p->changed = true;
    // A page whose only line is empty goes back to having no lines, like a fresh record.
    if (p->lineCount == 1 && p->lines[0].empty()) p->lineCount = 0;
    return;
  }
  const int page = CaretPage();
  BookPage* into = p;
  int intoPage = page, intoLine = k - 1;
  if (k == 0) {
    if (page <= 1 || host_.LeftPage() == 0) return;
    intoPage = page - 1;
    into = host_.Page(intoPage);
    if (!into) return;
    if (into->lineCount == 0) into->lineCount = 1;
    intoLine = into->lineCount - 1;
  }
  if (k > 0 && k >= p->lineCount) {
    // The caret stood on the line after the last: there is nothing to join.
    caretLine = k - 1;
    caretColumn = static_cast<int>(p->lines[static_cast<std::size_t>(k - 1)].size());
    return;
  }
  std::u16string& target = into->lines[static_cast<std::size_t>(intoLine)];
  const int formerLength = static_cast<int>(target.size());
  const std::u16string joined = target + line;
  into->changed = true;
  p->changed = true;
  // If the joined text is too long, the rest stays in line k, so no line is removed and later
  // pages do not move.
  if (!Fits(joined)) {
    target = joined;
    const int brk = measure_.findWrap(target, kBookLineWidth);
    int keep = brk >= 0 ? brk + 1 : std::max(1, measure_.countFit(target, kBookLineWidth));
    keep = std::clamp(std::min(keep, kBookLineChars), 1, static_cast<int>(target.size()));
    std::u16string rest = target.substr(static_cast<std::size_t>(keep));
    if (!rest.empty() && rest[0] == u' ') rest.erase(0, 1);
    target.resize(static_cast<std::size_t>(keep));
    p->lines[static_cast<std::size_t>(k)] = std::move(rest);
  } else {
    target = joined;
    for (int q = page, l = k; q != 0 && RemoveLine(q, l); ++q, l = 0) {
    }
  }
  caretLine = intoLine;
  caretColumn = formerLength;
  if (k == 0) {
    if (!caretLeft) {
      caretLeft = true;
    } else {
      host_.TurnBack();
      caretLeft = false;
    }
  }
}

// Callers may set a column past the end of any line and rely on this to bring it back to the
// line's end.
void BookEditor::LimitColumn() {
  BookPage* p = CaretRecord();
  const int length = p && caretLine < kBookPageSlots ? static_cast<int>(p->lines[static_cast<std::size_t>(caretLine)].size()) : 0;
  caretColumn = std::clamp(caretColumn, 0, length);
}

void BookEditor::Up() {
  if (caretLine > 0) {
    --caretLine;
  } else if (!caretLeft && host_.LeftPage() >= 1) {
    caretLeft = true;
    const BookPage* left = CaretRecord();
    int line = left ? left->lineCount : 0;
    if (line >= capacity_) --line;
    caretLine = std::max(line, 0);
  }
  LimitColumn();
}

void BookEditor::Down() {
  const BookPage* p = CaretRecord();
  const int count = p ? p->lineCount : 0;
  if (caretLine < count && caretLine + 1 < capacity_) {
    ++caretLine;
  } else if (caretLeft && host_.LeftPage() + 1 <= host_.PageCount()) {
    caretLeft = false;
    caretLine = 0;
  }
  LimitColumn();
}

void BookEditor::Left() {
  if (caretColumn > 0) {
    --caretColumn;
  } else if (caretLine > 0) {
    --caretLine;
    caretColumn = kBookLineChars + 1;
    LimitColumn();
  }
}

void BookEditor::Right() {
  const BookPage* p = CaretRecord();
  const int length = p ? static_cast<int>(p->lines[static_cast<std::size_t>(caretLine)].size()) : 0;
  if (caretColumn < length) {
    ++caretColumn;
  } else if (p && caretLine < p->lineCount && caretLine + 1 < capacity_) {
    ++caretLine;
    caretColumn = 0;
  }
}

// The first press goes to the page's top line; only from there does the next one go to the page
// before.
void BookEditor::PageUp() {
  if (caretLine > 0) {
    caretLine = 0;
  } else if (host_.LeftPage() > 0) {
    if (caretLeft) {
      host_.TurnBack();
      caretLeft = false;
    } else {
      caretLeft = true;
    }
  }
  LimitColumn();
}

void BookEditor::PageDown() {
  const BookPage* p = CaretRecord();
  const int last = p ? LastLine(*p) : 0;
  if (caretLine != last) {
    caretLine = last;
  } else if (caretLeft && host_.LeftPage() + 1 <= host_.PageCount()) {
    caretLeft = false;
  } else if (!caretLeft && host_.LeftPage() + 2 <= host_.PageCount()) {
    host_.TurnForward();
    caretLeft = true;
  }
  const BookPage* now = CaretRecord();
  caretLine = std::min(caretLine, now ? LastLine(*now) : 0);
  LimitColumn();
}

void BookEditor::Place(bool left, int x, int y) {
  caretLeft = left;
  const BookPage* p = CaretRecord();
  if (!p) return;
  int line = std::min(std::max(y, 0) / lineHeight_, static_cast<int>(p->lineCount));
  if (p->lineCount == 1 && p->lines[0].empty()) line = 0;
  if (line >= capacity_) line = capacity_ - 1;
  caretLine = std::max(line, 0);
  caretColumn = measure_.countFit(p->lines[static_cast<std::size_t>(caretLine)], std::max(x, 0));
}

bool BookEditor::Key(int key) {
  switch (key) {
    case kKeyBackspace: Backspace(); return true;
    case kKeyEnter: Enter(); return true;
    case kKeyPageUp: PageUp(); return true;
    case kKeyPageDown: PageDown(); return true;
    case kKeyEnd:
      caretColumn = kBookLineChars + 1;
      LimitColumn();
      return true;
    case kKeyHome: caretColumn = 0; return true;
    case kKeyLeft: Left(); return true;
    case kKeyUp: Up(); return true;
    case kKeyRight: Right(); return true;
    case kKeyDown: Down(); return true;
    case kKeyDelete:
      // In "abc" with the caret at column 1, the step right makes it 2, Backspace erases "b" and
      // the caret is back at 1.
      Right();
      Backspace();
      return true;
    default: break;
  }
  // The caret key codes share the range 0xE000 to 0xE0FF, so a key from it that has no case above
  // is refused, not typed.
  if (key < 32 || key > 0xFFFF || (key >= 0xE000 && key <= 0xE0FF)) return false;
  Insert(static_cast<char16_t>(key));
  return true;
}
