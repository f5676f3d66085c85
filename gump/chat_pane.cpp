/*
 * Assembles a drop-down list from child gumps and passes scrolling between them. The constructor
 * links the pane, sizes it, makes the parts, fills the box and then lays everything out. When the
 * box scrolls, it reports to the pane, which moves the bar's thumb; when the bar is used, it
 * reports to the pane, which scrolls the box. The pane stores no position, as the box owns it.
 */
#include "gump/chat_pane.h"

#include <algorithm>

#include "core/config.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "render/unicode_layout.h"

namespace {

int ArtWidth(int art) { return gumpsvc::GumpArtSize(art).w; }
int ArtHeight(int art) { return gumpsvc::GumpArtSize(art).h; }

}  // namespace

ChatPane::ChatPane(CGump* parent, const std::vector<std::u16string>& items, int32_t background)
    : ChatFamilyGump(0, 0, nullptr, nullptr, 1, 1, 1) {
  debugName = "chat pane";
  // Linked first, so that the parts below report to a pane that knows its parent.
  AddGump(parent);
  // The limits are copied first because ComputeSize writes into width and height.
  const int parentW = parent ? parent->width : width, parentH = parent ? parent->height : height;
  ComputeSize(items, parentW, parentH - ArtHeight(kAcrossArt) - ArtHeight(ChatScrollBar::kDownArt), width, height);
  top = new ChatBorder(this);
  bottom = new ChatBorder(this);
  left = new ChatBorder(this);
  right = new ChatBorder(this);
  // Without wrapping each item takes exactly one row, which the height from ComputeSize counts on.
  box = new ChatTextBox(this, false, true, 2048, 0, background);
  bar = new ChatScrollBar(this);
  for (const std::u16string& item : items) box->AddLine(item.c_str(), Config().chatColorMenuOption, 0, -1, -1, nullptr);
  Layout();
}

ChatPane::~ChatPane() {
  // A parent that is deleting its children is going itself.
  if (CGumpManager::DeletingChildren()) return;
  if (ChatFamilyGump* p = AsChatFamily(parent)) p->DetachChild(this);
}

void ChatPane::ComputeSize(const std::vector<std::u16string>& items, int maxWidth, int maxHeight, int32_t& w,
                           int32_t& h) {
  int widest = 0;
  {
    // Measured in the chat font, as the list draws them.
    ChatFontScope font;
    for (const std::u16string& item : items) widest = std::max(widest, UnicodeStringWidth(item.c_str()));
  }
  const int across = ArtHeight(kAcrossArt), down = ArtWidth(kDownArt);
  w = widest + 2 * down + ArtWidth(ChatScrollBar::kDownArt) + 4;
  // Twenty items count as 11 rows, 198 pixels at 18 a row, and the rest is reached by scrolling.
  const int rows = std::min<int>(static_cast<int>(items.size()), kMaxRows);
  h = 2 * across + ChatTextBox::kRowHeight * rows;
  h = std::max(h, ArtHeight(ChatScrollBar::kThumbArt) + 2 * across + 2 * ArtHeight(ChatScrollBar::kDownArt));
  // The bound of 1 is applied last, so a maximum of 0 or less still gives a size of 1.
  w = std::max(std::min(w, maxWidth), 1);
  h = std::max(std::min(h, maxHeight), 1);
}

void LayOutFramedTextBox(ChatBorder* top, ChatBorder* bottom, ChatBorder* left, ChatBorder* right, ChatScrollBar* bar,
                         ChatTextBox* box, int width, int height) {
  constexpr int kAcross = ChatPane::kAcrossArt, kDown = ChatPane::kDownArt;
  const int h0 = ArtHeight(kAcross), w1 = ArtWidth(kDown), barW = ArtWidth(ChatScrollBar::kDownArt);
  top->Build(false, kAcross, 0, 0, width);
  bottom->Build(false, kAcross, 0, height - h0, width);
  left->Build(true, kDown, 0, h0, height - 2 * h0);
  right->Build(true, kDown, width - w1, h0, height - 2 * h0);
  bar->SetRect(w1, h0, height - 2 * h0);
  // The box comes after the bar: its report sets the thumb, which the bar's SetRect has just made
  // anew. With a width of 200, borders of 5 and a bar of 15, the box starts at 20 and is 175 wide,
  // ending at the right border.
  box->SetRect(w1 + barW, h0, width - 2 * w1 - barW, height - 2 * h0);
  // SetRect leaves the view on the newest line, so the position goes back to 0 here.
  box->SetScrollPos(0);
}

void ChatPane::Layout() { LayOutFramedTextBox(top, bottom, left, right, bar, box, width, height); }

// Never enlarges the pane, even when the parent grows again. A change of size also takes the list
// back to its first item.
void ChatPane::FitToParent() {
  if (!parent) return;
  const int maxH = parent->height - ArtHeight(ChatScrollBar::kDownArt) - ArtHeight(kAcrossArt);
  if (parent->width >= width && maxH >= height) return;
  width = std::max(std::min(width, parent->width), 1);
  height = std::max(std::min(height, maxH), 1);
  Layout();
}

void ChatPane::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  // Painted from the last child to the first, so the first ends up on top.
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

// A point counts as inside only where a visible child takes it.
int ChatPane::HitTest(int px, int py) {
  for (CGump* c = firstChild; c; c = c->next)
    if (c->visible && c->HitTest(px - c->x, py - c->y)) return 1;
  return 0;
}

// The borders forward their right releases here too, so the caller may be a child of the pane
// being deleted.
void ChatPane::HandleRButtonUp(int, int) { delete this; }

void ChatPane::OnTextScrolled(int position, int range, int) {
  if (bar) bar->SetThumbPos(position, range);
}

// ScrollToFraction does not report back, so a thumb being dragged is not set again by its own
// move.
void ChatPane::OnScrollFraction(int position, int range, CGump*) {
  if (box) box->ScrollToFraction(position, range);
}

void ChatPane::OnScrollLine(int direction, CGump*) {
  if (box) box->ScrollLine(direction == 1);
}
