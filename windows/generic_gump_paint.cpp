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

class Painter {
 public:
  Painter(FrameBitmap* frame, std::vector<uint16_t>& scratch) : frame_(frame), scratch_(scratch) {}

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
      case GumpNodeKind::TilePic: TilePicture(n); return;
      case GumpNodeKind::ResizePic: {
        FrameBitmap piece = Scratch(n.w, n.h);
        DrawFrameBitmap(n.art1, &piece, true);
        CopySkippingZero(piece, n.x, n.y, false);
        return;
      }
      case GumpNodeKind::Text:
      case GumpNodeKind::TextEntry:
      case GumpNodeKind::CroppedText: Text(n); return;
      case GumpNodeKind::CheckerTrans:
        for (int32_t i = std::max(0, -n.y); i < n.h && n.y + i < frame_->height; ++i)
          for (int32_t j = std::max(0, -n.x); j < n.w && n.x + j < frame_->width; ++j)
            if ((i + j) % 2 == 0) frame_->pixels[static_cast<std::size_t>(n.y + i) * frame_->width + (n.x + j)] = 0;
        return;
      case GumpNodeKind::GumpPicTiled: TileArtInRect(n.x, n.y, n.w, n.h, n.art1, frame_); return;
    }
  }

  // A cleared picture of the control's size (cut to the largest frame), over the shared scratch.
  FrameBitmap Scratch(int32_t w, int32_t h) {
    FrameBitmap b;
    b.width = static_cast<uint16_t>(std::clamp(w, 1, GenericGump::kMaxFrame));
    b.height = static_cast<uint16_t>(std::clamp(h, 1, GenericGump::kMaxFrame));
    scratch_.assign(static_cast<std::size_t>(b.width) * b.height, 0);
    b.pixels = scratch_.data();
    return b;
  }

  void CopySkippingZero(const FrameBitmap& piece, int32_t x, int32_t y, bool to565) {
    for (int row = std::max(0, -y); row < piece.height && y + row < frame_->height; ++row) {
      const uint16_t* src = piece.pixels + static_cast<std::size_t>(row) * piece.width;
      uint16_t* dst = frame_->pixels + static_cast<std::size_t>(y + row) * frame_->width;
      for (int col = std::max(0, -x); col < piece.width && x + col < frame_->width; ++col)
        if (const uint16_t p = src[col]) dst[x + col] = to565 ? Convert555To565(p) : p;
    }
  }

  void TilePicture(const GumpNode& n) {
    gumpsvc::ArtImage art;
    if (n.art1 < 0 || n.art1 + 0x4000 > 0xFFFF || !gumpsvc::Get().getArt(n.art1 + 0x4000, art)) return;
    FrameBitmap piece = Scratch(n.w, n.h);
    if (n.art2) gumpsvc::SetSpanHue(n.art2);
    const SpanFunc span = n.art2 ? SpanHue : SpanCopy;
    const int w = std::min<int>(art.width, piece.width), h = std::min<int>(art.height, piece.height);
    for (int row = 0; row < h; ++row)
      span(piece.pixels + static_cast<std::size_t>(row) * piece.width, art.pixels.data() + static_cast<std::size_t>(row) * art.width, w);
    CopySkippingZero(piece, n.x, n.y, Use565());
  }

  void Text(const GumpNode& n) {
    std::u16string shown = n.text;
    if (n.kind == GumpNodeKind::TextEntry && n.state) shown += u"_";
    if (n.kind == GumpNodeKind::CroppedText) shown = CropGumpText(n.text, n.w - 2);
    FrameBitmap piece = Scratch(n.w, n.h);
    DrawGumpText(piece.pixels, piece.width, piece.height, shown, 1, 1, TextColour(n.art1));
    DrawBarkOutline(piece.pixels, piece.width, piece.height, 1);
    CopySkippingZero(piece, n.x, n.y, Use565());
  }

  FrameBitmap* frame_;
  std::vector<uint16_t>& scratch_;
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
  Painter(frame, scratch_).List(controls_, currentPage_);
}
