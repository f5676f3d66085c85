/*
 * Draws two short movies from formulas and encodes them. BuildIntroMovie assembles the chunked one
 * in memory, giving each frame a sound chunk and then a video chunk of the kind IntroFrameKind
 * picks; WriteIntroMpeg passes picture and sound callbacks to the platform's MPEG writer. Pictures
 * follow from the frame number and size, sound from the sample position. The frame loop carries
 * the previous picture, the sound position and the ADPCM history forward, so its frames must be
 * built in order.
 */
#include "tools/sampledata/lib/intro_writers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/ks_report.h"
#include "media/movie_format.h"
#include "platform/mpeg_stream.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/movie_sound_encoders.h"
#include "tools/sampledata/lib/movie_writer.h"

namespace sampledata {
namespace {

// A 5 x 7 font of the title's letters, one row a byte (bit 4 the leftmost column).
const std::array<std::array<uint8_t, 7>, 6> kLetters{{
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
}};
// Indices into kLetters; OnTitle relies on there being six.
constexpr int kTitle[] = {0, 1, 2, 3, 4, 5};  // K E S T R A

// True when (x, y) lies on the title drawn with its top-left at (left, top) in cells of `cell`.
bool OnTitle(int x, int y, int left, int top, int cell) {
  // Needed because division truncates towards zero: with cell 3, a point one pixel left of the
  // title would otherwise fall in column 0.
  if (x < left || y < top) return false;
  int cx = (x - left) / cell, cy = (y - top) / cell;
  if (cy >= 7) return false;
  // A letter takes six cells, the sixth being the gap. With left 115, top 16 and cell 3, the point
  // (139, 16) gives cx 8, so letter 1 and column 2, which is set in the top row of the E.
  int letter = cx / 6, column = cx % 6;
  if (letter >= 6 || column == 5) return false;
  return (kLetters[static_cast<size_t>(kTitle[letter])][static_cast<size_t>(cy)] >> (4 - column)) & 1;
}

uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }

}  // namespace

// Frame 0 is kind 1 because it has no earlier picture to differ from; 1 to 29 are kind 2, 30 to 59
// kind 3 and the rest kind 4.
int IntroFrameKind(int n) {
  if (n < 30) return n == 0 ? 1 : 2;
  if (n < 60) return 3;
  return 4;
}

bool IntroFrameStudio(int n) { return n >= 90; }

// Pixels are palette numbers, so the order of the palette inserts and the constants in the pixel
// loop must change together.
IndexedPicture IntroPaletteFrame(int n, int width, int height) {
  IndexedPicture p;
  p.width = width;
  p.height = height;
  // 0-31 the sky from deep blue to dawn, 32-47 the hills, 48 the sun, 49 its rim, 50 the title.
  for (int i = 0; i < 32; ++i) p.palette.insert(p.palette.end(), {Byte(20 + 7 * i), Byte(30 + 4 * i), Byte(120 - i)});
  for (int i = 0; i < 16; ++i) p.palette.insert(p.palette.end(), {Byte(20 + 2 * i), Byte(90 + 6 * i), Byte(30 + i)});
  p.palette.insert(p.palette.end(), {255, 230, 120, 250, 160, 60, 250, 250, 250});
  p.pixels.assign(static_cast<size_t>(width) * height, 0);
  const int horizon = height * 2 / 3;
  const int sunX = width / 4 + 2 * n, sunY = height / 3, radius = height / 10;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t c;
      if (y < horizon) {
        // Scales the sky's rows to entries 0 to 31: with the horizon at 160, row 80 gives 16 and
        // row 159 gives 31.
        c = static_cast<uint8_t>(std::min(31, y * 32 / horizon));
        int dx = x - sunX, dy = y - sunY;
        int d2 = dx * dx + dy * dy;
        if (d2 <= radius * radius) c = 48;
        else if (d2 <= (radius + 2) * (radius + 2)) c = 49;
      } else {
        // The hills scroll left four pixels a frame: delta frames copy them by a motion vector.
        int u = x + 4 * n;
        // The mask keeps the entry within 32 to 47: at n = 0, x = 300, y = 200 and horizon 160 the
        // sum is 18 + 5 = 23, which wraps to 7 and gives 39.
        c = static_cast<uint8_t>(32 + ((u / 16 + (y - horizon) / 8) & 15));
      }
      // Tested last so that the title covers the scene.
      if (OnTitle(x, y, width / 2 - 45, 16, 3)) c = 50;
      p.pixels[static_cast<size_t>(y) * width + x] = c;
    }
  return p;
}

