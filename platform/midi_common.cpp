// The sequencer of the current backend, the soundfont setting and the MIDI file check.
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/backend.h"
#include "platform/midi.h"

namespace platform::midi {
namespace {
// The mutex guards both fields; the sequencer stays null until TheSequencer first needs it.
struct State {
  std::mutex mutex;
  std::string soundFont = kDefaultSoundFont;
  std::unique_ptr<Sequencer> sequencer;
};
// Never destroyed: the sequencer renders on the audio thread, which may outlive static destruction.
State& S() {
  static State* s = new State;
  return *s;
}
}  // namespace

bool IsMidiFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  unsigned char head[8] = {};
  size_t n = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (n < 8 || std::memcmp(head, "MThd", 4) != 0) return false;
  // The header length is big-endian. The standard header body is 6 bytes, and a longer one is
  // accepted.
  uint32_t length = (uint32_t{head[4]} << 24) | (uint32_t{head[5]} << 16) | (uint32_t{head[6]} << 8) | head[7];
  return length >= 6;
}

// A sequencer that already exists keeps the font it was made with; the new path counts when the
// next one is made.
void SetSoundFontPath(const std::string& path) {
  std::lock_guard<std::mutex> g(S().mutex);
  S().soundFont = path.empty() ? kDefaultSoundFont : path;
}

std::string SoundFontPath() {
  std::lock_guard<std::mutex> g(S().mutex);
  return S().soundFont;
}

// Reads the font field directly because SoundFontPath would lock the same mutex again. The
// reference holds until SetSequencerForTests replaces the object.
Sequencer& TheSequencer() {
  std::lock_guard<std::mutex> g(S().mutex);
  if (!S().sequencer) {
    if (IsHeadless())
      S().sequencer = std::make_unique<FakeSequencer>();
    else
      S().sequencer = MakeFluidSynthSequencer(S().soundFont);
  }
  return *S().sequencer;
}

void SetSequencerForTests(std::unique_ptr<Sequencer> sequencer) {
  // Declared before the lock guard, so the old sequencer is destroyed after the mutex is released.
  std::unique_ptr<Sequencer> old;
  std::lock_guard<std::mutex> g(S().mutex);
  old = std::move(S().sequencer);
  S().sequencer = std::move(sequencer);
}

void sequencer::ResetForTests() { SetSequencerForTests(nullptr); }

}  // namespace platform::midi
