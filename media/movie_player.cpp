/*
 * Plays a chunked movie from a byte source. Chunks are read into two rings, compressed pictures in
 * one and decoded sound in the other, each described by a circle of 24 slots. MoviePlayFrom opens
 * and pre-reads the stream, sets up sound and output, runs the loop and tears everything down. The
 * loop alternates reading ahead with showing one picture, and takes its pace from the sound clock.
 * A chunk that finds no room keeps its header pending, and the next read resumes with it. The
 * sound counters are atomic because a sound thread runs beside the loop, so that thread must be
 * stopped before the rings are freed.
 */
#include "media/movie_player.h"

#include <algorithm>
#include <cstring>

#include "core/ks_report.h"
#include "core/language_section.h"
#include "core/le_bytes.h"
#include "media/movie_output.h"
#include "media/movie_sound_feed.h"
#include "platform/clock.h"

namespace {

constexpr int kSubtitleTop = 200;
// The strip saved under a subtitle. Text drawn below row 223 would not be restored and would stay
// in the picture that later frames copy from.
constexpr int kSubtitleRows = 24;

// These settings are shared by all movies and outlast each of them. The section is not owned, so
// it must live as long as subtitles may be drawn from it.
struct SubtitleSettings {
  MovieTextDraw draw;
  MovieTextExtent extent;
  const LanguageSection* section = nullptr;
};
SubtitleSettings& Subtitles() {
  static SubtitleSettings s;
  return s;
}

// Stops the reading for good: one error line; what is queued still plays.
int StopReading(MoviePlayer& p, const char* why, const MovieChunkHeader& h) {
  KSReport::error("MovieReadChunk: %s chunk of %u bytes: %s; the movie reads no further.\n",
                  MovieChunkKindName(h.kind), h.size, why);
  // MovieReadChunk tests this flag before touching the source, because after a bad size or a
  // failed read the position of the next header is unknown. The play loop ends once the queues
  // have drained.
  p.readerStopped = true;
  p.pendingHeader.reset();
  return kMovieReadEnd;
}

// Reads exactly n bytes of the body; false when the file ends or fails first.
bool ReadBody(MoviePlayer& p, uint8_t* dest, size_t n) {
  size_t got = 0;
  // One read may deliver fewer bytes than asked for. An empty body succeeds without reading.
  while (got < n) {
    int64_t r = p.source->Read(dest + got, n - got);
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

// Where a body of n bytes can go in a ring whose live bytes run from `tail` (the oldest queued
// body) up to `write`: at the write position, or at the ring's start when it does not fit before
// the end. Empty when it would cover queued bytes.
std::optional<size_t> RingPlace(size_t write, size_t tail, bool anyQueued, size_t n, size_t ringSize) {
  // With nothing queued the whole ring is free, and a body that does not fit at the write position
  // starts over at 0. The callers have already refused bodies that are not smaller than the ring.
  if (!anyQueued) return write + n < ringSize ? write : 0;
  if (write >= tail) {
    // A body is kept in one piece, since the decoders take a contiguous span. With the tail at
    // 100000, the write position at 690000 and n = 20000, the end of the ring is too close, and
    // the body goes to 0.
    if (write + n < ringSize) return write;
    if (n <= tail) return 0;
    return std::nullopt;
  }
  if (write + n <= tail) return write;
  return std::nullopt;
}

int QueueVideoChunk(MoviePlayer& p, const MovieChunkHeader& h) {
  const size_t n = h.BodySize();
  // Refused at once: such a body would never find a place, and the reader would wait for room
  // forever.
  if (n > kMovieChunkRingBytes - 1) return StopReading(p, "the body is larger than the chunk ring", h);
  if (p.framesQueued >= kMovieSlots) return kMovieReadWait;
  // The oldest queued body marks where the live bytes start. The value is ignored when nothing is
  // queued.
  size_t tail = p.frameSlots[static_cast<size_t>(p.frameSlotsRead % kMovieSlots)].offset;
  std::optional<size_t> at = RingPlace(p.chunkWrite, tail, p.framesQueued > 0, n, kMovieChunkRingBytes);
  if (!at) return kMovieReadWait;
  // From here on the body is consumed. The waiting returns above leave the header pending, so the
  // next call tries the same chunk again.
  p.pendingHeader.reset();
  if (!ReadBody(p, p.chunkRing.get() + *at, n)) return StopReading(p, "the body runs past the end of the file", h);
  MovieFrameSlot& slot = p.frameSlots[static_cast<size_t>(p.frameSlotsWritten % kMovieSlots)];
  slot.offset = *at;
  slot.length = static_cast<uint32_t>(n);
  slot.number = p.frameCounter;
  slot.kind = MovieVideoKind(h.kind);
  slot.full = true;
  p.chunkWrite = *at + n;
  ++p.frameSlotsWritten;
  ++p.framesQueued;
  ++p.frameCounter;
  // DecodeSoundChunk uses this count to notice two sound chunks in a row.
  p.soundsSinceVideo = 0;
  return kMovieReadVideo;
}

int DecodeSoundChunk(MoviePlayer& p, const MovieChunkHeader& h) {
  const size_t n = h.BodySize();
  if (n > kMovieSoundWorkBytes) return StopReading(p, "the body is larger than the 32 KB sound buffer", h);
  if (p.soundsQueued.load() >= kMovieSlots) return kMovieReadWait;
  // The size of the decoded sound depends on the body: read it first, then find room. The body is
  // kept in the work buffer while the reader waits.
  if (!p.soundBodyWaiting) {
    p.work.resize(n);
    if (!ReadBody(p, p.work.data(), n)) return StopReading(p, "the body runs past the end of the file", h);
  }
  p.soundBodyWaiting = false;
  int64_t out = MovieSoundOutputBytes(p.soundFormat, p.work);
  // A negative size with one of these compressions means a body that is too short; with another
  // value it means a compression that is not decoded here.
  if (out < 0 && (p.soundFormat.compression == kMoviePcm || p.soundFormat.compression == kMovieBlockAdpcm))
    return StopReading(p, "the body is too short for its sound data", h);
  if (out < 0) out = 0;  // an unknown compression queues an empty slot
  if (static_cast<size_t>(out) > kMovieSoundRingBytes - 1)
    return StopReading(p, "the decoded sound is larger than the sound ring", h);
  int32_t read = p.soundSlotsRead.load();
  size_t tail = p.soundSlots[static_cast<size_t>(read % kMovieSlots)].offset;
  std::optional<size_t> at =
      RingPlace(p.soundWrite, tail, p.soundsQueued.load() > 0, static_cast<size_t>(out), kMovieSoundRingBytes);
  if (!at) {
    // Without this mark the next call would read the body again, and would take the bytes of the
    // following chunk for it.
    p.soundBodyWaiting = true;  // the body stays in the work buffer
    return kMovieReadWait;
  }
  p.pendingHeader.reset();
  int64_t written = 0;
  if (out > 0) {
    // The decoder state lives in the player, so it is handed on from one sound chunk to the next.
    written = DecodeMovieSound(p.soundFormat, p.work, reinterpret_cast<int16_t*>(p.soundRing.get() + *at),
                               static_cast<size_t>(out), p.soundState);
    if (written < 0) return StopReading(p, "the sound data does not fit its body", h);
  }
  // Two sound chunks in a row, once playing: the pictures have ended (or never came), and from now
  // on each sound chunk stands for a frame. (Which chunk a read-ahead ended with says nothing: the
  // read-ahead pairs its chunks from wherever the previous read stopped.)
  if (!p.preReading && p.soundsSinceVideo >= 1) p.params->soundOnly = true;
  if (p.params->soundOnly) ++p.frameCounter;
  MovieSoundSlot& slot = p.soundSlots[static_cast<size_t>(p.soundSlotsWritten.load() % kMovieSlots)];
  slot.offset = *at;
  // The decoder may produce less than the room computed for it, so the slot and the write position
  // follow the bytes written.
  slot.length = static_cast<uint32_t>(written);
  slot.stamp = p.frameCounter;
  slot.sequence = p.soundCounter;
  slot.full = true;
  p.soundWrite = *at + static_cast<size_t>(written);
  ++p.soundsSinceVideo;
  // The counters rise after the slot is complete, because the sound thread runs at the same time
  // and must not find a half-filled slot.
  p.soundSlotsWritten.fetch_add(1);
  p.soundsQueued.fetch_add(1);
  ++p.soundCounter;
  return kMovieReadSound;
}

bool ReadSmallBody(MoviePlayer& p, const MovieChunkHeader& h) {
  p.work.resize(h.BodySize());
  return ReadBody(p, p.work.data(), p.work.size());
}

}  // namespace

// An empty callback, like a null section, turns subtitles off: MovieDrawSubtitle needs all three.
void MovieSetTextDrawCallback(MovieTextDraw draw) { Subtitles().draw = std::move(draw); }
void MovieSetTextExtentCallback(MovieTextExtent extent) { Subtitles().extent = std::move(extent); }
void MovieSetSubtitleSection(const LanguageSection* section) { Subtitles().section = section; }

int MovieReadChunk(MoviePlayer& p) {
  if (p.readerStopped || p.endOfFile) return kMovieReadEnd;
  MovieChunkHeader h;
  if (p.pendingHeader) {
    h = *p.pendingHeader;
  } else {
    uint8_t raw[kMovieChunkHeaderBytes];
    int64_t got = 0;
    while (got < static_cast<int64_t>(sizeof raw)) {
      int64_t r = p.source->Read(raw + got, sizeof raw - static_cast<size_t>(got));
      if (r < 0) {
        KSReport::error("MovieReadChunk: the movie file could not be read; the movie reads no further.\n");
        p.readerStopped = true;
        return kMovieReadEnd;
      }
      if (r == 0) break;
      got += r;
    }
    // Ending exactly between two chunks is a normal end of file. One to seven stray bytes are
    // reported as a header cut short.
    if (got == 0) {
      p.endOfFile = true;
      return kMovieReadEnd;
    }
    std::optional<MovieChunkHeader> parsed =
        got == sizeof raw ? ParseMovieChunkHeader(std::span<const uint8_t>(raw, sizeof raw)) : std::nullopt;
    if (!parsed) {
      MovieChunkHeader bad;
      bad.size = got == sizeof raw ? LoadLE32(raw + 4) : static_cast<uint32_t>(got);
      return StopReading(p, got == sizeof raw ? "its size is below the 8-byte header" : "the header is cut short", bad);
    }
    h = *parsed;
    // Checked before the chunk is handled, so a bad size stops the reader at once instead of after
    // a wait for room.
    if (h.BodySize() > p.source->Remaining()) return StopReading(p, "its size runs past the end of the file", h);
    // Set before the dispatch so that a chunk that must wait is remembered. Each branch that
    // consumes the body has to clear it, or the same header would be applied to the bytes that
    // follow.
    p.pendingHeader = h;
  }
  switch (h.kind) {
    case MovieChunkKind::SoundHeader:
    case MovieChunkKind::FixedSoundHeader:
      if (h.BodySize() > kMovieSoundWorkBytes) return StopReading(p, "the body is larger than the 32 KB sound buffer", h);
      p.pendingHeader.reset();
      if (!ReadSmallBody(p, h)) return StopReading(p, "the body runs past the end of the file", h);
      // The format applies to the sound chunks read after this one. Sound already in the ring was
      // decoded on arrival and is not affected.
      p.soundFormat = h.kind == MovieChunkKind::SoundHeader ? ParseMovieSoundHeader(p.work) : FixedMovieSoundFormat();
      return kMovieReadHeader;
    case MovieChunkKind::SoundData:
      if (!p.params->hasSound) {
        // The stream was found to have no sound while this body waited for room: it is dropped.
        if (p.soundBodyWaiting) {
          // The body has already been taken from the source, so skipping by size here would jump
          // over the next chunk.
          p.soundBodyWaiting = false;
          p.pendingHeader.reset();
          return kMovieReadBad;
        }
        break;  // skipped by its size below
      }
      return DecodeSoundChunk(p, h);
    case MovieChunkKind::Skipped:
      p.pendingHeader.reset();
      if (!p.source->Skip(h.BodySize())) return StopReading(p, "the body runs past the end of the file", h);
      return kMovieReadSkipped;
    case MovieChunkKind::EndOfStream:
      p.pendingHeader.reset();
      // Bytes after the end mark are not read.
      p.endOfFile = true;
      return kMovieReadEnd;
    case MovieChunkKind::KeyFrame:
    case MovieChunkKind::DeltaFrame:
    case MovieChunkKind::IntraFrame:
    case MovieChunkKind::PredictedFrame: return QueueVideoChunk(p, h);
    case MovieChunkKind::Unknown: break;
  }
  // An unknown tag, or sound in a file without a sound header: passed over by its size.
  p.pendingHeader.reset();
  if (!p.source->Skip(h.BodySize())) return StopReading(p, "the body runs past the end of the file", h);
  return kMovieReadBad;
}

// Returns 1 for a missing source and 0 otherwise, even when the first header is bad: the reader is
// then stopped and the play loop ends with nothing to show.
int MovieOpenStream(std::unique_ptr<MovieByteSource> source, MoviePlayer& p) {
  p.endOfFile = false;
  if (!source) return 1;
  p.source = std::move(source);
  // Has sound: the first chunk is a sound header of either kind.
  uint8_t first[kMovieChunkHeaderBytes];
  int64_t got = p.source->Read(first, sizeof first);
  p.params->hasSound = false;
  if (got == static_cast<int64_t>(sizeof first)) {
    std::optional<MovieChunkHeader> h = ParseMovieChunkHeader(std::span<const uint8_t>(first, sizeof first));
    if (h) {
      p.params->hasSound = h->kind == MovieChunkKind::SoundHeader || h->kind == MovieChunkKind::FixedSoundHeader;
      if (h->BodySize() > p.source->Remaining()) {
        StopReading(p, "its size runs past the end of the file", *h);
      } else {
        // The header has been consumed from the source, so it is left pending for the first
        // MovieReadChunk to handle.
        p.pendingHeader = h;
      }
    } else {
      MovieChunkHeader bad;
      bad.size = LoadLE32(first + 4);
      StopReading(p, "its size is below the 8-byte header", bad);
    }
  } else if (got > 0) {
    MovieChunkHeader bad;
    bad.size = static_cast<uint32_t>(got);
    StopReading(p, "the header is cut short", bad);
  } else {
    p.endOfFile = true;
  }
  for (MovieSoundSlot& s : p.soundSlots) s.full = false;
  for (MovieFrameSlot& s : p.frameSlots) s = MovieFrameSlot{};
  // Only bytes the reader wrote are ever read from the rings: they need no clearing.
  p.chunkRing = std::make_unique_for_overwrite<uint8_t[]>(kMovieChunkRingBytes);
  p.soundRing = std::make_unique_for_overwrite<uint8_t[]>(kMovieSoundRingBytes);
  p.work.reserve(kMovieSoundWorkBytes);
  p.readStatus = 4;
  // Pre-read.
  p.preReading = true;
  if (p.params->hasSound) {
    // Reads in pairs, as sound and pictures normally alternate. A file with a sound header but
    // only pictures also gets out: once the 24 frame slots or the ring are full, the reader
    // answers with a wait.
    while (p.soundsQueued.load() < 21) {
      int a = MovieReadChunk(p);
      if (a == kMovieReadEnd || a == kMovieReadWait) break;
      int b = MovieReadChunk(p);
      if (b == kMovieReadEnd || b == kMovieReadWait) break;
    }
  } else {
    while (p.framesQueued < 20) {
      int a = MovieReadChunk(p);
      if (a == kMovieReadEnd || a == kMovieReadWait) break;
    }
  }
  p.preReading = false;
  // No picture in the whole pre-read means a movie of sound alone. MovieSetupOutput tests this
  // flag, so the stream has to be opened before the output is set up.
  p.params->soundOnly = p.frameSlotsWritten == 0;
  return 0;
}

void MovieReadAhead(MoviePlayer& p) {
  // One call can queue two chunks, so it starts only while at least two of the 24 slots are free
  // on both sides.
  if (p.readStatus == kMovieReadEnd || p.framesQueued >= 22 || p.soundsQueued.load() >= 22) return;
  int r = MovieReadChunk(p);
  p.lastResult = r;
  if (r == kMovieReadEnd) {
    p.readStatus = kMovieReadEnd;
  } else if (r == kMovieReadVideo) {
    if (p.params->hasSound) {
      int second = MovieReadChunk(p);
      p.readStatus = second;
      // Two pictures in a row mean that no sound is interleaved. Clearing the flag makes the
      // reader skip later sound chunks and the loop stop following the sound clock.
      if (second == kMovieReadVideo) p.params->hasSound = false;
    }
  } else if (r == kMovieReadSound) {
    if (!(p.params->soundOnly && p.soundsQueued.load() >= 22)) p.readStatus = MovieReadChunk(p);
  }
}

void MovieDrawSubtitle(MoviePlayer& p) {
  SubtitleSettings& s = Subtitles();
  if (!s.section || !s.draw || !s.extent || p.surfaceA.pixels.empty()) return;
  int32_t index = -1;
  const char16_t* text = s.section->getStrForFrame(p.params->framesShown, &index);
  if (!text || index == -1) return;
  int width = s.extent(text);
  // The fixed text area of the 640 x 480 picture, cut to the frame surface.
  ScreenRect clip{0, 0, std::min(640, p.surfaceA.width), std::min(470, p.surfaceA.height)};
  // The pixels under the text are kept and put back after presenting, so that later frames that
  // copy from this picture do not copy the text with it.
  p.underTop = std::min(kSubtitleTop, clip.bottom);
  // A surface 210 lines high saves rows 200 to 209. One of 150 lines saves none, and
  // MovieRemoveSubtitle then does nothing.
  p.underRows = std::min(kSubtitleRows, clip.bottom - p.underTop);
  const size_t first = static_cast<size_t>(p.underTop) * p.surfaceA.width;
  const size_t count = static_cast<size_t>(p.underRows) * p.surfaceA.width;
  p.underSubtitle.assign(p.surfaceA.pixels.begin() + first, p.surfaceA.pixels.begin() + first + count);
  // Centred on 640 columns whatever the surface width: a text 200 wide starts at column 220.
  s.draw(p.surfaceA.pixels.data(), p.surfaceA.width, text, (640 - width) / 2, kSubtitleTop, 0x001F, clip);
}

// Must run after presenting and before the surfaces are swapped, or the saved rows would be put
// into the other picture. Clearing the row count makes a second call harmless.
void MovieRemoveSubtitle(MoviePlayer& p) {
  if (p.underRows <= 0) return;
  std::copy(p.underSubtitle.begin(), p.underSubtitle.end(),
            p.surfaceA.pixels.begin() + static_cast<ptrdiff_t>(p.underTop) * p.surfaceA.width);
  p.underRows = 0;
}

// The sound thread must have ended by now, as its ring is freed here.
void MovieCloseStream(MoviePlayer& p) {
  p.source.reset();
  p.chunkRing.reset();
  p.soundRing.reset();
}

void MoviePlayLoop(MovieParams& m) {
  MoviePlayer& p = *m.player;
  if (MovieStartSoundThread(p) != 0) {
    KSReport::error("MoviePlayLoop: the sound thread could not be started; the movie does not play.\n");
    MovieReleaseSoundBuffer(p);
    return;
  }
  m.framesBehind = 0;
  for (;;) {
    platform::SleepMs(0);
    MovieReadAhead(p);
    if (!p.soundReady && m.hasSound) {
      MovieCreateSoundBuffer(p);
      p.soundClock = 0;
    }
    MovieFrameSlot& slot = p.frameSlots[static_cast<size_t>(p.frameSlotsRead % kMovieSlots)];
    if (slot.full) {
      bool aborted = false;
      // At two or more frames behind, nothing is shown. Kinds 1 and 2 are still decoded, because
      // the next delta frame builds on the codec state they leave in p.vq.
      if (m.framesBehind <= 1) {
        if (MovieDecodeFrame(p, p.frameSlotsRead % kMovieSlots)) {
          MovieDrawSubtitle(p);
          MoviePresentFrame(p);
          MovieRemoveSubtitle(p);
        }
      } else if (slot.kind == 1 || slot.kind == 2) {
        MovieDecodeFrame(p, p.frameSlotsRead % kMovieSlots);
      }
      if ((m.flags & kMovieAbortCallback) && m.abortCallback && m.abortCallback() != 0) aborted = true;
      // Releasing the slot also gives its bytes in the chunk ring back to the reader, so it has to
      // wait until decoding is over.
      slot.full = false;
      ++p.frameSlotsRead;
      --p.framesQueued;
      MovieSwapFrameBuffers(p);
      if (aborted) break;
    }
    // Counts rounds rather than pictures: a dropped frame or an empty slot advances it too, which
    // keeps it comparable with the sound clock.
    ++m.framesShown;
    const bool readerDone = p.readerStopped || p.endOfFile || p.readStatus == kMovieReadEnd;
    // A finished reader is not enough to stop; queued pictures and sound are played out first.
    if (p.framesQueued == 0 && (!m.hasSound || p.soundsQueued.load() == 0) && readerDone) break;
    if (m.hasSound) {
      // Pictures are timed five ticks behind the clock. With 10 shown and the clock at 14 the
      // target is 9, so the loop waits until the clock reaches 15. The limit of 100 rounds keeps a
      // stalled clock from hanging the movie.
      int target = p.soundClock.load() - 5;
      for (int round = 0; m.framesShown - target >= 1 && round < 100; ++round) {
        if (m.paceWait)
          m.paceWait();
        else
          platform::SleepMs(3);
        target = p.soundClock.load() - 5;
      }
      // Judges the next frame: 12 shown with the clock at 20 gives a target of 15, so 3 behind,
      // and that frame is not shown.
      m.framesBehind = std::max(0, target - m.framesShown);
    }
  }
  MovieStopSoundThread(p);
  MovieReleaseSoundBuffer(p);
}

bool MoviePlayFrom(std::unique_ptr<MovieByteSource> source, MovieParams& m) {
  if (!source) return false;
  auto p = std::make_unique<MoviePlayer>();
  p->params = &m;
  m.framesShown = 0;
  m.framesDecoded = 0;
  m.badFrames = 0;
  // The play loop finds the player through this pointer. It is cleared on both ways out below,
  // since the player is destroyed when this function returns.
  m.player = p.get();
  if (MovieOpenStream(std::move(source), *p) != 0) {
    m.player = nullptr;
    return false;
  }
  // Sound and output are set up after opening, because the pre-read has by then settled the sound
  // format, hasSound and soundOnly.
  MovieInitSound(*p);
  MovieSetupOutput(*p);
  MoviePlayLoop(m);
  MovieCloseStream(*p);
  MovieShutdownSound(*p);
  MovieFreeDecoder(*p);
  m.player = nullptr;
  // True means that the stream was opened, not that a picture was shown; framesDecoded and
  // badFrames tell how it went.
  return true;
}

bool MoviePlay(const std::string& path, MovieParams& m) {
  std::unique_ptr<MovieByteSource> source = OpenMovieFile(path);
  if (!source) {
    KSReport::error("MoviePlay: \"%s\" could not be opened.\n", path.c_str());
    return false;
  }
  bool played = MoviePlayFrom(std::move(source), m);
  // hasSound is read after playing, so a movie whose sound was given up on the way is reported as
  // being without sound.
  KSReport::message("MoviePlay: \"%s\": %d frames decoded, %d not decodable, %s.\n", path.c_str(), m.framesDecoded,
                    m.badFrames, m.hasSound ? "with sound" : "without sound");
  return played;
}
