#include "media/sound_data.h"

#include <vector>

#include "core/app.h"
#include "core/ks_report.h"
#include "media/sound_entry.h"
#include "platform/files.h"

namespace {

constexpr size_t kMaxDataBytes = size_t{256} << 20;

struct InterimFiles {
  bool tried = false;
  std::vector<uint8_t> index;
  std::vector<uint8_t> data;
};
InterimFiles& Files() {
  static InterimFiles f;
  return f;
}
SoundEntryFetcher& Fetcher() {
  static SoundEntryFetcher f;
  return f;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>* out) {
  auto bytes = platform::ReadWholeFile(path, true, kMaxDataBytes);
  if (!bytes) return false;
  out->assign(bytes->begin(), bytes->end());
  return true;
}

std::span<const uint8_t> InterimFetch(int id) {
  InterimFiles& f = Files();
  if (!f.tried) {
    f.tried = true;
    if (!ReadWhole(CApp::get_HDpath("soundidx.mul"), &f.index) || !ReadWhole(CApp::get_HDpath("sound.mul"), &f.data)) {
      KSReport::warning("SoundManager: \"soundidx.mul\" or \"sound.mul\" could not be read; no sound effects.\n");
      f.index.clear();
      f.data.clear();
    }
  }
  auto rec = sound_entry::ReadIndexRecord(f.index, id);
  if (!rec || rec->offset == -1) return {};
  if (rec->offset < 0 || rec->length <= 0 ||
      static_cast<uint64_t>(rec->offset) + static_cast<uint64_t>(rec->length) > f.data.size()) {
    KSReport::warning("SoundManager: sound %d lies outside \"sound.mul\"; skipped.\n", id);
    return {};
  }
  return std::span<const uint8_t>(f.data.data() + rec->offset, static_cast<size_t>(rec->length));
}

}  // namespace

void SetSoundEntryFetcher(SoundEntryFetcher fetcher) { Fetcher() = std::move(fetcher); }

std::span<const uint8_t> FetchSoundEntry(int id) {
  if (!sound_entry::ValidSoundId(id)) return {};
  return Fetcher() ? Fetcher()(id) : InterimFetch(id);
}

void ResetSoundDataForTests() {
  Files() = InterimFiles{};
  Fetcher() = nullptr;
}

std::span<const uint8_t> FetchSoundSamples(int id, bool report) {
  std::span<const uint8_t> entry = FetchSoundEntry(id);
  if (entry.empty()) return {};
  sound_entry::Problem problem = sound_entry::Problem::None;
  auto samples = sound_entry::ReadSoundEntry(entry, &problem);
  if (report && problem == sound_entry::Problem::Truncated)
    KSReport::warning("SoundManager: sound %d has an odd byte or is too long; its end is dropped.\n", id);
  if (report && problem == sound_entry::Problem::NoSamples)
    KSReport::warning("SoundManager: sound %d holds no whole sample; not played.\n", id);
  return samples ? samples->pcm : std::span<const uint8_t>{};
}
