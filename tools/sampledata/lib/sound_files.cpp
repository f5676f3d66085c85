/*
 * Synthesises the sample's sounds and writes them with the songs and the substitute lists. Specs
 * names each sound and fills it from a tone, noise or ambience generator; MakeSampleSounds packs
 * the results into one data block with an index, which WriteSoundFiles saves. The noise comes from
 * fixed seeds rather than a clock, so repeated runs give the same sounds. Songs take a separate
 * path, through MakeTune and WriteMidiFile.
 */
#include "tools/sampledata/lib/sound_files.h"

#include <algorithm>
#include <cmath>

#include "media/song_table.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/midi_writer.h"

namespace sampledata {
namespace {

constexpr double kRate = 22048.0;
constexpr int kSounds = 1146;

// Writes the lowest byte first. The value goes through unsigned so that -1 becomes four bytes of
// 0xFF.
void PutLe32(std::vector<uint8_t>& out, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int s = 0; s < 32; s += 8) out.push_back(static_cast<uint8_t>(u >> s));
}

// The clamp has to come before the cast, because converting a double outside the target's range is
// undefined.
int16_t Clip(double v) { return static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0)); }

// Short fades at both ends so the generated sounds do not click.
void Envelope(std::vector<int16_t>& s, size_t edge) {
  // Limiting the edge to half the length keeps the two fades from overlapping, and makes it 0 for
  // an empty sound, so the loop and its division are skipped. The gain starts at 0, which silences
  // the first and last sample.
  edge = std::min(edge, s.size() / 2);
  for (size_t i = 0; i < edge; ++i) {
    double g = static_cast<double>(i) / static_cast<double>(edge);
    s[i] = static_cast<int16_t>(s[i] * g);
    s[s.size() - 1 - i] = static_cast<int16_t>(s[s.size() - 1 - i] * g);
  }
}

struct SoundSpec {
  int id;
  std::string name;
  std::vector<int16_t> samples;
};

// Ids must lie in 0 to kSounds - 1, since MakeSampleSounds uses them as positions unchecked, and
// must differ, or the later sound replaces the earlier.
std::vector<SoundSpec> Specs() {
  std::vector<SoundSpec> v;
  v.push_back({kSampleAmbienceId, "ambience_wind", AmbienceLoop(3.0, 7)});
  v.push_back({17, "ambience_surf", AmbienceLoop(2.5, 11)});
  v.push_back({20, "wind1", NoiseBurst(1.2, 0.25, 20)});
  v.push_back({21, "wind2", NoiseBurst(1.0, 0.25, 21)});
  v.push_back({22, "wind3", NoiseBurst(1.4, 0.25, 22)});
  v.push_back({40, "thunder", NoiseBurst(1.8, 0.6, 40)});
  v.push_back({41, "lightning", NoiseBurst(0.5, 0.7, 41)});
  v.push_back({81, "drop", ToneSamples(220.0, 0.15, 0.5, 150.0)});
  v.push_back({85, "page", NoiseBurst(0.12, 0.3, 85)});
  v.push_back({0x57, "container", ToneSamples(330.0, 0.2, 0.4, 260.0)});
  v.push_back({0x12B, "step1", NoiseBurst(0.08, 0.35, 0x12B)});
  v.push_back({0x12C, "step2", NoiseBurst(0.08, 0.35, 0x12C)});
  // Two families of five cries, each 40 Hz above the one before: cry_a3 is id 334 and starts at
  // 620 Hz.
  for (int i = 0; i < 5; ++i) {
    v.push_back({331 + i, "cry_a" + std::to_string(i), ToneSamples(500.0 + 40 * i, 0.5, 0.5, 250.0)});
    v.push_back({340 + i, "cry_b" + std::to_string(i), ToneSamples(700.0 + 40 * i, 0.5, 0.5, 350.0)});
  }
  v.push_back({581, "season", ToneSamples(880.0, 1.0, 0.4, 660.0)});
  v.push_back({1000, "long_tone", ToneSamples(440.0, 4.0, 0.3)});
  return v;
}

}  // namespace

std::vector<uint8_t> MakeSoundEntry(const std::string& name, const std::vector<int16_t>& samples) {
  // The name field is 40 bytes of zeros and takes at most 39 characters, so a longer name is cut
  // and a zero still ends it. The 16-bit samples follow, low byte first: half a second gives 40 +
  // 2 * 11024 = 22088 bytes.
  std::vector<uint8_t> out(40, 0);
  for (size_t i = 0; i < name.size() && i < 39; ++i) out[i] = static_cast<uint8_t>(name[i]);
  for (int16_t s : samples) {
    uint16_t u = static_cast<uint16_t>(s);
    out.push_back(static_cast<uint8_t>(u));
    out.push_back(static_cast<uint8_t>(u >> 8));
  }
  return out;
}

std::vector<int16_t> ToneSamples(double hz, double seconds, double level, double glideTo) {
  size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<int16_t> s(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / static_cast<double>(n);
    double f = glideTo > 0 ? hz + (glideTo - hz) * t : hz;
    // Adding up the phase step by step keeps the wave continuous while the pitch glides. A glide
    // from 220 to 150 Hz passes 185 Hz halfway; a glideTo of zero or less holds the pitch.
    phase += 2 * M_PI * f / kRate;
    s[i] = Clip(std::sin(phase) * level * 32767.0);
  }
  Envelope(s, 200);
  return s;
}

