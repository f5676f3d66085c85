/*
 * Turns a server's layout commands into a tree of controls and runs the window built from them.
 * Build makes one node per visible command or group and Add hangs it in the tree; Redraw then
 * makes the picture, and the mouse and key handlers change node state and redraw. Press and
 * release are matched by the press point, and groups carry their own sub-page next to the window's
 * current page. SendReply walks the whole tree, so the answer also holds switches and entries on
 * pages not shown. Several paths end in deletion of the window, after which no member may be
 * touched.
 */
#include "windows/generic_gump.h"

#include <algorithm>

#include "core/cliloc.h"
#include "core/ks_report.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/html_box.h"
#include "gump/mouse_manager.h"
#include "net/window_packets.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"
#include "windows/generic_gump_text.h"
#include "windows/item_actions.h"
#include "world/def_tables.h"

namespace {

// Coordinates and sizes from the layout are kept where their sums stay far inside 32 bits; what
// lies beyond the largest frame is not drawn either way.
constexpr int32_t kCoordinateLimit = 4 * GenericGump::kMaxFrame;
int32_t Place(int32_t v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }
// Takes 64 bits so that callers can add a margin to a server value before the cut: 2147483647 + 2
// ends as the limit instead of overflowing. Negative sizes become 0.
int32_t Extent(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, 0, kCoordinateLimit)); }

// An index outside the list, negative ones included, gives an empty string, so a layout may name
// lines that were not sent.
std::u16string LineAt(const std::vector<std::u16string>& lines, int32_t n) {
  return n >= 0 && static_cast<std::size_t>(n) < lines.size() ? lines[static_cast<std::size_t>(n)] : std::u16string();
}

// The size of static art (0 x 0 when it is missing).
void StaticArtSize(int32_t art, int32_t& w, int32_t& h) {
  gumpsvc::ArtImage img;
  w = h = 0;
  // Static art is numbered from 0x4000 up, and the sum has to fit in 16 bits.
  if (art >= 0 && art + 0x4000 <= 0xFFFF && gumpsvc::Get().getArt(art + 0x4000, img)) {
    w = img.width;
    h = img.height;
  }
}

// The art a tile picture shows and its tint: the art.def alias of the static number with the
// alias entry's hue, or the number itself untinted.
void ResolveTileArt(int32_t id, int32_t& art, int32_t& tint) {
  art = id;
  tint = 0;
  const DefTable* table = DefTableSet::Table(DefKind::Art);
  if (!table || id < 0 || id + 0x4000 > 0xFFFF) return;
  const DefEntry* entry = table->FindEntry(static_cast<uint16_t>(id + 0x4000));
  if (!entry) return;
  // The table is keyed by the shifted number, so the shift is added for the lookup and taken off
  // the result: id 0x10 is looked up as 0x4010, and an alias of 0x4020 gives art 0x20.
  art = static_cast<int32_t>(table->GetAlias(static_cast<uint16_t>(id + 0x4000), 0)) - 0x4000;
  tint = entry->hue;
}

// The post-order walk of the reply: a control's descendants before the control.
void CollectFrom(const GumpNode& node, std::vector<uint32_t>& switches,
                 std::vector<std::pair<uint16_t, std::u16string>>& entries) {
  for (const std::unique_ptr<GumpNode>& c : node.children) CollectFrom(*c, switches, entries);
  if ((node.kind == GumpNodeKind::CheckBox || node.kind == GumpNodeKind::Radio) && node.state)
    switches.push_back(static_cast<uint32_t>(node.value));
  // Typing stops at the limit, but the text a layout starts with may be longer, so it is cut here.
  if (node.kind == GumpNodeKind::TextEntry)
    entries.emplace_back(static_cast<uint16_t>(node.value), node.text.substr(0, GumpNode::kEntryLimit));
}

}  // namespace

