#pragma once
// MPEG movies (MPEG-1 video and MPEG audio in a program stream, or what else FFmpeg opens): the
// only part of the program that sees FFmpeg. A stream hands out its frames converted to the back
// buffer's 16-bit layout (5-5-5, or 5-6-5), each when it is due by the sound mixed so far, or by
// the tick count when the movie has no sound or no sound output is open (the headless backend's
// fake clocks make that exact). The sound plays through the mixer as a stream source, resampled
// to the output's rate. Main thread, except the sound source, which the mixer calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio.h"

namespace platform {

// False when the program was built without MPEG support (KESTRA_MPEG off).
bool MpegAvailable();

class MpegStream {
 public:
  enum class Next { Frame, NotDue, End };

  // Opens the file; null with the reason in *error when it cannot be opened or has no video.
  static std::unique_ptr<MpegStream> Open(const std::string& path, bool rgb565, std::string* error);
  virtual ~MpegStream() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool HasSound() const = 0;
  // Starts the clock and, when the movie has sound and an output is open, the sound.
  virtual void Start() = 0;
  // The next frame once it is due (pixels stay valid until the next call; pitch in pixels).
  virtual Next Poll(const uint16_t** pixels, int* pitch) = 0;
  // The next frame at once, whatever its time (benchmarks and tests).
  virtual Next NextFrameNow(const uint16_t** pixels, int* pitch) = 0;
  virtual int64_t FramesDelivered() const = 0;
  // The movie's time in milliseconds by the clock that paces it.
  virtual int64_t ClockMs() const = 0;
};

// FFmpeg alone, the reference the benchmarks hold the stream against: a plain loop that
// demultiplexes and decodes every video frame and, with `convert`, converts each into one 16-bit
// buffer with libswscale. Frames decoded, or -1 when the file cannot be decoded.
int64_t MpegDecodeOnly(const std::string& path, bool convert = false);

// Writes an MPEG-1 program stream (MPEG-1 video, MP2 sound): `picture` fills frame n as 8-bit RGB
// rows (width * 3 bytes each), `sound` fills `count` interleaved stereo 16-bit frames starting at
// sample frame `first` at `sampleRate`. False with the reason when encoding fails.
struct MpegWriteSpec {
  int width = 640;
  int height = 480;
  int framesPerSecond = 25;
  int frames = 75;
  int sampleRate = 44100;
  int videoBitRate = 2000000;
  std::function<void(int frame, uint8_t* rgb)> picture;
  std::function<void(int64_t first, int16_t* out, int count)> sound;  // null: no sound stream
};
bool WriteMpegFile(const std::string& path, const MpegWriteSpec& spec, std::string* error);

}  // namespace platform
