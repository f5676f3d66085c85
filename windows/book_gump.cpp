/*
 * Shows a book as a spread of two pages that the player can turn, drag and, if allowed, edit.
 * Painting, page requests and the caret's page all follow from leftPage, which turns change by two
 * and jumps set to an even number. A writable book keeps edits in its page records until
 * FlushChanges sends them, before a turn or on destruction. A read-only book asks for the shown
 * pages after a turn and repaints when TakePages receives them. Keys and presses in the text go to
 * the editor, which calls back into the window as its host.
 */
#include "windows/book_gump.h"

#include <algorithm>
#include <string>

#include "core/unicode_text.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "net/window_packets.h"
#include "windows/item_actions.h"
#include "windows/window_frames.h"
#include "world/dynamic_obj.h"
#include "world/obj.h"

namespace {

constexpr int kTurnSound = 85;
constexpr int kUnicodeFont = 1;
// These bounds must agree with the editor's measures: 194 - 38 and 380 - 224 are both the 156
// pixels of a line, and 210 - 32 is the 178 pixels of a page.
constexpr int kLeftX = 38, kRightX = 224, kTextTop = 32, kTextBottom = 210, kLeftEnd = 194, kRightEnd = 380;
constexpr uint16_t kInk = 0xC8C6, kLabelInk = 0xA106, kCaretInk = 0x9821;
constexpr std::size_t kTitleChars = 59, kAuthorChars = 29;

std::string Utf8(const std::u16string& text, std::size_t maxChars) {
  const std::u16string cut = text.substr(0, maxChars);
  // One UTF-16 unit takes at most 3 bytes in UTF-8 (a surrogate pair takes 4 for its two units),
  // and one more byte is for the terminator.
  std::string out(cut.size() * 3 + 1, '\0');
  const int32_t n = UnicodeToUtf8(out.data(), cut.c_str(), static_cast<int32_t>(out.size()));
  out.resize(static_cast<std::size_t>(std::max(n, 0)));
  return out;
}

int UnicodeLineHeight() {
  gumpsvc::UnicodeTextScope font(kUnicodeFont);
  int32_t w = 0, h = 0;
  gumpsvc::Get().unicodeCalcInfoWrap(u"Aq", 1000, &w, &h);
  return std::max<int32_t>(h, 1);
}

}  // namespace

BookMeasure UnicodeBookMeasure() {
  BookMeasure m;
  m.width = [](const std::u16string& t) {
    // Each measure opens its own font scope, because the editor calls it from key and mouse
    // handling, where the window has none open.
    gumpsvc::UnicodeTextScope font(kUnicodeFont);
    return gumpsvc::Get().unicodeWidth(t.c_str());
  };
  m.findWrap = [](const std::u16string& t, int width) {
    gumpsvc::UnicodeTextScope font(kUnicodeFont);
    return gumpsvc::Get().unicodeFindWrap(t.c_str(), width);
  };
  m.countFit = [](const std::u16string& t, int width) {
    gumpsvc::UnicodeTextScope font(kUnicodeFont);
    int n = 0;
    while (n < static_cast<int>(t.size()) && gumpsvc::Get().unicodeWidthN(n + 1, t.c_str()) <= width) ++n;
    return n;
  };
  return m;
}

// Sets up only the frame and the watch on the book. Pages, editor and text fields stay null with
// this constructor alone, which is why the other methods test for them.
CBookGump::CBookGump(int x_, int y_, int art, CObj* book) : CGump(x_, y_, nullptr, book, 2, 1, 1) {
  debugName = "book gump";
  artId = art;
  const ArtSize s = SizeOfArt(art);
  width = stride = std::max(s.w, 1);
  height = std::max(s.h, 1);
  SetFrameBitmap(0, width, height);
  if (book) ObjectWindows::Watch(book, this);
}