std::vector<int16_t> NoiseBurst(double seconds, double level, uint32_t seed) {
  size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<int16_t> s(n);
  uint32_t state = seed * 747796405u + 2891336453u;
  double low = 0;
  for (size_t i = 0; i < n; ++i) {
    // The unsigned state wraps around by design. Its top 24 bits are scaled to the range from -1
    // up to just below 1, and low then follows that value by 0.3 of the distance, which softens
    // the hiss.
    state = state * 1664525u + 1013904223u;
    double white = (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
    low += (white - low) * 0.3;
    // Falls from 1 to about 0.05 over the burst, whatever its length.
    double decay = std::exp(-3.0 * static_cast<double>(i) / static_cast<double>(n));
    s[i] = Clip(low * decay * level * 32767.0 * 2);
  }
  Envelope(s, 100);
  return s;
}

std::vector<int16_t> AmbienceLoop(double seconds, uint32_t seed) {
  size_t n = static_cast<size_t>(seconds * kRate);
  std::vector<int16_t> s(n);
  uint32_t state = seed * 747796405u + 1u;
  double low = 0;
  for (size_t i = 0; i < n; ++i) {
    state = state * 1664525u + 1013904223u;
    double white = (static_cast<double>(state >> 8) / 8388608.0) - 1.0;
    // The smaller step, 0.05 against NoiseBurst's 0.3, smooths far more and leaves a deeper
    // rumble.
    low += (white - low) * 0.05;
    // A slow swell that starts and ends at the same level, so the loop has no seam.
    double swell = 0.6 + 0.4 * std::sin(2 * M_PI * static_cast<double>(i) / static_cast<double>(n));
    s[i] = Clip(low * swell * 32767.0 * 1.5);
  }
  // No Envelope here, unlike the other generators: its fades would drop to silence at every repeat
  // of the loop.
  return s;
}

SoundFile MakeSampleSounds() {
  SoundFile f;
  // An empty vector marks an id without a sound. A real entry cannot be mistaken for one, as its
  // name field alone is 40 bytes.
  std::vector<std::vector<uint8_t>> entries(kSounds);
  for (SoundSpec& spec : Specs()) entries[static_cast<size_t>(spec.id)] = MakeSoundEntry(spec.name, spec.samples);
  for (int id = 0; id < kSounds; ++id) {
    const auto& e = entries[static_cast<size_t>(id)];
    if (e.empty()) {
      // Absent ids still get a full record, offset -1 and size 0, so that the record of any id
      // stays at id * 12.
      PutLe32(f.index, -1);
      PutLe32(f.index, 0);
      PutLe32(f.index, 0);
      continue;
    }
    // The offset is the data's size before this entry is appended, so it must be written ahead of
    // the insert.
    PutLe32(f.index, static_cast<int32_t>(f.data.size()));
    PutLe32(f.index, static_cast<int32_t>(e.size()));
    PutLe32(f.index, 0);
    f.data.insert(f.data.end(), e.begin(), e.end());
  }
  return f;
}

std::vector<int> SampleSoundIds() {
  std::vector<int> ids;
  for (const SoundSpec& s : Specs()) ids.push_back(s.id);
  // Specs interleaves the two cry families (331, 340, 332, ...), so its order is not ascending.
  std::sort(ids.begin(), ids.end());
  return ids;
}

bool WriteSoundFiles(const std::string& folder) {
  SoundFile f = MakeSampleSounds();
  // The data file is written only if the index succeeded.
  return WriteFile(folder, "soundidx.mul", f.index) && WriteFile(folder, "sound.mul", f.data);
}

bool WriteDefAliasFiles(const std::string& folder) {
  const std::string sound =
      "# Sound substitutes: id {alternatives} hue\n"
      "# the second footstep stands in for a missing one\n"
      "299 {300} 0\n"
      "1001 {1000} 0 # the long tone\n";
  const std::string music =
      "# Song substitutes: song {alternatives} hue\n"
      "# there is no victory song of its own yet: use the approach\n"
      "43 {41} 0\n";
  return WriteText(folder, "sound.def", sound) && WriteText(folder, "music.def", music);
}

bool WriteSongs(const std::string& folder) {
  for (int song = 0; song < song_table::kSongCount; ++song) {
    // Apart from the startup song the length cycles through 4 to 7 bars. Outside the combat range
    // the program stays within 0 to 23: song 5 would get 35 % 24 = 11.
    int bars = song == song_table::kStartupSong ? 8 : 4 + song % 4;
    uint8_t program = static_cast<uint8_t>(song >= song_table::kFirstCombatSong && song <= song_table::kLastCombatSong
                                               ? 48
                                               : (song * 7) % 24);
    MidiSong tune = MakeTune(static_cast<uint32_t>(song) + 1, bars, program);
    // The first failure ends the loop and leaves the songs already written in place.
    if (!WriteFile(folder, std::string("music/") + song_table::SongName(song), WriteMidiFile(tune))) return false;
  }
  return true;
}

}  // namespace sampledata
