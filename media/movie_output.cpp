/*
 * Turns queued chunk bodies into pictures and copies them to the screen. MovieSetupOutput comes
 * first, because decoding is refused until it has built the colour tables. Each decoded frame goes
 * into surface A, the play loop presents it, and the swap then makes it surface B, the previous
 * picture that predicted frames are given. The surfaces are created at the size of the first frame
 * that asks for them and keep it until the decoder is freed.
 */
#include "media/movie_output.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/ks_report.h"
#include "media/movie_player.h"
#include "media/movie_transform_codec.h"

namespace {

bool Wide(const MoviePlayer& p) { return (p.params->flags & kMovieDoubleWidth) != 0; }

// Makes the surfaces on the first frame; later frames must fit them.
bool SurfacesFor(MoviePlayer& p, int width, int height, std::string* error) {
  int w = width * (Wide(p) ? 2 : 1);
  if (p.surfaceA.pixels.empty()) {
    for (MovieSurface* s : {&p.surfaceA, &p.surfaceB}) {
      s->width = w;
      s->height = height;
      s->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(height), 0);
    }
    return true;
  }
  // A smaller frame is accepted and uses the top left part, with the surface width still as its
  // line stride.
  if (w > p.surfaceA.width || height > p.surfaceA.height) {
    *error = "frame larger than the movie's frame surfaces";
    return false;
  }
  return true;
}

const int32_t* DequantFor(MoviePlayer& p, int kind, int quality) {
  // One table is kept, for the last kind and quality used. The returned pointer stays the same,
  // but its contents change when a frame with another kind or quality comes.
  if (p.dequantKind != kind || p.dequantQuality != quality) {
    if (kind == 3)
      MovieBuildIntraDequant(quality, p.dequant);
    else
      MovieBuildPredictedDequant(quality, p.dequant);
    p.dequantKind = kind;
    p.dequantQuality = quality;
  }
  return p.dequant;
}

bool Decode(MoviePlayer& p, const MovieFrameSlot& slot, std::string* error) {
  // The span points into the chunk ring. It stays valid while the slot counts as queued, since the
  // reader places new bodies around queued ones.
  std::span<const uint8_t> body(p.chunkRing.get() + slot.offset, slot.length);
  MovieParams& m = *p.params;
  const bool wide = Wide(p);
  switch (slot.kind) {
    case 1:
    case 2: {
      if (slot.kind == 1) {
        // The palette step comes first because the surfaces are sized from the width and height in
        // p.vq. The pixel lookup is rebuilt on key frames and reused by the delta frames after
        // them.
        if (!MovieSetPalette(p.vq, body, m.brightness, error)) return false;
        if (!SurfacesFor(p, p.vq.width, p.vq.height, error)) {
          p.vq.haveKeyFrame = false;
          return false;
        }
        if (!MovieDecodeKeyFrame(p.vq, body, error)) return false;
        MovieBuildPixelLookup(p.vq, m.format, wide);
      } else if (!MovieDecodeDeltaFrame(p.vq, body, error)) {
        return false;
      }
      m.frameWidth = p.vq.width;
      m.frameHeight = p.vq.height;
      MovieOutputVqFrame(p.vq, p.surfaceA.pixels.data(), p.surfaceA.width, wide);
      return true;
    }
    case 3:
    case 4: {
      MovieTransformHeader h;
      if (!ParseMovieTransformHeader(body, slot.kind, &h, error)) return false;
      if (!SurfacesFor(p, h.width, h.height, error)) return false;
      const int32_t* dq = DequantFor(p, slot.kind, h.quality);
      MovieFrameTarget t{p.surfaceA.pixels.data(), p.surfaceB.pixels.data(), p.surfaceA.width, wide};
      std::span<const uint8_t> data = body.subspan(kMovieTransformHeaderBytes);
      bool ok = slot.kind == 3 ? MovieDecodeIntraFrame(p.colours, dq, data, h.width, h.height, t, error)
                               : MovieDecodePredictedFrame(p.colours, dq, data, h, t, error);
      // The play loop swaps the surfaces after a failed frame too. With A equal to B, the swap
      // still leaves the last good picture in B for the next predicted frame.
      if (!ok) {
        // Whatever the broken frame wrote goes: surface A shows the last good picture again.
        p.surfaceA.pixels = p.surfaceB.pixels;
        return false;
      }
      // The size is kept undoubled; MoviePlacementOf applies the doubling.
      m.frameWidth = h.width;
      m.frameHeight = h.height;
      return true;
    }
    default: *error = "unknown frame kind"; return false;
  }
}

}  // namespace