GenericGump::GenericGump(int nx, int ny, std::string_view layout, const std::vector<std::u16string>& lines,
                         uint32_t serial, uint32_t type)
    : CGump(nx, ny, nullptr, nullptr, 1, 1, 1), gumpSerial(serial), typeId(type) {
  debugName = "generic gump";
  Build(ReadGumpLayout(layout), lines);
  // Redraw needs the finished tree, and the window joins the top-level list only once it has a
  // picture.
  Redraw();
  AddGump(nullptr);
}

GenericGump::~GenericGump() {
  // The controls go first; their html boxes are children of this gump and go with them.
  for (const std::unique_ptr<GumpNode>& c : controls_) {
    // An explicit stack visits the whole subtree, since a box can sit at any group depth. The
    // pointer is cleared so that the node does not keep the address of a deleted box.
    std::vector<GumpNode*> stack{c.get()};
    while (!stack.empty()) {
      GumpNode* n = stack.back();
      stack.pop_back();
      delete n->box;
      n->box = nullptr;
      for (const std::unique_ptr<GumpNode>& k : n->children) stack.push_back(k.get());
    }
  }
  controls_.clear();
}

// Answers null, and the node is destroyed, when the window is full, the group is not found or the
// nesting is too deep. The lists hold pointers to nodes, so an answered address stays valid as
// more are added; pressedControl_ and focused_ rely on this.
GumpNode* GenericGump::Add(std::unique_ptr<GumpNode> node, int32_t group) {
  if (controlCount_ >= kMaxControls) return nullptr;
  GumpNode* parentNode = nullptr;
  if (group != 0) {
    for (const std::unique_ptr<GumpNode>& c : controls_)
      if ((parentNode = c->FindGroup(group))) break;
    if (!parentNode) return nullptr;
    // Counts the parent's level, 1 at the top. A parent at level 64 is refused, so no node lies
    // deeper than 64, which also bounds the recursion of CollectFrom.
    int depth = 1;
    for (GumpNode* p = parentNode; p->parent; p = p->parent) ++depth;
    if (depth >= kMaxGroupDepth) return nullptr;
  }
  node->parent = parentNode;
  ++controlCount_;
  std::vector<std::unique_ptr<GumpNode>>& list = parentNode ? parentNode->children : controls_;
  list.push_back(std::move(node));
  return list.back().get();
}

