// Painting a server-described window: the frame is as large as the shown controls (at most
// 2,048 x 2,048), made once per redraw and painted control by control in layout order.
#include <algorithm>

#include "gump/background_painters.h"
#include "gump/gump_services.h"
#include "gump/html_box.h"
#include "render/bark_outline.h"
#include "render/hue_table.h"
#include "render/pixel_format.h"
#include "windows/generic_gump.h"
#include "windows/generic_gump_text.h"

namespace {

// The shown controls' right and bottom edges.
void Extent(const std::vector<std::unique_ptr<GumpNode>>& list, int32_t shown, int64_t& right, int64_t& bottom) {
  for (const std::unique_ptr<GumpNode>& n : list) {
    if (!n->Shows(shown)) continue;
    if (n->kind != GumpNodeKind::Group) {
      right = std::max<int64_t>(right, static_cast<int64_t>(n->x) + n->w);
      bottom = std::max<int64_t>(bottom, static_cast<int64_t>(n->y) + n->h);
    }
    Extent(n->children, n->subPage, right, bottom);
  }
}

// Every html box of a subtree that is not shown is hidden with it.
void HideBoxes(const GumpNode& n) {
  if (n.box) n.box->visible = 0;
  for (const std::unique_ptr<GumpNode>& c : n.children) HideBoxes(*c);
}

uint16_t TextColour(int32_t hue) {
  // The hue-table index is the hue itself; a hue outside the table draws as entry 0.
  const uint16_t* colours = HueColors(hue);
  if (!colours) colours = HueColors(0);
  return colours[30];
}

// The pictures of a window's controls are kept up to this many pixels in all; past it they are
// painted anew at each redraw.
constexpr std::size_t kPictureBudget = 4u * 1024 * 1024;
// A line of text needs no more rows than this in its picture (its glyphs, the outline and the
// place it is drawn at).
constexpr int kTextRows = 24;

class Painter {
 public:
  Painter(FrameBitmap* frame, std::vector<uint16_t>& scratch, std::size_t& kept)
      : frame_(frame), scratch_(scratch), kept_(kept) {}

  void List(const std::vector<std::unique_ptr<GumpNode>>& list, int32_t shown) {
    for (const std::unique_ptr<GumpNode>& n : list) {
      if (!n->Shows(shown)) {
        HideBoxes(*n);
        continue;
      }
      if (n->box) n->box->visible = 1;
      Node(*n);
      List(n->children, n->subPage);
    }
  }

 private:
  void Node(const GumpNode& n) {
    const DrawTarget target = FrameBitmapTarget(frame_);
    const ScreenRect all{0, 0, frame_->width, frame_->height};
    switch (n.kind) {
      case GumpNodeKind::Group:
      case GumpNodeKind::Html: return;
      case GumpNodeKind::GumpPic:
      case GumpNodeKind::Button:
      case GumpNodeKind::CheckBox:
      case GumpNodeKind::Radio:
        gumpsvc::Get().drawGump(SpanCopyTransparent, n.state ? n.art2 : n.art1, all, n.x, n.y, target);
        return;
      case GumpNodeKind::TilePic:
        Cached(n, u"", n.w, n.h, Use565(), [&](FrameBitmap& piece) { TilePicture(n, piece); });
        return;
      case GumpNodeKind::ResizePic:
        Cached(n, u"", n.w, n.h, false, [&](FrameBitmap& piece) { DrawFrameBitmap(n.art1, &piece, true); });
        return;
      case GumpNodeKind::Text:
      case GumpNodeKind::TextEntry:
      case GumpNodeKind::CroppedText: {
        std::u16string shown = n.text;
        if (n.kind == GumpNodeKind::TextEntry && n.state) shown += u"_";
        if (n.kind == GumpNodeKind::CroppedText) shown = CropGumpText(n.text, n.w - 2);
        int32_t textW = 0, textH = 0;
        MeasureGumpText(shown, textW, textH);
        const int w = static_cast<int>(std::min<int64_t>(n.w, static_cast<int64_t>(textW) + 4));
        const int h = std::min(n.h, kTextRows);
        Cached(n, shown, w, h, Use565(), [&](FrameBitmap& piece) {
          DrawGumpText(piece.pixels, piece.width, piece.height, shown, 1, 1, TextColour(n.art1));
          DrawBarkOutline(piece.pixels, piece.width, piece.height, 1);
        });
        return;
      }
      case GumpNodeKind::CheckerTrans:
        for (int32_t i = std::max(0, -n.y); i < n.h && n.y + i < frame_->height; ++i)
          for (int32_t j = std::max(0, -n.x); j < n.w && n.x + j < frame_->width; ++j)
            if ((i + j) % 2 == 0) frame_->pixels[static_cast<std::size_t>(n.y + i) * frame_->width + (n.x + j)] = 0;
        return;
      case GumpNodeKind::GumpPicTiled: TileArtInRect(n.x, n.y, n.w, n.h, n.art1, frame_); return;
    }
  }

