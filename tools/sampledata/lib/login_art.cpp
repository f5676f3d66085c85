#include "tools/sampledata/lib/login_art.h"

#include <cstdlib>
#include <vector>

#include "tools/sampledata/lib/art_writers.h"

namespace sampledata {
namespace {

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31)); }

void Put(IndexedFile& gumps, int32_t id, int w, int h, const std::vector<uint16_t>& pixels) {
  gumps.Set(id, EncodeGumpArt(w, h, pixels), static_cast<int32_t>(GumpExtra(w, h)));
}

// Dusk over a sea: a sky fading to the horizon, dark water with lighter bands, a pale moon.
void Backdrop(IndexedFile& gumps) {
  const int w = 640, h = 480;
  std::vector<uint16_t> p(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t c;
      if (y < 260) {
        const int t = y * 16 / 260;
        c = Rgb(4 + t, 3 + t / 2, 10 - t / 3);
      } else {
        const bool band = ((y + (x / 40)) % 23) < 2;
        c = band ? Rgb(4, 7, 12) : Rgb(1, 3, 7);
      }
      const int dx = x - 470, dy = y - 120;
      if (dx * dx + dy * dy < 30 * 30) c = Rgb(28, 27, 22);
      p[static_cast<std::size_t>(y * w + x)] = c;
    }
  Put(gumps, 5500, w, h, p);
}

// A round button with an arrow pointing right; hover and pressed are lighter and darker.
void ArrowButton(IndexedFile& gumps, int32_t id, int shade) {
  const int w = 26, h = 26;
  std::vector<uint16_t> p(static_cast<std::size_t>(w * h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
      if (dx * dx + dy * dy >= w * w) continue;
      const bool arrow = x >= 8 && x <= 18 && std::abs(y - 13) <= (18 - x) / 2 + (x < 12 ? 2 : 0);
      p[static_cast<std::size_t>(y * w + x)] = arrow ? Rgb(30, 28, 18) : Rgb(10 + shade, 6 + shade, 2);
    }
  Put(gumps, id, w, h, p);
}

// A small square with a cross.
void QuitButton(IndexedFile& gumps, int32_t id, int shade) {
  const int w = 20, h = 20;
  std::vector<uint16_t> p(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool cross = (std::abs(x - y) <= 1 || std::abs(x + y - (w - 1)) <= 1) && x > 3 && x < w - 4;
      const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      p[static_cast<std::size_t>(y * w + x)] = cross ? Rgb(30, 24, 20) : edge ? Rgb(20, 16, 8) : Rgb(8 + shade, 3, 3);
    }
  Put(gumps, id, w, h, p);
}

// The nine pieces of the text fields' frame: 4-pixel corners and edges, a dark centre.
void FieldFrame(IndexedFile& gumps) {
  const uint16_t edge = Rgb(18, 15, 8), face = Rgb(3, 3, 4);
  const int sizes[9][2] = {{4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}, {4, 4}};
  for (int piece = 0; piece < 9; ++piece) {
    const int w = sizes[piece][0], h = sizes[piece][1];
    std::vector<uint16_t> p(static_cast<std::size_t>(w * h), piece == 4 ? face : edge);
    Put(gumps, 3000 + piece, w, h, p);
  }
}

}  // namespace

void AddLoginScreenArt(IndexedFile& gumps) {
  Backdrop(gumps);
  ArrowButton(gumps, 5540, 0);
  ArrowButton(gumps, 5541, 6);
  ArrowButton(gumps, 5542, -3);
  QuitButton(gumps, 5513, 0);
  QuitButton(gumps, 5514, 8);
  QuitButton(gumps, 5515, -4);
  FieldFrame(gumps);
}

}  // namespace sampledata