void GenericGump::Build(const std::vector<GumpCommand>& commands, const std::vector<std::u16string>& lines) {
  // Both values apply to the commands that follow them. Group 0 sends later controls back to the
  // top level.
  int32_t layoutPage = 0, layoutGroup = 0;
  for (const GumpCommand& cmd : commands) {
    const auto& n = cmd.n;
    auto node = std::make_unique<GumpNode>();
    node->page = layoutPage;
    node->group = layoutGroup;
    node->x = Place(n[0]);
    node->y = Place(n[1]);
    // Copied before the switch, because a group command changes layoutGroup and its own node still
    // belongs under the previous group.
    int32_t useGroup = layoutGroup;
    switch (cmd.keyword) {
      case GumpKeyword::Page: layoutPage = n[0]; continue;
      case GumpKeyword::NoDispose: disposable = 0; continue;
      case GumpKeyword::NoMove: movable = 0; continue;
      case GumpKeyword::NoClose: closable = 0; continue;
      case GumpKeyword::Group:
        // The group hangs under the group that was current before it.
        node->kind = GumpNodeKind::Group;
        node->group = n[0];
        node->x = node->y = 0;
        layoutGroup = n[0];
        break;
      case GumpKeyword::GumpPic:
      case GumpKeyword::Button:
      case GumpKeyword::CheckBox:
      case GumpKeyword::Radio: {
        const bool button = cmd.keyword == GumpKeyword::Button;
        node->kind = cmd.keyword == GumpKeyword::GumpPic ? GumpNodeKind::GumpPic
                     : button                             ? GumpNodeKind::Button
                     : cmd.keyword == GumpKeyword::Radio  ? GumpNodeKind::Radio
                                                          : GumpNodeKind::CheckBox;
        node->art1 = n[2];
        if (node->kind != GumpNodeKind::GumpPic) node->art2 = n[3];
        if (button) {
          // Both flags can be set on one button; Release then replies and closes without turning
          // the page. A page number of 0 means no page change.
          node->flags = (n[4] != 0 ? GumpNode::kReplyAndClose : 0) | (n[5] != 0 ? GumpNode::kGoToPage : 0);
          node->param = n[5];
          node->value = n[6];
        } else if (node->kind != GumpNodeKind::GumpPic) {
          // The starting state is also the state sent back if the player never touches the
          // control; value is the switch id reported when it is on.
          node->param = node->state = n[4];
          node->value = n[5];
        }
        const gumpsvc::ArtSize s = gumpsvc::GumpArtSize(node->art1);
        node->w = Extent(s.w);
        node->h = Extent(s.h);
        break;
      }
      case GumpKeyword::TilePic: {
        node->kind = GumpNodeKind::TilePic;
        // For a tile picture art2 holds the tint, not a second picture.
        ResolveTileArt(n[2], node->art1, node->art2);
        StaticArtSize(node->art1, node->w, node->h);
        break;
      }
      case GumpKeyword::ResizePic:
      case GumpKeyword::CheckerTrans:
      case GumpKeyword::GumpPicTiled:
        node->kind = cmd.keyword == GumpKeyword::ResizePic      ? GumpNodeKind::ResizePic
                     : cmd.keyword == GumpKeyword::CheckerTrans ? GumpNodeKind::CheckerTrans
                                                                : GumpNodeKind::GumpPicTiled;
        // The argument order differs: a resizable picture names its art before the size, a tiled
        // one after it.
        if (cmd.keyword == GumpKeyword::ResizePic) {
          node->art1 = n[2];
          node->w = Extent(n[3]);
          node->h = Extent(n[4]);
        } else {
          node->w = Extent(n[2]);
          node->h = Extent(n[3]);
          if (cmd.keyword == GumpKeyword::GumpPicTiled) node->art1 = n[4];
        }
        break;
      case GumpKeyword::Text: {
        node->kind = GumpNodeKind::Text;
        node->art1 = n[2];
        node->text = LineAt(lines, n[3]);
        int32_t w = 0, h = 0;
        MeasureGumpText(node->text, w, h);
        node->w = Extent(static_cast<int64_t>(w) + 2);
        node->h = Extent(static_cast<int64_t>(h) + 2);
        break;
      }
      case GumpKeyword::CroppedText:
      case GumpKeyword::TextEntry:
        node->kind = cmd.keyword == GumpKeyword::TextEntry ? GumpNodeKind::TextEntry : GumpNodeKind::CroppedText;
        node->w = Extent(static_cast<int64_t>(n[2]) + 2);
        node->h = Extent(static_cast<int64_t>(n[3]) + 2);
        node->art1 = n[4];
        if (node->kind == GumpNodeKind::TextEntry) {
          node->value = n[5];
          node->text = LineAt(lines, n[6]);
        } else {
          node->text = LineAt(lines, n[5]);
        }
        break;
      case GumpKeyword::HtmlGump:
      case GumpKeyword::XmfHtmlGump:
      case GumpKeyword::XmfHtmlGumpColor: {
        // A control over the limit is dropped with its text, and the rest of the layout is still
        // built.
        if (htmlCount_ >= kMaxHtmlControls) continue;
        node->kind = GumpNodeKind::Html;
        node->w = Extent(n[2]);
        node->h = Extent(n[3]);
        if (cmd.keyword == GumpKeyword::HtmlGump) {
          node->text = LineAt(lines, n[4]);
        } else {
          node->text = GetClilocString(n[4]).substr(0, 1023);
        }
        const bool background = n[5] != 0, scrollBar = n[6] != 0;
        int32_t colour = cmd.keyword == GumpKeyword::XmfHtmlGumpColor ? n[7] : 0;
        // Colour 0 stands for the default, which plain html controls always get. It is 0x7BDE with
        // a scroll bar and no background, and 1 in the other three cases.
        if (colour == 0) colour = (!scrollBar || background) ? 1 : 0x7BDE;
        node->art1 = colour;
        uint32_t flags = background ? 0x2002 : 0x2082;
        if (!scrollBar) flags |= kHtmlNoScrollBar;
        node->flags = static_cast<int32_t>(flags);
        break;
      }
    }
    GumpNode* made = Add(std::move(node), useGroup);
    // The box is made only after Add has accepted the node; otherwise a refused control would
    // leave a box that no node refers to.
    if (made && made->kind == GumpNodeKind::Html) {
      ++htmlCount_;
      made->box = new HTMLBox(this, 0, static_cast<uint32_t>(made->flags), false, true);
      made->box->SetText(made->text, made->art1);
      made->box->SetRect(made->x, made->y, made->w, made->h);
    }
  }
}