RgbPicture IntroRgbFrame(int n, int width, int height) {
  RgbPicture p;
  p.width = width;
  p.height = height;
  p.rgb.resize(static_cast<size_t>(width) * height * 3);
  const int band = height / 4;  // flat colour bands on top: the flat forms
  // At the default width the ball is back at x = 64 when n reaches 60, a frame for which
  // BuildIntroMovie sets intra.
  const int ballX = width / 5 + 3 * (n % 60), ballY = height / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double r, g, b;
      if (y < band) {
        // Flat per macroblock, with quadrants of their own on every other column.
        int mx = x / 16, qy = (y / 8) & 1, qx = (x / 8) & 1;
        // The four quadrants get 0, 12, 24 and 36. The pixel (24, 8) has mx 1 and shade 36, so its
        // colour is (104, 106, 135).
        double shade = (mx % 2 == 0) ? 0 : 12.0 * (qx + 2 * qy);
        r = 60 + 8 * (mx % 6) + shade;
        g = 70 + shade;
        b = 140 - 5 * (mx % 6);
      } else {
        // A soft evening gradient with rings that drift, and a ball that rolls right.
        double fy = static_cast<double>(y - band) / (height - band);
        r = 180 - 80 * fy + 18 * std::sin((x + 2.0 * n) / 23.0);
        g = 120 - 40 * fy + 14 * std::cos(y / 17.0);
        b = 90 + 60 * fy;
        double dx = x - ballX, dy = y - ballY;
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < 22) {
          // Falls from 1 at the centre to about 0.27 at the rim, which takes red from 250 down to
          // about 81.
          double light = 1 - d / 30;
          r = 230 * light + 20;
          g = 200 * light + 20;
          b = 80 * light + 30;
        }
      }
      if (OnTitle(x, y, width / 2 - 45, band + 8, 3)) r = g = b = 245;
      uint8_t* px = p.rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
      px[0] = Byte(r);
      px[1] = Byte(g);
      px[2] = Byte(b);
    }
  return p;
}

// The phase comes from the absolute position first + i, so consecutive calls join without a jump.
std::vector<int16_t> IntroSound(int64_t first, int count) {
  std::vector<int16_t> out(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(first + i) / kIntroSoundRate;
    // One swell lasts 8 seconds, as long as 120 frames at 15 a second, so the movie starts and
    // ends near silence.
    double swell = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * t / 8.0);
    double a = std::sin(2 * std::numbers::pi * 220.0 * t), b = std::sin(2 * std::numbers::pi * 330.0 * t);
    double c = std::sin(2 * std::numbers::pi * 277.2 * t);
    // The two tones together reach at most 6000 * 1.6 = 9600, well inside 16 bits.
    out[2 * static_cast<size_t>(i)] = static_cast<int16_t>(6000 * swell * (a + 0.6 * c));
    out[2 * static_cast<size_t>(i) + 1] = static_cast<int16_t>(6000 * swell * (b + 0.6 * c));
  }
  return out;
}

std::vector<uint8_t> BuildIntroMovie() {
  MovieFileBuilder file;
  MovieSoundFormat format;
  format.channels = 2;
  format.compression = kMovieBlockAdpcm;
  format.rate = kIntroSoundRate;
  file.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(format));
  const std::string note = "Kestra Online intro, drawn by the sample installation writer";
  file.Add(MovieChunkKind::Skipped, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(note.data()), note.size()));

  BlockAdpcmHistory left, right;
  int64_t soundFrames = 0;
  IndexedPicture previousIndexed;
  RgbPicture previousRgb;
  for (int n = 0; n < kIntroFrames; ++n) {
    // The sound of this frame, in whole 28-frame blocks, staying on the frame rate overall.
    int64_t due = ((static_cast<int64_t>(n + 1) * kIntroSoundRate / kIntroFramesPerSecond) + 27) / 28 * 28;
    // Rounding the running total, not each frame's share, keeps the excess from adding up: frame 0
    // needs 1470 and gets 1484 (53 blocks), frame 1 needs 2940 in all, exactly 105 blocks, and
    // gets 1456.
    std::vector<int16_t> pcm = IntroSound(soundFrames, static_cast<int>(due - soundFrames));
    // The encoder is given copies, so left and right change only below, from the decoded samples.
    BlockAdpcmHistory l0 = left, r0 = right;
    std::vector<int16_t> decoded;
    std::vector<uint8_t> sound = EncodeMovieBlockAdpcm(pcm, 2, l0, r0, &decoded);
    // The next chunk's history starts where this one's decoding ended.
    if (decoded.size() >= 4) {
      // The samples alternate left and right, so end - 2 and end - 4 are the last two left ones,
      // newest first.
      size_t end = decoded.size();
      left = {decoded[end - 2], decoded[end - 4]};
      right = {decoded[end - 1], decoded[end - 3]};
    }
    soundFrames = due;
    file.Add(MovieChunkKind::SoundData, sound);

    switch (IntroFrameKind(n)) {
      case 1:
      case 2: {
        IndexedPicture pic = IntroPaletteFrame(n);
        std::vector<uint8_t> body;
        // {4, 0} matches the four pixels a frame that the hills scroll in IntroPaletteFrame;
        // change both together. An empty result makes this frame a key frame instead, whatever
        // IntroFrameKind says.
        if (n > 0) body = EncodeMovieDeltaFrame(previousIndexed, pic, {{4, 0}});
        if (body.empty())
          file.Add(MovieChunkKind::KeyFrame, EncodeMovieKeyFrame(pic));
        else
          file.Add(MovieChunkKind::DeltaFrame, body);
        // Replaced only after encoding, since the delta needs the frame before.
        previousIndexed = std::move(pic);
        break;
      }
      case 3: {
        RgbPicture pic = IntroRgbFrame(n);
        file.Add(MovieChunkKind::IntraFrame, EncodeMovieIntraFrame(pic, 100));
        // The picture kept from frame 59 is the one frame 60 is given as its predecessor.
        previousRgb = std::move(pic);
        break;
      }
      default: {
        RgbPicture pic = IntroRgbFrame(n);
        TransformEncodeOptions o;
        o.quality = 100;
        o.studio = IntroFrameStudio(n);
        // Set on the first frame of kind 4 and on the frame where IntroFrameStudio turns true.
        o.intra = n == 60 || n == 90;
        // The amounts match IntroRgbFrame, where the ball moves 3 pixels right and the rings 2
        // left a frame.
        o.motions = {{3, 0}, {-2, 0}};
        file.Add(MovieChunkKind::PredictedFrame, EncodeMoviePredictedFrame(pic, &previousRgb, o));
        previousRgb = std::move(pic);
        break;
      }
    }
  }
  // Carries no payload and has to be the last chunk added.
  file.Add(MovieChunkKind::EndOfStream, {});
  return file.Bytes();
}