CBookGump::CBookGump(int x_, int y_, int art, CObj* book, const std::u16string& title_, const std::u16string& author_,
                     int pageCount_, bool writable_, bool editable_, int headerKind_)
    : CBookGump(x_, y_, art, book) {
  title = title_.substr(0, kTitleChars);
  author = author_.substr(0, kAuthorChars);
  pageCount = static_cast<uint16_t>(std::clamp(pageCount_, 0, 0xFFFF));
  writable = writable_ ? 1 : 0;
  editable = editable_ ? 1 : 0;
  headerKind = headerKind_ == 2 ? 2 : 1;
  pages = std::make_unique<BookPages>(writable != 0, pageCount);
  lineHeight = UnicodeLineHeight();
  editor = std::make_unique<BookEditor>(*this, UnicodeBookMeasure(), lineHeight);
  // While leftPage is 0, the left side shows the title and author instead of a page, so the caret
  // starts on the right.
  editor->caretLeft = false;

  const bool editing = writable && editable;
  titleField = new CUnicodeInputControlGump(kLeftX, 62, this, InputControlSize{157, 2 * lineHeight + 8}, 0,
                                            static_cast<int>(kTitleChars), kUnicodeFont, 0, editing, false, false);
  authorField = new CUnicodeInputControlGump(kLeftX, 156, this, InputControlSize{157, lineHeight + 4}, 0,
                                             static_cast<int>(kAuthorChars), kUnicodeFont, 0, editing, false, false);
  for (CUnicodeInputControlGump* f : {titleField, authorField}) {
    f->colour = kInk;
    f->editor.readOnly = !editing;
    f->AddGump(this);
  }
  titleField->SetText(title.c_str());
  authorField->SetText(author.c_str());
  RedrawPages();
  if (!writable && pageCount > 0) RequestSpread();
  PlayTurnSound();
}

CBookGump::~CBookGump() {
  if (pages) {
    // Must come before the watch ends and while the object is still known: without a serial
    // nothing can be sent.
    FlushChanges();
    PlayTurnSound();
  }
  ObjectWindows::UnwatchAll(this);
}

void CBookGump::ForgetObject(const CObj* obj) {
  if (object == obj) object = nullptr;
}

uint32_t CBookGump::Serial() const {
  // The live check comes before the object is used. A result of 0 means there is no serial, and
  // callers then send nothing.
  return object && IsLiveObject(object) && object->IsDynamic() ? static_cast<const CDynamicObj*>(object)->serial : 0;
}

// For a writable book this also reaches pages outside the spread, which the editor needs when text
// flows on.
BookPage* CBookGump::Page(int page) { return pages ? pages->Get(page, leftPage) : nullptr; }

void CBookGump::PlayTurnSound() { PlayWindowSound(kTurnSound); }

void CBookGump::ShowFields(bool shown) {
  for (CUnicodeInputControlGump* f : {titleField, authorField})
    if (f) f->visible = shown ? 1 : 0;
}

// A read-only book asks for the pages of the spread shown; the old ones are cleared meanwhile.
void CBookGump::RequestSpread() {
  if (writable || !pages) return;
  pages->ClearSpread();
  const uint32_t serial = Serial();
  if (!serial) return;
  for (int page : {static_cast<int>(leftPage), leftPage + 1}) {
    // The first spread has no page 0, and the last may have no right page: with 4 pages and
    // leftPage 4, only page 4 is requested.
    if (page < 1 || page > pageCount) continue;
    PacketBuffer p;
    BuildBookPageRequest(p, serial, static_cast<uint16_t>(page));
    SendWindowPacket(p);
  }
}

void CBookGump::SetHeader(const std::u16string& t, const std::u16string& a) {
  title = t.substr(0, kTitleChars);
  author = a.substr(0, kAuthorChars);
  if (titleField) titleField->SetText(title.c_str());
  if (authorField) authorField->SetText(author.c_str());
  RedrawPages();
}