void GenericGump::CollectReply(std::vector<uint32_t>& switches,
                               std::vector<std::pair<uint16_t, std::u16string>>& entries) const {
  for (const std::unique_ptr<GumpNode>& c : controls_) CollectFrom(*c, switches, entries);
}

void GenericGump::SendReply(uint32_t buttonId) {
  if (gumpSerial == 0 || !GameConnectionExists()) return;
  std::vector<uint32_t> switches;
  std::vector<std::pair<uint16_t, std::u16string>> entries;
  CollectReply(switches, entries);
  PacketBuffer p;
  BuildGumpReply(p, gumpSerial, typeId, buttonId, switches, entries);
  SendWindowPacket(p);
}

// The type must match, or the window stays open and sends nothing. The reply goes out before the
// deletion because it is collected from the controls.
void GenericGump::CloseWithButton(uint32_t type, uint32_t buttonId) {
  if (type != typeId) return;
  SendReply(buttonId);
  delete this;
}

void GenericGump::OnFocusLost() {
  if (focused_ && focused_->kind == GumpNodeKind::TextEntry) {
    // For a text entry, state marks the focus and not a switch. The typed text stays in the node
    // and is still sent with the reply.
    focused_->state = 0;
    Redraw();
  }
  focused_ = nullptr;
}

int GenericGump::HitTest(int px, int py) {
  if (px < 0 || py < 0 || px >= width || py >= height) return 0;
  // Only points on a shown control count, so gaps between controls do not belong to the window
  // even inside its frame.
  for (const std::unique_ptr<GumpNode>& c : controls_)
    if (c->Shows(currentPage_) && c->HitTest(px, py)) return 1;
  return 0;
}

void GenericGump::Press(GumpNode& node) {
  switch (node.kind) {
    case GumpNodeKind::Button:
      node.state = 1;
      pressedControl_ = &node;
      Redraw();
      return;
    case GumpNodeKind::CheckBox:
    case GumpNodeKind::Radio: pressedControl_ = &node; return;
    case GumpNodeKind::TextEntry:
      CGumpManager::ReleaseFocus();
      CGumpManager::SetFocus(this);
      // Set after the focus calls because OnFocusLost clears focused_; in the other order a focus
      // loss could wipe the new entry.
      focused_ = &node;
      node.state = 1;
      Redraw();
      return;
    default: return;
  }
}

