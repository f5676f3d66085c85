// The intro movies:
//  - the whole chunked movie, 320 x 240 doubled to 640 x 480 on every other line, decoded and put
//    on a screen surface unpaced, one movie per video kind: times real time, and the allocations
//    per frame after the first frame (0 expected);
//  - block-ADPCM and IMA sound decoding: times real time;
//  - the inverse DCT against the double-precision one, side by side;
//  - one doubled frame put on the back buffer and presented (headless backend) against memcpy of
//    640 x 480 16-bit pixels, side by side;
//  - an 800 x 600 MPEG at 25 frames a second decoded and converted to 16-bit frames by the
//    platform layer's stream, against FFmpeg alone doing the same (a plain libavcodec decode and
//    libswscale conversion loop), side by side; and, for scale, against decoding alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "media/movie_idct.h"
#include "media/movie_output.h"
#include "media/movie_player.h"
#include "media/movie_sound_codecs.h"
#include "platform/backend.h"
#include "platform/mpeg_stream.h"
#include "render/back_buffer.h"
#include "tools/sampledata/lib/intro_writers.h"
#include "tools/sampledata/lib/movie_sound_encoders.h"
#include "tools/sampledata/lib/movie_video_encoders.h"
#include "tools/sampledata/lib/movie_writer.h"

// Every allocation is counted. (GCC takes the malloc inside operator new for a mismatch.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
namespace {
// Relaxed order is enough, as only the running total is read and it orders no other memory. Frees
// are not subtracted, so the difference of two readings is the number of allocations made between
// them, on whatever thread.
std::atomic<int64_t> g_allocations{0};
}

// A request for no bytes asks malloc for one, since malloc(0) may return null and that would be
// taken for exhausted memory. The library's default array form calls this one, so arrays are
// counted too.
void* operator new(size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Both forms must end in free, because the matching new takes its memory from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A movie of 60 frames of one kind (kind 2: a key frame, then delta frames), without sound.
std::vector<uint8_t> MovieOfKind(int kind) {
  MovieFileBuilder b;
  IndexedPicture prev;
  RgbPicture prevRgb;
  for (int n = 0; n < 60; ++n) {
    // Kinds 1 and 2 encode palette pictures, kinds 3 and 4 RGB pictures, each branch keeping its
    // own previous picture.
    if (kind <= 2) {
      IndexedPicture pic = sampledata::IntroPaletteFrame(n);
      // The first frame is a key frame for kind 2 as well, because prev is still empty and a delta
      // needs a picture to start from.
      if (kind == 1 || n == 0)
        b.Add(MovieChunkKind::KeyFrame, EncodeMovieKeyFrame(pic));
      else
        b.Add(MovieChunkKind::DeltaFrame, EncodeMovieDeltaFrame(prev, pic, {{4, 0}}));
      // The move must come after the encoding, which still reads both pic and prev.
      prev = std::move(pic);
    } else {
      RgbPicture pic = sampledata::IntroRgbFrame(30 + n);
      if (kind == 3) {
        b.Add(MovieChunkKind::IntraFrame, EncodeMovieIntraFrame(pic, 100));
      } else {
        TransformEncodeOptions o;
        // Frame 0 is coded without a reference and gets a null pointer; frames 1 to 59 refer to
        // the source picture before them.
        o.intra = n == 0;
        o.motions = {{3, 0}};
        b.Add(MovieChunkKind::PredictedFrame, EncodeMoviePredictedFrame(pic, n ? &prevRgb : nullptr, o));
      }
      prevRgb = std::move(pic);
    }
  }
  return b.Bytes();
}

void BM_WholeMovieDecode(benchmark::State& state) {
  platform::SelectBackend(platform::BackendKind::Headless);
  const int kind = static_cast<int>(state.range(0));
  const std::vector<uint8_t> movie = MovieOfKind(kind);
  std::vector<uint16_t> screen(640 * 480);
  int64_t framesTotal = 0, allocationsAfterFirst = 0, framesAfterFirst = 0;
  double seconds = 0;
  for (auto _ : state) {
    MovieParams m;
    m.flags = kMovieDoubleWidth | kMovieEveryOtherLine;
    m.screen = {screen.data(), 640, 480, 640};
    // The value -1 means that no frame has been shown yet in this playing.
    int64_t atFirst = -1, atLast = 0;
    int shown = 0;
    // The callback reads the allocation counter at each showing. The first reading becomes the
    // base, so what the player sets up before and during the first frame is left out. It captures
    // this iteration's locals by reference, so it must not be called after the iteration ends.
    m.showScreen = [&] {
      int64_t now = g_allocations.load();
      if (atFirst < 0) atFirst = now;
      atLast = now;
      ++shown;
    };
    auto t0 = std::chrono::steady_clock::now();
    MoviePlayFrom(MovieMemorySource(movie), m);
    seconds += Seconds(std::chrono::steady_clock::now() - t0);
    framesTotal += m.framesDecoded;
    allocationsAfterFirst += atLast - atFirst;
    // The two readings span one frame fewer than were shown: 60 showings give 59 frames to divide
    // by.
    framesAfterFirst += shown - 1;
  }
  // The movie is reckoned at 15 frames a second, so 60 decoded frames stand for 4 seconds.
  const double movieSeconds = static_cast<double>(framesTotal) / 15.0;
  state.counters["x_realtime"] = movieSeconds / seconds;
  state.counters["ms_per_frame"] = seconds * 1000 / static_cast<double>(framesTotal);
  state.counters["allocs_per_frame"] = static_cast<double>(allocationsAfterFirst) / static_cast<double>(framesAfterFirst);
}
BENCHMARK(BM_WholeMovieDecode)->ArgName("kind")->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

void BM_SoundDecode(benchmark::State& state) {
  const int compression = static_cast<int>(state.range(0));
  // Ten seconds of stereo at 22050 Hz, in chunks of one frame (1470 sample frames).
  std::vector<std::vector<uint8_t>> chunks;
  // One pair of channel states serves all the chunks, so it is declared outside the loop and not
  // made anew for each chunk.
  ImaChannel l, r;
  for (int c = 0; c < 150; ++c) {
    std::vector<int16_t> pcm = sampledata::IntroSound(static_cast<int64_t>(c) * 1484, 1484);
    chunks.push_back(compression == kMovieBlockAdpcm ? EncodeMovieBlockAdpcm(pcm, 2, {}, {}, nullptr)
                                                     : EncodeMovieIma(pcm, l, r, nullptr));
  }
  MovieSoundFormat f;
  f.channels = 2;
  f.compression = compression;
  std::vector<int16_t> out(16384);
  double seconds = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    // Each iteration decodes the stream from its beginning, so it needs a fresh decoder state,
    // which then goes from chunk to chunk.
    MovieSoundState st;
    auto t0 = std::chrono::steady_clock::now();
    // The buffer size is passed in bytes, two per sample. The result is divided by 4, the bytes of
    // one stereo 16-bit sample frame: 5936 bytes make 1484 frames. Every chunk overwrites the same
    // buffer.
    for (const auto& c : chunks) frames += DecodeMovieSound(f, c, out.data(), out.size() * 2, st) / 4;
    benchmark::DoNotOptimize(out.data());
    seconds += Seconds(std::chrono::steady_clock::now() - t0);
  }
  state.counters["x_realtime"] = static_cast<double>(frames) / 22050.0 / seconds;
}
BENCHMARK(BM_SoundDecode)->ArgName("compression")->Arg(kMovieBlockAdpcm)->Arg(kMovieImaAdpcm)->Unit(benchmark::kMicrosecond);