void CBookGump::TakePages(const std::vector<BookPageText>& incoming) {
  if (!pages) return;
  for (const BookPageText& in : incoming) {
    // Pages outside the book, or outside a read-only book's spread, are skipped.
    BookPage* page = pages->Get(in.page, leftPage);
    if (!page) continue;
    *page = BookPage{};
    // The count and the list of lines are limited separately, so a count larger than the list
    // leaves empty lines at the end. The fresh record is not marked as changed, so received text
    // is not sent back.
    page->lineCount = static_cast<uint16_t>(std::min<int>(in.lineCount, kBookPageSlots));
    for (std::size_t i = 0; i < in.lines.size() && i < kBookPageSlots; ++i)
      page->lines[i] = in.lines[i].substr(0, kBookLineChars);
    // A writable book also takes pages that are not on show, and those need no repaint.
    if (!writable || in.page == leftPage || in.page == leftPage + 1) RedrawPages();
  }
}

void CBookGump::FlushChanges() {
  if (!writable || !pages) return;
  const uint32_t serial = Serial();
  if (!serial) return;
  if (headerChanged) {
    if (titleField) title = std::u16string(titleField->Text()).substr(0, kTitleChars);
    if (authorField) author = std::u16string(authorField->Text()).substr(0, kAuthorChars);
    PacketBuffer p;
    const std::string t = Utf8(title, kTitleChars), a = Utf8(author, kAuthorChars);
    if (headerKind == 2) {
      BuildBookHeaderEx(p, serial, t.c_str(), a.c_str());
    } else {
      BuildBookHeader(p, serial, t.c_str(), a.c_str());
    }
    SendWindowPacket(p);
    headerChanged = 0;
  }
  // Records made merely by being looked up are not marked and are skipped. Only the first
  // lineCount lines go out, and the mark is cleared so that the next flush does not repeat the
  // page.
  for (auto& [number, page] : pages->Touched()) {
    if (!page.changed) continue;
    page.changed = false;
    const std::vector<std::u16string> lines(page.lines.begin(), page.lines.begin() + page.lineCount);
    PacketBuffer p;
    BuildBookPage(p, serial, static_cast<uint16_t>(number), &lines);
    SendWindowPacket(p);
  }
}

// ---- turning

void CBookGump::NextPage() {
  BringToFront(CGumpManager::Focus() == this);
  // With 3 pages, leftPage goes from 0 to 2 and stops, since 2 + 1 >= 3. The order below matters:
  // edits are sent first, then leftPage changes, and only then does RequestSpread ask for the
  // pages it now names.
  if (leftPage + 1 >= pageCount) return;
  FlushChanges();
  leftPage = static_cast<uint16_t>(leftPage + 2);
  ShowFields(false);
  RequestSpread();
  RedrawPages();
  PlayTurnSound();
}

void CBookGump::PrevPage() {
  BringToFront(CGumpManager::Focus() == this);
  if (leftPage == 0) return;
  FlushChanges();
  // leftPage is even and not 0 here, so this cannot wrap around.
  leftPage = static_cast<uint16_t>(leftPage - 2);
  ShowFields(leftPage == 0);
  RequestSpread();
  RedrawPages();
  PlayTurnSound();
}

void CBookGump::TurnBack() {
  PrevPage();
  // Focus goes back to the book so that typing continues here after the turn; DrawPage shows the
  // caret only with focus.
  CGumpManager::SetFocus(this);
}

bool CBookGump::InBackCorner(int px, int py) const {
  const ArtSize s = SizeOfArt(artId + 1);
  return px >= 0 && py >= 0 && px < s.w && py < s.h;
}

bool CBookGump::InForwardCorner(int px, int py) const {
  const ArtSize s = SizeOfArt(artId + 2);
  return px >= width - s.w && px < width && py >= 0 && py < s.h;
}

void CBookGump::OnPageClick(int px, int py) {
  if (InBackCorner(px, py)) {
    PrevPage();
  } else if (InForwardCorner(px, py)) {
    NextPage();
  }
}