void MovieSetupOutput(MoviePlayer& p) {
  MovieParams& m = *p.params;
  // outputReady stays false for a movie without pictures, so MovieDecodeFrame refuses frames and
  // MovieFreeDecoder has nothing to do.
  if (m.soundOnly) return;
  p.surfaceA = {};
  p.surfaceB = {};
  m.brightness = 100;
  MovieBuildColourTables(p.colours, m.format, m.brightness);
  p.outputReady = true;
}

bool MovieDecodeFrame(MoviePlayer& p, int slotIndex) {
  const MovieFrameSlot& slot = p.frameSlots[static_cast<size_t>(slotIndex)];
  std::string error;
  if (!p.outputReady) return false;
  if (Decode(p, slot, &error)) {
    ++p.params->framesDecoded;
    return true;
  }
  ++p.params->badFrames;
  KSReport::error("MovieDecodeFrame: frame %d (kind %d, %u bytes): %s; the frame is not shown.\n", slot.number,
                  slot.kind, slot.length, error.c_str());
  return false;
}

MoviePlacement MoviePlacementOf(const MoviePlayer& p) {
  const MovieParams& m = *p.params;
  // A 320 x 200 frame doubled both ways and centred on 640 x 480 becomes 640 x 400 at (0, 40). The
  // corner goes negative for a picture larger than the screen: 800 wide gives x = -80.
  MoviePlacement d;
  d.width = m.frameWidth * ((m.flags & kMovieDoubleWidth) ? 2 : 1);
  d.height = m.frameHeight * ((m.flags & kMovieEveryOtherLine) ? 2 : 1);
  d.x = (m.flags & kMovieCentreX) ? (m.screen.width - d.width) / 2 : 0;
  d.y = (m.flags & kMovieCentreY) ? (m.screen.height - d.height) / 2 : 0;
  if (m.flags & kMovieAddScreenX) d.x += m.screenX;
  if (m.flags & kMovieAddScreenY) d.y += m.screenY;
  return d;
}

void MoviePresentFrame(MoviePlayer& p) {
  MovieParams& m = *p.params;
  const MovieScreen& s = m.screen;
  if (!s.pixels || p.surfaceA.pixels.empty()) return;
  MoviePlacement d = MoviePlacementOf(p);
  const bool everyOther = (m.flags & kMovieEveryOtherLine) != 0;
  // The source is the frame's part of surface A; the copy is clipped to the screen on both axes.
  const int srcWidth = std::min(d.width, p.surfaceA.width);
  // With x = -80 and 800 pixels on a 640 screen, the copy covers columns 0 to 639 and starts 80
  // pixels into the source line.
  const int left = std::max(0, d.x), right = std::min(s.width, d.x + srcWidth);
  if (right > left) {
    for (int i = 0; i < d.height; i += everyOther ? 2 : 1) {
      int srcLine = everyOther ? i / 2 : i;
      int destLine = d.y + i;
      if (srcLine >= p.surfaceA.height || destLine < 0) continue;
      if (destLine >= s.height) break;
      const uint16_t* src = p.surfaceA.pixels.data() + static_cast<size_t>(srcLine) * p.surfaceA.width + (left - d.x);
      std::memcpy(s.pixels + static_cast<size_t>(destLine) * s.pitch + left, src,
                  static_cast<size_t>(right - left) * sizeof(uint16_t));
    }
  }
  if (m.showScreen) m.showScreen();
}

// Exchanges the pixel buffers without copying them. This relies on both surfaces having been made
// with the same width and height.
void MovieSwapFrameBuffers(MoviePlayer& p) { p.surfaceA.pixels.swap(p.surfaceB.pixels); }

void MovieFreeDecoder(MoviePlayer& p) {
  if (!p.outputReady) return;
  p.surfaceA = {};
  p.surfaceB = {};
  p.vq = {};
  p.outputReady = false;
}
