/*
 * Connects the gump layer to the renderer by filling its service table with small adapters. They
 * refuse negative ids before converting them to the renderer's unsigned ones, and copy fields
 * between the two layers' own types. Installation must come before the gump layer calls any of
 * these services.
 */
#include "render/gump_render_services.h"

#include "gump/gump_services.h"
#include "render/art.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/gump_art.h"
#include "render/pixel_bytes.h"

namespace {

// Static art decoded to width x height pixels (0 where no run covers); larger art is refused.
constexpr int64_t kMaxDecodedArtPixels = 1024 * 1024;

bool DecodeArt(int artId, gumpsvc::ArtImage& out) {
  if (artId < 0) return false;
  ArtImage art = ReadArtImage(GetArt(static_cast<uint32_t>(artId)));
  // The product is made in 64 bits so that large dimensions cannot overflow before the comparison.
  if (!art.Valid() || art.width <= 0 || art.height <= 0 ||
      static_cast<int64_t>(art.width) * art.height > kMaxDecodedArtPixels)
    return false;
  out.width = art.width;
  out.height = art.height;
  out.pixels.assign(static_cast<size_t>(art.width) * static_cast<size_t>(art.height), 0);
  for (int32_t y = 0; y < art.height; ++y) {
    ArtRowReader runs(art, y);
    int32_t column = 0, skip, count;
    const uint8_t* px;
    while (runs.Next(skip, count, px)) {
      // A skip counts from the end of the previous run. At width 10, the pairs (2, 3) and (4, 5)
      // put runs at columns 2 and 9, and the second is cut to one pixel.
      int32_t c0 = column + skip;
      column = c0 + count;
      // Leaving here keeps n from going negative for a run that starts beyond the right edge.
      if (c0 >= art.width) break;
      int32_t n = (column < art.width ? column : art.width) - c0;
      LoadLePixels(out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(art.width) + c0, px,
                   static_cast<size_t>(n));
    }
  }
  return true;
}

}  // namespace

void InstallRenderGumpServices() {
  gumpsvc::Services& s = gumpsvc::Get();
  s.gumpSize = [](int id, int32_t& w, int32_t& h) {
    if (id < 0) {
      w = h = 0;
      return;
    }
    GetGumpSize(static_cast<uint32_t>(id), w, h);
  };
  s.gumpPixel = [](int id, int x, int y) -> uint16_t {
    return id < 0 ? 0 : GetGumpPixel(static_cast<uint32_t>(id), x, y);
  };
  s.drawGump = [](gumpsvc::Span span, int id, const ScreenRect& clip, int x, int y, const gumpsvc::Target& target) {
    if (id < 0) return;
    DrawTarget t;
    t.buffer = target.buffer;
    t.base = target.base;
    t.pitch = target.pitch;
    t.bounds = target.bounds;
    DrawGumpClipped(span, static_cast<uint32_t>(id), clip, x, y, t);
  };
  s.getArt = &DecodeArt;
  s.backBuffer = [] {
    BackBuffer& bb = TheBackBuffer();
    gumpsvc::BackBufferView v;
    // Without a back buffer the caller gets a default view. Otherwise the view borrows the pixels
    // and copies the size and ring offset, so it goes stale when the buffer changes.
    if (!bb.Exists()) return v;
    v.pixels = bb.pixels.data();
    v.width = bb.width;
    v.height = bb.height;
    v.ringOffset = bb.ringOffset;
    return v;
  };
  // The whole back buffer is presented, whatever the rectangle, when the frame changed something.
  s.present = [](const ScreenRect&) { PresentBackBuffer(); };
  s.invalidateScreen = &InvalidateScreen;
}