bool GenericGump::Release(GumpNode& node, int px, int py) {
  // Cleared first, since the reply branch deletes the window and must not be followed by a write
  // to a member.
  pressedControl_ = nullptr;
  const bool inside = node.Contains(px, py);
  switch (node.kind) {
    case GumpNodeKind::Button:
      if (inside && (node.flags & GumpNode::kReplyAndClose)) {
        SendReply(static_cast<uint32_t>(node.value));
        delete this;
        return false;
      }
      if (inside && (node.flags & GumpNode::kGoToPage)) {
        // A button inside a group turns only that group's sub-page; one at the top level turns the
        // page of the whole window.
        if (node.parent) {
          node.parent->subPage = node.param;
        } else {
          currentPage_ = node.param;
        }
      }
      // Reached as well when the mouse was let go outside, which cancels the press but must still
      // show the button as up.
      node.state = 0;
      Redraw();
      return true;
    case GumpNodeKind::CheckBox:
      if (inside) node.state = !node.state;
      Redraw();
      return true;
    case GumpNodeKind::Radio:
      if (inside && !node.state) {
        // The choice is exclusive among radios with the same parent, whatever page they are on.
        // Radios in another group keep their state.
        for (const std::unique_ptr<GumpNode>& s : node.parent ? node.parent->children : controls_)
          if (s->kind == GumpNodeKind::Radio) s->state = 0;
        node.state = 1;
      }
      Redraw();
      return true;
    default: return true;
  }
}

void GenericGump::HandleLButtonDown(int px, int py) {
  BringToFront();
  pressed = 1;
  pressX = px;
  pressY = py;
  // Overlapping controls at the top level each get the press, and pressedControl_ keeps the last
  // button, check box or radio among them.
  for (const std::unique_ptr<GumpNode>& c : controls_)
    if (c->Shows(currentPage_))
      if (GumpNode* hit = c->HitTest(px, py)) Press(*hit);
}

void GenericGump::HandleMouseDrag(int px, int py) {
  // A held button, check box or radio blocks the move. A text entry does not set pressedControl_,
  // so the window can be dragged by it.
  if (movable && pressed && !pressedControl_) MoveGump(px - pressX, py - pressY);
}

void GenericGump::HandleLButtonUp(int px, int py) {
  pressed = 0;
  // The controls under the press point get the release; the walk ends when the window goes. The
  // page they show is the one of the press (a page button changes it on the way).
  const int32_t shown = currentPage_;
  // The hits are gathered before any release runs, because a page button would otherwise change
  // which controls the rest of the walk finds.
  std::vector<GumpNode*> hits;
  for (const std::unique_ptr<GumpNode>& c : controls_)
    if (c->Shows(shown))
      if (GumpNode* hit = c->HitTest(pressX, pressY)) hits.push_back(hit);
  for (GumpNode* hit : hits)
    if (!Release(*hit, px, py)) {
      // The window is already deleted here, so only this static call may follow.
      MouseManager::SetCapture(nullptr);
      return;
    }
  MouseManager::SetCapture(nullptr);
}

void GenericGump::HandleRButtonUp(int, int) {
  MouseManager::SetCapture(nullptr);
  // With "noclose" the click sends no reply and the window stays, but the capture has been given
  // back already.
  if (!closable) return;
  // Button 0 reports that no button was chosen; switches and entries go along as in any other
  // reply.
  SendReply(0);
  delete this;
}

void GenericGump::HandleKey(int key) {
  GumpNode* entry = focused_;
  if (!entry || entry->kind != GumpNodeKind::TextEntry) return;
  switch (key) {
    case 8:
    case 0xE02E:
      if (entry->text.empty()) return;
      entry->text.pop_back();
      Redraw();
      return;
    // Enter and Escape both just end the typing: the text is kept and nothing is sent.
    case 13:
    case 27: CGumpManager::ReleaseFocus(); return;
    default: break;
  }
  // Control codes, values too large for one char16_t and the block 0xE000 to 0xE0FF, which
  // includes the delete code handled above, never become text.
  if (key < 32 || key > 0xFFFF || (key >= 0xE000 && key <= 0xE0FF)) return;
  // An entry that starts out longer than the limit takes no new characters until enough have been
  // deleted.
  if (entry->text.size() >= static_cast<std::size_t>(GumpNode::kEntryLimit)) return;
  if (!GumpTextHasGlyph(static_cast<char16_t>(key))) return;
  entry->text.push_back(static_cast<char16_t>(key));
  Redraw();
}