void CBookGump::OnPageDoubleClick(int px, int py) {
  if (InBackCorner(px, py) && leftPage != 0) {
    FlushChanges();
    leftPage = 0;
    ShowFields(true);
    RequestSpread();
    RedrawPages();
  } else if (InForwardCorner(px, py) && pageCount > 0) {
    FlushChanges();
    // The last spread starts on an even page: 5 pages give 4 (pages 4 and 5), 4 pages give 4 with
    // an empty right side, and 1 page gives 0.
    leftPage = static_cast<uint16_t>(pageCount % 2 ? pageCount - 1 : pageCount);
    ShowFields(leftPage == 0);
    RequestSpread();
    RedrawPages();
  }
}

// ---- painting

void CBookGump::DrawPage(FrameBitmap* b, const BookPage* page, bool left) {
  if (!page) return;
  gumpsvc::Services& s = gumpsvc::Get();
  const DrawTarget target = FrameBitmapTarget(b);
  const int x = left ? kLeftX : kRightX;
  // The end constants are inclusive, as the press test in HandleLButtonDown shows, while the
  // clip's far edges are exclusive.
  const ScreenRect clip{x, kTextTop, (left ? kLeftEnd : kRightEnd) + 1, kTextBottom + 1};
  for (int i = 0; i < page->lineCount && i < kBookPageSlots; ++i) {
    // With a line height of 18, the ninth line ends at 32 + 162 = 194 and a tenth would end at
    // 212, so nine are drawn, which matches the editor's capacity.
    if (kTextTop + (i + 1) * lineHeight > kTextBottom) break;
    s.unicodeDraw(page->lines[static_cast<std::size_t>(i)].c_str(), x, kTextTop + i * lineHeight, kInk, target, clip);
  }
  if (!editor || CGumpManager::Focus() != this || editor->caretLeft != left) return;
  const int line = editor->caretLine;
  if (line < page->lineCount && line < kBookPageSlots) {
    const std::u16string& text = page->lines[static_cast<std::size_t>(line)];
    const int column = std::min<int>(editor->caretColumn, static_cast<int>(text.size()));
    s.unicodeDraw(u"_", x + s.unicodeWidthN(column, text.c_str()), kTextTop + line * lineHeight + 4, kCaretInk, target,
                  clip);
  } else {
    // The caret is on the free line after the text, so there is no text to measure and it goes to
    // the left edge.
    s.unicodeDraw(u"_", x, lineHeight * line + kTextTop + 4, kCaretInk, target, clip);
  }
}

void CBookGump::RedrawPages() {
  FrameBitmap* b = FrameAt(0);
  if (!b) return;
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  gumpsvc::UnicodeTextScope font(kUnicodeFont);
  gumpsvc::Services& s = gumpsvc::Get();
  const ScreenRect all{0, 0, b->width, b->height};
  const DrawTarget target = FrameBitmapTarget(b);
  DrawArtInto(artId, 0, 0, b, all);
  if (leftPage > 0) DrawArtInto(artId + 1, 0, 0, b, all);
  // The corner appears under the same condition that lets NextPage turn.
  if (leftPage + 1 < pageCount) DrawArtInto(artId + 2, width - SizeOfArt(artId + 2).w, 0, b, all);
  if (leftPage == 0) s.unicodeDraw(u"by", 41, 132, kLabelInk, target, all);
  if (pages) {
    // Peek is used so that painting does not create records. An untouched page is null and draws
    // nothing; a press in its text creates the record through the editor, and the caret can then
    // appear.
    DrawPage(b, leftPage >= 1 ? pages->Peek(leftPage, leftPage) : nullptr, true);
    DrawPage(b, pages->Peek(leftPage + 1, leftPage), false);
  }
  auto number = [&](int page, int centre) {
    const std::u16string text = [page] {
      std::u16string t;
      for (char c : std::to_string(page)) t.push_back(static_cast<char16_t>(c));
      return t;
    }();
    s.unicodeDraw(text.c_str(), centre - s.unicodeWidth(text.c_str()) / 2, 202, kLabelInk, target, all);
  };
  // The centres are the middles of the text areas: (38 + 194) / 2 = 116 and (224 + 380) / 2 = 302.
  if (leftPage >= 1 && leftPage <= pageCount) number(leftPage, 116);
  if (leftPage + 1 <= pageCount) number(leftPage + 1, 302);
}