  // The control's picture of the part of w x h inside the frame (made by paint on a cleared
  // picture when what it shows changed), copied to the control's place skipping colour 0.
  template <typename Paint>
  void Cached(const GumpNode& n, const std::u16string& key, int32_t w, int32_t h, bool to565, Paint paint) {
    const int pw = std::clamp(std::min<int32_t>(w, frame_->width - n.x), 1, GenericGump::kMaxFrame);
    const int ph = std::clamp(std::min<int32_t>(h, frame_->height - n.y), 1, GenericGump::kMaxFrame);
    GumpNode::Picture& pic = n.picture;
    if (pic.valid && pic.key == key && pic.width == pw && pic.height == ph) {
      Copy(pic.pixels.data(), pw, ph, n.x, n.y, to565);
      return;
    }
    FrameBitmap piece;
    piece.width = static_cast<uint16_t>(pw);
    piece.height = static_cast<uint16_t>(ph);
    const std::size_t count = static_cast<std::size_t>(pw) * ph;
    const bool keep = kept_ + count <= kPictureBudget || (pic.valid && pic.pixels.size() >= count);
    std::vector<uint16_t>& buffer = keep ? pic.pixels : scratch_;
    if (keep && pic.valid) kept_ -= pic.pixels.size();
    buffer.assign(count, 0);
    piece.pixels = buffer.data();
    paint(piece);
    Copy(piece.pixels, pw, ph, n.x, n.y, to565);
    pic.valid = keep;
    if (keep) {
      pic.key = key;
      pic.width = pw;
      pic.height = ph;
      kept_ += count;
    }
  }

  void Copy(const uint16_t* src, int w, int h, int32_t x, int32_t y, bool to565) {
    const int from = std::max(0, -x), to = std::min<int>(w, frame_->width - x);
    if (from >= to) return;
    for (int row = std::max(0, -y); row < h && y + row < frame_->height; ++row) {
      const uint16_t* s = src + static_cast<std::size_t>(row) * w;
      uint16_t* dst = frame_->pixels + static_cast<std::size_t>(y + row) * frame_->width + x;
      if (!to565) {
        SpanCopyTransparent(dst + from, s + from, to - from);
        continue;
      }
      for (int col = from; col < to; ++col)
        if (const uint16_t p = s[col]) dst[col] = Convert555To565(p);
    }
  }

  void TilePicture(const GumpNode& n, FrameBitmap& piece) {
    gumpsvc::ArtImage art;
    if (n.art1 < 0 || n.art1 + 0x4000 > 0xFFFF || !gumpsvc::Get().getArt(n.art1 + 0x4000, art)) return;
    if (n.art2) gumpsvc::SetSpanHue(n.art2);
    const SpanFunc span = n.art2 ? SpanHue : SpanCopy;
    const int w = std::min<int>(art.width, piece.width), h = std::min<int>(art.height, piece.height);
    for (int row = 0; row < h; ++row)
      span(piece.pixels + static_cast<std::size_t>(row) * piece.width, art.pixels.data() + static_cast<std::size_t>(row) * art.width, w);
  }

  FrameBitmap* frame_;
  std::vector<uint16_t>& scratch_;
  std::size_t& kept_;
};

}  // namespace

void GenericGump::Redraw() {
  int64_t right = 1, bottom = 1;
  Extent(controls_, currentPage_, right, bottom);
  const int w = static_cast<int>(std::min<int64_t>(right, kMaxFrame));
  const int h = static_cast<int>(std::min<int64_t>(bottom, kMaxFrame));
  FrameBitmap* frame = FrameAt(0);
  if (!frame || frame->width != w || frame->height != h) {
    frame = SetFrameBitmap(0, w, h);
  } else {
    std::fill_n(frame->pixels, static_cast<std::size_t>(w) * h, uint16_t{0});
  }
  width = stride = w;
  height = h;
  Painter(frame, scratch_, keptPictures_).List(controls_, currentPage_);
}