void BM_InverseDctVsDouble(benchmark::State& state) {
  // The fixed seed gives the same blocks on every run, so results can be compared.
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> level(-30, 30);
  constexpr int kBlocks = 1024;
  std::vector<double> coeffs(64 * kBlocks), ref(64);
  std::vector<float> scaled(64 * kBlocks);
  for (int b = 0; b < kBlocks; ++b)
    for (int i = 0; i < 64; ++i) {
      // The first 12 coefficients are always drawn and the others one time in four, which leaves
      // most of the block zero. The values are multiples of 8 from -240 to 240.
      double c = (i < 12 || rng() % 4 == 0) ? level(rng) * 8.0 : 0;
      // The reference takes the plain row order, the fast transform the transposed one with its
      // scale factors multiplied in beforehand. For i = 10, row 1 and column 2, the value goes to
      // place 10 here and to place 2 * 8 + 1 = 17 in scaled.
      coeffs[static_cast<size_t>(b * 64 + i)] = c;
      // Stored transposed, as the codecs give them to the inverse transform.
      scaled[static_cast<size_t>(b * 64 + (i % 8) * 8 + i / 8)] =
          static_cast<float>(c * MovieAanScale(i / 8) * MovieAanScale(i % 8) / 8);
    }
  int32_t out[64];
  double fast = 0, slow = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int b = 0; b < kBlocks; ++b) {
      MovieInverseDctOfTransposed(scaled.data() + 64 * b, out);
      // The output is overwritten by the next block, so it is marked as used after each one;
      // otherwise the compiler could drop work.
      benchmark::DoNotOptimize(out);
    }
    auto t1 = std::chrono::steady_clock::now();
    for (int b = 0; b < kBlocks; ++b) {
      MovieInverseDctReference(coeffs.data() + 64 * b, ref.data());
      benchmark::DoNotOptimize(ref.data());
    }
    auto t2 = std::chrono::steady_clock::now();
    fast += Seconds(t1 - t0);
    slow += Seconds(t2 - t1);
  }
  state.counters["fast_ns_per_block"] = fast / static_cast<double>(state.iterations()) / kBlocks * 1e9;
  state.counters["double_ns_per_block"] = slow / static_cast<double>(state.iterations()) / kBlocks * 1e9;
  state.counters["double_over_fast"] = slow / fast;
}
BENCHMARK(BM_InverseDctVsDouble)->Unit(benchmark::kMicrosecond);