void CBookGump::Draw(const ScreenRect& dirty) { DrawFrameAndChildren(this, dirty); }

// ---- mouse and keys

void CBookGump::HandleLButtonDown(int px, int py) {
  CGump* focus = CGumpManager::Focus();
  // A press on the book itself takes the keyboard away from the title and author fields.
  if (focus && (focus == titleField || focus == authorField)) CGumpManager::ReleaseFocus();
  BringToFront(CGumpManager::Focus() == this);
  clicks.Press(px, py);
  pressX = px;
  pressY = py;
  if (!writable || !editable || !editor) return;
  const bool inLeft = px >= kLeftX && px <= kLeftEnd && py >= kTextTop && py <= kTextBottom && leftPage >= 1;
  const bool inRight = px >= kRightX && px <= kRightEnd && py >= kTextTop && py <= kTextBottom && leftPage + 1 <= pageCount;
  if (!inLeft && !inRight) return;
  CGumpManager::SetFocus(this);
  editor->Place(inLeft, px - (inLeft ? kLeftX : kRightX), py - kTextTop);
  RedrawPages();
}

void CBookGump::HandleMouseDrag(int px, int py) {
  if (!clicks.Pressed()) return;
  clicks.Move(px, py);
  MoveGump(px - pressX, py - pressY);
}

void CBookGump::HandleMouseTick() {
  const ClickMachine::Event e = clicks.Tick();
  // A single click is reported by the tick, not by the release, so the stored press position is
  // used instead of the current one.
  if (e == ClickMachine::Event::SingleClick) OnPageClick(clicks.PressX(), clicks.PressY());
  if (e == ClickMachine::Event::Held) dragged = 1;
}

void CBookGump::HandleLButtonUp(int px, int py) {
  const ClickMachine::Event e = clicks.Release();
  // After a hold the release only ends the drag, so it cannot count as a double click on a corner.
  if (dragged) {
    dragged = 0;
  } else if (e == ClickMachine::Event::DoubleClick) {
    OnPageDoubleClick(px, py);
  }
  MouseManager::ReleaseCaptureOf(this);
}

void CBookGump::HandleRButtonUp(int, int) { ReleaseAndClose(this); }

void CBookGump::HandleKey(int key) {
  if (!writable || !editable || !editor) return;
  // The same test as in BookEditor::Key: only characters need a glyph, while Enter, Backspace and
  // the caret keys must pass unchecked.
  const bool character = key >= 32 && key <= 0xFFFF && !(key >= 0xE000 && key <= 0xE0FF);
  if (character) {
    gumpsvc::UnicodeTextScope font(kUnicodeFont);
    if (!gumpsvc::Get().unicodeHasGlyph(static_cast<char16_t>(key))) return;
  }
  if (editor->Key(key)) RedrawPages();
}

void CBookGump::HandleChildNotify(CGump* child) {
  // Only marks the header; FlushChanges reads the fields' text when it sends.
  if (child && (child == titleField || child == authorField)) headerChanged = 1;
}

// ---- the packets

CBookGump* BookWindowOf(const CObj* book) {
  if (!book) return nullptr;
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (g->IsBookGump() && !g->IsSpellbookGump() && g->object == book) return static_cast<CBookGump*>(g);
  return nullptr;
}

void OpenOrUpdateBook(CObj* book, const BookHeader& h) {
  if (CBookGump* open = BookWindowOf(book)) {
    // A window already open takes only the new title and author; its page count, edits and access
    // stay as they were.
    open->SetHeader(h.title, h.author);
    return;
  }
  auto* window = new CBookGump(0, 0, CBookGump::kBookArt, book, h.title, h.author, h.pageCount, h.writable, h.editable,
                               h.headerKind);
  window->AddGump(nullptr);
}

void BookPagesArrived(CObj* book, const std::vector<BookPageText>& pages) {
  // Pages for a book with no open window are dropped.
  if (CBookGump* open = BookWindowOf(book)) open->TakePages(pages);
}
