#pragma once
// The chunked movie player. MoviePlay reads the file chunk by chunk: sound chunks are decoded at
// once into the sound ring and queued in sound slots, video chunks are copied into the chunk ring
// and queued in frame slots. A sound thread feeds the queued sound to a looped stream buffer every
// 15 ms and publishes the sound clock; the caller's thread decodes, subtitles and presents one
// queued frame per pass and keeps pace with that clock, dropping frames when it falls behind.
// The reader never overwrites queued bytes or slots: when there is no room it waits for the
// frames and sounds ahead of it to go out. A broken chunk stops the reading with one error line;
// what is queued still plays.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/screen_rect.h"
#include "media/movie_colour.h"
#include "media/movie_format.h"
#include "media/movie_sound_codecs.h"
#include "media/movie_source.h"
#include "media/movie_vq_codec.h"
#include "platform/audio.h"

class LanguageSection;

enum MovieFlags : uint32_t {
  kMovieAddScreenX = 0x1,
  kMovieAddScreenY = 0x2,
  kMovieCentreX = 0x4,
  kMovieCentreY = 0x8,
  kMovieEveryOtherLine = 0x20,
  kMovieDoubleWidth = 0x40,
  kMovieAbortCallback = 0x40000,
  kMoviePlaySound = 0x800000,
};

// The screen surface frames are presented to: 16-bit pixels in the screen's layout.
struct MovieScreen {
  uint16_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // in pixels
};

struct MoviePlayer;

// One movie's settings (the caller fills the inputs) and what the player reports back.
struct MovieParams {
  uint32_t flags = 0;
  MoviePlayer* player = nullptr;
  MovieScreen screen;
  std::function<void()> showScreen;  // shows the screen surface after a frame went onto it
  MoviePixelFormat format;
  platform::SoundDevice* soundDevice = nullptr;  // lent by the sound manager; the player opens one when null
  int frameWidth = 0, frameHeight = 0;
  int screenX = 0, screenY = 0;
  int brightness = 100;
  bool hasSound = false;
  bool soundOnly = false;
  int framesShown = 0;
  int framesBehind = 0;
  int framesDecoded = 0;  // frames decoded (shown or not)
  int badFrames = 0;      // frames that broke their codec's format
  std::function<int()> abortCallback;
  // How the player waits while it is ahead of the sound (a 3 ms sleep), and whether a thread
  // feeds the sound (tests feed it from the wait by calling MovieSoundPass).
  std::function<void()> paceWait;
  bool soundThread = true;
};

// The subtitle text of the current frame is measured and drawn through these (the program's
// Unicode text); they and the section stay set for every later movie.
using MovieTextDraw = std::function<void(uint16_t* pixels, int pitch, const char16_t* text, int x, int y,
                                         uint16_t colour, const ScreenRect& clip)>;
using MovieTextExtent = std::function<int(const char16_t* text)>;
void MovieSetTextDrawCallback(MovieTextDraw draw);
void MovieSetTextExtentCallback(MovieTextExtent extent);
void MovieSetSubtitleSection(const LanguageSection* section);

// Reader results.
enum MovieReadResult : int {
  kMovieReadHeader = 0,
  kMovieReadVideo = 1,
  kMovieReadSound = 2,
  kMovieReadWait = 3,  // no room yet: the chunk is read later
  kMovieReadSkipped = 4,
  kMovieReadEnd = -1,
  kMovieReadBad = -2,
};

struct MovieSoundSlot {
  size_t offset = 0;  // in the sound ring
  uint32_t length = 0;
  int32_t stamp = 0;  // video frames before this sound in the file
  int32_t sequence = 0;
  std::atomic<bool> full{false};
};
struct MovieFrameSlot {
  size_t offset = 0;  // in the chunk ring
  uint32_t length = 0;
  int32_t number = 0;
  int kind = 0;  // 1 to 4
  bool full = false;
};

struct MovieSurface {
  std::vector<uint16_t> pixels;
  int width = 0;  // in pixels, doubled width included
  int height = 0;
};

struct MoviePlayer {
  MovieParams* params = nullptr;
  std::unique_ptr<MovieByteSource> source;
  // Reader.
  std::unique_ptr<uint8_t[]> chunkRing, soundRing;  // kMovieChunkRingBytes, kMovieSoundRingBytes
  std::vector<uint8_t> work;
  size_t chunkWrite = 0, soundWrite = 0;
  std::optional<MovieChunkHeader> pendingHeader;
  bool endOfFile = false;
  bool readerStopped = false;  // a broken chunk: nothing more is read
  int readStatus = 4;
  int lastResult = 0;
  bool soundBodyWaiting = false;  // a sound body read into the work buffer waits for ring room
  bool preReading = false;        // the pre-read of the opening runs
  int32_t soundsSinceVideo = 0;   // sound chunks queued since the last video chunk
  MovieSoundFormat soundFormat;
  MovieSoundState soundState;
  // Slots and counters shared with the sound thread.
  std::array<MovieSoundSlot, kMovieSlots> soundSlots;
  std::array<MovieFrameSlot, kMovieSlots> frameSlots;
  std::atomic<int32_t> soundSlotsWritten{0}, soundSlotsRead{0}, soundsQueued{0}, soundClock{0};
  int32_t frameSlotsWritten = 0, frameSlotsRead = 0, framesQueued = 0, frameCounter = 0, soundCounter = 0;
  // Sound output.
  std::unique_ptr<platform::SoundDevice> ownDevice;
  platform::SoundDevice* device = nullptr;
  std::unique_ptr<platform::SoundBuffer> buffer;
  std::atomic<bool> soundReady{false};
  bool simulated = false;
  uint32_t bufferBytes = 32768;
  uint32_t writePosition = 0;
  uint32_t simulatedCursor = 0;
  uint32_t slotSent = 0;  // bytes of the current slot already written
  uint32_t lastCursor = 0;  // the play cursor at the last pass, and how many passes it stood still
  int stillPasses = 0;
  std::thread thread;
  std::atomic<int32_t> runFlag{0};
  bool threadStarted = false;
  // Picture output.
  bool outputReady = false;
  MovieSurface surfaceA, surfaceB;
  MovieColourTables colours;
  MovieVqState vq;
  int dequantKind = 0, dequantQuality = -1;
  int32_t dequant[64] = {};
  std::vector<uint16_t> underSubtitle;  // surface A's pixels under the subtitle while it is shown
  int underTop = 0, underRows = 0;
};

// Plays the movie at path (or from a source) to its end or until the abort callback answers
// nonzero. False when the file cannot be opened.
bool MoviePlay(const std::string& path, MovieParams& params);
bool MoviePlayFrom(std::unique_ptr<MovieByteSource> source, MovieParams& params);

// The steps, for tests.
int MovieOpenStream(std::unique_ptr<MovieByteSource> source, MoviePlayer& p);
int MovieReadChunk(MoviePlayer& p);
void MovieReadAhead(MoviePlayer& p);
void MoviePlayLoop(MovieParams& params);
void MovieDrawSubtitle(MoviePlayer& p);
void MovieRemoveSubtitle(MoviePlayer& p);
void MovieCloseStream(MoviePlayer& p);
