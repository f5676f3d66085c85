/*
 * Builds a ten-frame movie in memory, a sound piece before the picture in each pass, and writes
 * it, then an MPEG counterpart where the platform can make one. The config is switched on last, so
 * a failed movie write leaves it untouched.
 */
#include "tests/app/short_intro.h"

#include "platform/mpeg_stream.h"
#include "tests/support/program_folder.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/intro_writers.h"
#include "tools/sampledata/lib/movie_sound_encoders.h"
#include "tools/sampledata/lib/movie_video_encoders.h"
#include "tools/sampledata/lib/movie_writer.h"

namespace programtest {

bool WriteShortIntro(const std::string& folder, bool* mpeg) {
  MovieFileBuilder movie;
  MovieSoundFormat sound;
  sound.channels = 2;
  sound.compression = kMovieBlockAdpcm;
  movie.Add(MovieChunkKind::SoundHeader, EncodeMovieSoundHeader(sound));
  for (int n = 0; n < 10; ++n) {
    // Each piece starts where the one before ended: 0, 1484, and so on to 13356 for n = 9.
    movie.Add(MovieChunkKind::SoundData, EncodeMovieBlockAdpcm(sampledata::IntroSound(n * 1484, 1484), 2, {}, {}, nullptr));
    RgbPicture picture = sampledata::IntroRgbFrame(40 + n);
    movie.Add(MovieChunkKind::IntraFrame, EncodeMovieIntraFrame(picture, 100));
  }
  // A failure here returns before mpeg is assigned, so the caller's variable keeps its old value.
  if (!sampledata::WriteFile(folder, "music/intro.wve", movie.Bytes())) return false;
  *mpeg = platform::MpegAvailable();
  if (*mpeg) {
    platform::MpegWriteSpec spec;
    spec.frames = 10;
    spec.picture = [](int n, uint8_t* rgb) { sampledata::IntroMpegPicture(n, 640, 480, rgb); };
    if (!platform::WriteMpegFile(folder + "/music/intro.mpg", spec, nullptr)) return false;
  }
  std::string config = testenv::ReadTextFile(folder + "/ks.cfg");
  const std::string off = "ShowIntroAnim=off";
  const size_t at = config.find(off);
  // Also reached when the setting is already on, as on a second call for the same folder; the
  // movies have been rewritten by then.
  if (at == std::string::npos) return false;
  config.replace(at, off.size(), "ShowIntroAnim=on");
  return sampledata::WriteText(folder, "ks.cfg", config);
}

}  // namespace programtest