// The caller provides rgb with room for width * height * 3 bytes.
void IntroMpegPicture(int n, int width, int height, uint8_t* rgb) {
  // At width 640 the last of 75 frames has the bar at 592, so it does not wrap within the movie.
  const int barX = (n * 8) % width;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      double fy = static_cast<double>(y) / height;
      double r = 30 + 150 * fy, g = 40 + 60 * fy, b = 150 - 90 * fy;
      if (x >= barX && x < barX + 24) r = g = b = 220;
      // Comes after the bar so that the title stays in front.
      if (OnTitle(x, y, width / 2 - 174, height / 3, 12)) {
        r = 250;
        g = 210;
        b = 90;
      }
      uint8_t* px = rgb + (static_cast<size_t>(y) * width + x) * 3;
      px[0] = Byte(r);
      px[1] = Byte(g);
      px[2] = Byte(b);
    }
}

bool WriteIntroMpeg(const std::string& path, std::string* error) {
  platform::MpegWriteSpec spec;
  spec.width = 640;
  spec.height = 480;
  spec.framesPerSecond = 25;
  // 75 frames at 25 a second make the 3.0 seconds used in the fade below. The callbacks also
  // repeat the size and sample rate as literals, so these must change together.
  spec.frames = 75;
  spec.sampleRate = 44100;
  spec.picture = [](int n, uint8_t* rgb) { IntroMpegPicture(n, 640, 480, rgb); };
  spec.sound = [](int64_t first, int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
      double t = static_cast<double>(first + i) / 44100.0;
      // Fades in and out over a quarter of a second: t = 0.1 gives 0.4. Past 3 seconds the value
      // turns negative, and the max below makes that silence.
      double fade = std::min(1.0, std::min(t, 3.0 - t) * 4);
      int16_t v = static_cast<int16_t>(7000 * std::max(0.0, fade) * std::sin(2 * std::numbers::pi * 440.0 * t));
      out[2 * i] = v;
      out[2 * i + 1] = v;
    }
  };
  return platform::WriteMpegFile(path, spec, error);
}

void RegisterIntroWriters() {
  RegisterWriter("music/intro.wve", [](const std::string& folder) { return WriteFile(folder, "music/intro.wve", BuildIntroMovie()); });
  RegisterWriter("music/intro.mpg", [](const std::string& folder) {
    if (!platform::MpegAvailable()) {
      std::printf("sampledata: MPEG support left out of this build; no music/intro.mpg\n");
      // Counts as success, so a build without MPEG support can still complete the installation.
      return true;
    }
    std::string error;
    if (WriteIntroMpeg(folder + "/music/intro.mpg", &error)) return true;
    std::fprintf(stderr, "sampledata: music/intro.mpg: %s\n", error.c_str());
    return false;
  });
}

}  // namespace sampledata
