// The recording fake sequencer: opens real MIDI files (the same check as the real one) but plays
// nothing; a song ends when a test says so.
#include "platform/messages.h"
#include "platform/midi.h"

namespace platform::midi {
namespace {
// Same layout as the real sequencer's notice: result code in wParam, device id in lParam.
void PostNotice(uint32_t code, uint32_t device) {
  Message m;
  m.message = MM_MCINOTIFY;
  m.wParam = code;
  m.lParam = device;
  PostMessage(m);
}
}  // namespace

uint32_t FakeSequencer::Open(const std::string& path) {
  // Recorded before any check, so refused attempts appear in calls as well; the other device and
  // volume methods do the same.
  calls.push_back({"open", path, 0, 0});
  if (device_ != 0 || !IsMidiFile(path)) return 0;
  // Each successful open takes the next id, so an id from before a Close no longer matches.
  device_ = nextId_++;
  path_ = path;
  playing_ = false;
  return device_;
}

bool FakeSequencer::QueryMode(uint32_t device, Mode* mode) {
  calls.push_back({"mode", "", device, 0});
  if (device == 0 || device != device_) return false;
  *mode = playing_ ? Mode::Playing : Mode::Stopped;
  return true;
}

bool FakeSequencer::QueryPort(uint32_t device, int* port) {
  calls.push_back({"port", "", device, 0});
  // failPort makes the query fail even for the open device, and leaves *port untouched.
  if (failPort || device == 0 || device != device_) return false;
  *port = 0;
  return true;
}

bool FakeSequencer::Play(uint32_t device, bool notify) {
  calls.push_back({"play", "", device, 0});
  if (failPlay || device == 0 || device != device_) return false;
  playing_ = true;
  notify_ = notify;
  return true;
}

bool FakeSequencer::Close(uint32_t device) {
  calls.push_back({"close", "", device, 0});
  if (device == 0 || device != device_) return false;
  // Posted while device_ still holds the id it carries; a song ended by FinishSong has playing_
  // false and gets no abort notice.
  if (playing_ && notify_) PostNotice(MCI_NOTIFY_ABORTED, device_);
  device_ = 0;
  path_.clear();
  playing_ = false;
  return true;
}

bool FakeSequencer::GetVolume(uint32_t* v) {
  calls.push_back({"getvolume", "", 0, 0});
  if (!volumeControl) return false;
  *v = volume;
  return true;
}

bool FakeSequencer::SetVolume(uint32_t v) {
  calls.push_back({"setvolume", "", 0, v});
  if (!volumeControl) return false;
  volume = v;
  return true;
}

void FakeSequencer::FinishSong() {
  // Makes a repeated call harmless: one started song gives at most one success notice.
  if (!playing_) return;
  playing_ = false;
  if (notify_) PostNotice(MCI_NOTIFY_SUCCESSFUL, device_);
}

std::string FakeSequencer::OpenPath() const { return path_; }
bool FakeSequencer::Playing() const { return playing_; }

// Built from the call record, so it lists refused opens too, in call order.
std::vector<std::string> FakeSequencer::OpenedPaths() const {
  std::vector<std::string> out;
  for (const Call& c : calls)
    if (c.what == "open") out.push_back(c.path);
  return out;
}

}  // namespace platform::midi
