#include "screens/credits_screen.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "core/ks_report.h"
#include "core/tick_source.h"
#include "media/music_manager.h"
#include "platform/exit_registry.h"
#include "platform/messages.h"
#include "platform/midi.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/gump_art.h"
#include "render/spans.h"
#include "render/unicode_draw.h"
#include "render/unicode_font.h"
#include "render/unicode_layout.h"
#include "screens/screen_files.h"

namespace {

constexpr uint32_t kSleepSliceMs = 20;
const ScreenRect kClip{0, 0, CreditsScreen::kWidth, CreditsScreen::kHeight};

}  // namespace

int32_t CFrameTimer::TakeFramesToSkip() {
  const int32_t frames = -(balance / kMsPerFrame);
  balance %= kMsPerFrame;
  return frames;
}

int32_t CFrameTimer::TakeBalance() {
  const int32_t b = balance;
  balance = 0;
  return b;
}

void CreditsSongList::Append(int32_t song) {
  if (count < kMaxCreditsSongs) songs[count++] = song;
}

int32_t CreditsSongList::Next() {
  if (!count) return -1;
  current = (current + 1) % count;
  return songs[current];
}

CreditsDefaults& TheCreditsDefaults() {
  static CreditsDefaults defaults;
  return defaults;
}

bool CreditsScreen::LoadFrom(std::span<const uint8_t> bytes) {
  CreditsFile file = ParseCredits(bytes, TheCreditsDefaults());
  if (file.lines.empty()) return false;
  for (int32_t song : file.songs) songs.Append(song);
  lines = std::move(file.lines);
  const int font = UnicodeGetFont();
  for (CreditsLine& l : lines) {
    if (l.font != UnicodeGetFont()) UnicodeSetFont(l.font);
    UnicodeCalcInfo(l.text.c_str(), &l.width, &l.height, &l.third);
    if (UnicodeGetFont() != font) UnicodeSetFont(font);
  }
  return true;
}

bool CreditsScreen::Load() {
  std::optional<std::vector<uint8_t>> bytes = ReadScreenFile("credits.dat", kMaxCreditsFileBytes);
  if (!bytes) return false;
  return LoadFrom(*bytes);
}

bool CreditsScreen::Run() {
  if (!Load()) {
    KSReport::warning("CreditsScreen::Run: 'credits.dat' is missing or holds no line.\n");
    return false;
  }
  MusicManager::Stop();
  if (songs.count) songStarted = MusicManager::PlaySong(songs.Current(), 1, 0);
  while (!ended) Step();
  MusicManager::Stop();
  ClearGameViewRows();
  std::fill(frame.begin(), frame.end(), uint16_t{0});
  DrawGumpClipped(SpanCopy, kLoginArt, kClip, 0, 0, frame.data(), kWidth, kHeight);
  CopyFrameToBackBuffer();
  InvalidateScreen();
  return true;
}

void CreditsScreen::Pump() {
  platform::Message m;
  if (!platform::PeekMessage(m)) return;
  switch (m.message) {
    case platform::WM_DESTROY:
    case platform::WM_CLOSE:
    case platform::WM_QUIT:
      ended = true;
      platform::ExitProgram(1);
    case platform::WM_KEYDOWN:
    case platform::WM_LBUTTONDOWN:
    case platform::WM_LBUTTONUP:
    case platform::WM_RBUTTONDOWN:
    case platform::WM_RBUTTONUP: ended = true; return;
    case platform::MM_MCINOTIFY:
      // Only the end of a credits song starts the next: stopping the music before the credits
      // aborts the song that was playing, and that notice must not start one.
      if (songStarted && songs.count && m.wParam == platform::midi::MCI_NOTIFY_SUCCESSFUL)
        MusicManager::PlaySong(songs.Next(), 1, 0);
      return;
    default: return;
  }
}

void CreditsScreen::Advance() {
  ++rise;
  if (ended || topLine >= static_cast<int32_t>(lines.size())) return;
  const int32_t oldHeight = lines[static_cast<std::size_t>(topLine)].height;
  if (rise < oldHeight + kHeight) return;
  if (topLine + 1 >= static_cast<int32_t>(lines.size())) {
    ended = true;
    return;
  }
  ++topLine;
  // The next line was just below the one that left: it now stands at the top edge.
  rise -= oldHeight;
}

void CreditsScreen::Step() {
  int32_t frames = 1;
  int32_t sleep = 0;
  if (timer.IsBehind()) {
    frames = timer.TakeFramesToSkip() + 1;
  } else {
    sleep = timer.TakeBalance();
  }
  while (sleep > 0 && !ended) {
    const uint32_t slice = std::min<uint32_t>(static_cast<uint32_t>(sleep), kSleepSliceMs);
    platform::WaitForMessage(slice);
    sleep -= static_cast<int32_t>(slice);
    Pump();
  }
  if (!ended) Pump();
  if (ended) return;
  timer.StartFrame(TickSource());
  for (int32_t i = 0; i < frames; ++i) Advance();
  Draw();
  CopyFrameToBackBuffer();
  PresentBackBuffer();
  if (afterDraw) afterDraw();
  timer.EndFrame(TickSource());
  timer.Accumulate();
}

void CreditsScreen::Draw() {
  DrawGumpClipped(SpanCopy, kBackdropArt, kClip, 0, 0, frame.data(), kWidth, kHeight);
  const int font = UnicodeGetFont();
  int y = kHeight - rise;
  for (std::size_t i = static_cast<std::size_t>(std::max(0, topLine)); i < lines.size() && y <= kHeight - 1; ++i) {
    const CreditsLine& l = lines[i];
    if (l.font != UnicodeGetFont()) UnicodeSetFont(l.font);
    UnicodeDrawString(frame.data(), kWidth, l.text.c_str(), (kWidth - l.width) / 2, y, static_cast<uint16_t>(l.colour),
                      kClip);
    if (UnicodeGetFont() != font) UnicodeSetFont(font);
    y += l.height;
  }
}

void CreditsScreen::CopyFrameToBackBuffer() const {
  BackBuffer& bb = TheBackBuffer();
  if (!bb.Exists()) return;
  const int w = std::min(kWidth, bb.width), h = std::min(kHeight, bb.height);
  for (int row = 0; row < h; ++row) {
    const uint16_t* src = frame.data() + static_cast<std::size_t>(row) * kWidth;
    const int64_t first = static_cast<int64_t>(row) * bb.width;
    const int64_t seam = bb.Seam();
    // A row that runs across the ring's seam goes in two pieces.
    const int before = static_cast<int>(std::clamp<int64_t>(seam - first, 0, w));
    if (before > 0) std::memcpy(&bb.pixels[static_cast<std::size_t>(bb.PositionOf(first))], src, sizeof(uint16_t) * before);
    if (before < w)
      std::memcpy(&bb.pixels[static_cast<std::size_t>(bb.PositionOf(first + before))], src + before,
                  sizeof(uint16_t) * (w - before));
  }
  MarkScreenChanged();
}

void RunCredits() {
  CreditsScreen credits;
  credits.Run();
}
