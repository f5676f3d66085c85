// The chunked movie player on arbitrary bytes: the reader, the read-ahead, every codec and the
// play loop with a simulated sound clock, presenting into a small screen.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/movie_player.h"
#include "media/movie_sound_feed.h"
#include "platform/backend.h"
#include "platform/headless/manual_audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool once = [] {
    platform::SelectBackend(platform::BackendKind::Headless);
    platform::headless::SetManualAudioUnavailable(true);
    return true;
  }();
  (void)once;
  static std::vector<uint16_t> screen(320 * 200, 0);
  MovieParams m;
  m.flags = kMoviePlaySound | kMovieDoubleWidth | kMovieEveryOtherLine | kMovieCentreX | kMovieCentreY;
  m.screen = {screen.data(), 320, 200, 320};
  m.soundThread = false;
  m.paceWait = [&m] { MovieSoundPass(*m.player); };
  MoviePlayFrom(MovieMemorySource(std::vector<uint8_t>(data, data + size)), m);
  return 0;
}