void BM_DoubledFramePresentVsMemcpy(benchmark::State& state) {
  platform::SelectBackend(platform::BackendKind::Headless);
  // The buffer must exist before its pixel pointer goes into m.screen, and that pointer must not
  // be used after DeleteBackBuffer at the end.
  CreateBackBuffer(640, 480);
  BackBuffer& bb = TheBackBuffer();
  MovieParams m;
  m.flags = kMovieDoubleWidth | kMovieEveryOtherLine;
  m.screen = {bb.pixels.data(), 640, 480, 640};
  m.showScreen = [] { PresentBackBufferNow(); };
  m.frameWidth = 320;
  m.frameHeight = 240;
  MoviePlayer p;
  p.params = &m;
  p.surfaceA.width = 640;
  // The surface is filled by hand at twice the movie's width but its plain height, so no decoding
  // enters the timing.
  p.surfaceA.height = 240;
  p.surfaceA.pixels.resize(640 * 240);
  for (size_t i = 0; i < p.surfaceA.pixels.size(); ++i) p.surfaceA.pixels[i] = static_cast<uint16_t>(i * 13);
  std::vector<uint16_t> a(640 * 480, 7), b(640 * 480);
  // A volatile pointer must be loaded at each call, so the compiler can't replace the copy with
  // inline code.
  void* (*volatile libraryMemcpy)(void*, const void*, size_t) = &std::memcpy;
  double present = 0, copy = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    MoviePresentFrame(p);
    auto t1 = std::chrono::steady_clock::now();
    libraryMemcpy(b.data(), a.data(), a.size() * 2);
    benchmark::ClobberMemory();
    auto t2 = std::chrono::steady_clock::now();
    present += Seconds(t1 - t0);
    copy += Seconds(t2 - t1);
  }
  state.counters["present_us"] = present / static_cast<double>(state.iterations()) * 1e6;
  state.counters["memcpy_us"] = copy / static_cast<double>(state.iterations()) * 1e6;
  state.counters["present_over_memcpy"] = present / copy;
  DeleteBackBuffer();
}
BENCHMARK(BM_DoubledFramePresentVsMemcpy)->Unit(benchmark::kMicrosecond);

// The file is written once, at the first call, and later calls return the same path. A failed
// write is only reported, and the path is returned all the same.
const std::string& Mpeg800x600() {
  static const std::string path = [] {
    std::string p = "/tmp/kestra-bench-800x600.mpg";
    platform::MpegWriteSpec spec;
    spec.width = 800;
    spec.height = 600;
    spec.frames = 100;
    spec.videoBitRate = 3000000;
    spec.picture = [](int n, uint8_t* rgb) { sampledata::IntroMpegPicture(n, 800, 600, rgb); };
    std::string error;
    if (!platform::WriteMpegFile(p, spec, &error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
    return p;
  }();
  return path;
}

void BM_Mpeg800x600VsFfmpegAlone(benchmark::State& state) {
  // This test comes before the file is asked for, so a build without MPEG support doesn't try to
  // write it.
  if (!platform::MpegAvailable()) {
    state.SkipWithError("built without MPEG support");
    return;
  }
  const std::string& path = Mpeg800x600();
  double ours = 0, alone = 0, decodeOnly = 0;
  int64_t frames = 0;
  int turn = 0;
  for (auto _ : state) {
    // The three take turns going first, so none gains from another's cache state.
    turn = (turn + 1) % 3;
    for (int pass = 0; pass < 3; ++pass) {
      // With turn 1 the order is 1, 2, 0; with turn 2 it is 2, 0, 1; with turn 0 it is 0, 1, 2.
      // Each of the three runs once per iteration.
      int which = (pass + turn) % 3;
      auto t0 = std::chrono::steady_clock::now();
      if (which == 0) {
        auto s = platform::MpegStream::Open(path, false, nullptr);
        const uint16_t* pixels = nullptr;
        int pitch = 0;
        // A stream that failed to open is null and adds no frames. Opening, and destroying s at
        // the end of the block, fall inside the measured time.
        while (s && s->NextFrameNow(&pixels, &pitch) == platform::MpegStream::Next::Frame) {
          benchmark::DoNotOptimize(pixels);
          ++frames;
        }
      } else {
        // The flag asks for the conversion as well: true for the FFmpeg yardstick, false for
        // decoding alone.
        benchmark::DoNotOptimize(platform::MpegDecodeOnly(path, which == 1));
      }
      double t = Seconds(std::chrono::steady_clock::now() - t0);
      (which == 0 ? ours : which == 1 ? alone : decodeOnly) += t;
    }
  }
  // Only the platform stream's pass counts frames, so they are divided by its time alone. At 25
  // frames a second, 100 frames stand for 4 seconds.
  state.counters["x_realtime"] = static_cast<double>(frames) / 25.0 / ours;
  state.counters["ms_per_frame"] = ours * 1000 / static_cast<double>(frames);
  state.counters["over_ffmpeg_alone"] = ours / alone;
  state.counters["over_decoding_alone"] = ours / decodeOnly;
}
BENCHMARK(BM_Mpeg800x600VsFfmpegAlone)->Unit(benchmark::kMillisecond);

}  // namespace
