/*
 * Plays the credits in a blocking loop. Run loads and measures the lines, then repeats Step until
 * Pump sees a key, a mouse button or a closing message, or Advance sees the last line leave. Step
 * spends the time balance of earlier frames, by sleeping or by advancing further, then draws and
 * presents once. Draw copies the backdrop and sets the visible lines over it, piece by piece,
 * because the back buffer is a ring in which the picture may not lie in one stretch.
 */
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
  // A balance of -70 gives 2 frames and leaves -4, as division and remainder both round toward
  // zero. Less than 33 ms of loss gives 0 frames and stays for later.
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
  // With three songs the index runs 0, 1, 2, 0; a single song follows itself.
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
  // The font is global state shared with other drawing, so it is put back after each line. Sizes
  // are measured once here, since Advance and Draw rely on them in every frame.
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
  // Filling the backdrop with the login art keeps Draw from decoding the credits picture again,
  // and clearing the lines leaves no text, so the last frame is the bare login picture.
  backdrop.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
  DrawGumpClipped(SpanCopy, kLoginArt, kClip, 0, 0, backdrop.data(), kWidth, kHeight);
  lines.clear();
  Draw();
  InvalidateScreen();
  return true;
}

void CreditsScreen::Pump() {
  platform::Message m;
  // At most one message is taken per call; Step calls again after each slice of sleep.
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
    // The extra frame is the one due now; the others make up lost time. All are advanced but only
    // the final position is drawn.
    frames = timer.TakeFramesToSkip() + 1;
  } else {
    sleep = timer.TakeBalance();
  }
  while (sleep > 0 && !ended) {
    // Sleeping 25 ms takes slices of 20 and 5, with input answered after each, so a key need not
    // wait for the whole sleep.
    const uint32_t slice = std::min<uint32_t>(static_cast<uint32_t>(sleep), kSleepSliceMs);
    platform::WaitForMessage(slice);
    sleep -= static_cast<int32_t>(slice);
    Pump();
  }
  if (!ended) Pump();
  if (ended) return;
  // Only the work between StartFrame and EndFrame is timed. A frame that took 10 ms adds 23 to the
  // balance, and one that took 50 takes 17 away.
  timer.StartFrame(TickSource());
  for (int32_t i = 0; i < frames; ++i) Advance();
  Draw();
  PresentBackBuffer();
  if (afterDraw) afterDraw();
  timer.EndFrame(TickSource());
  timer.Accumulate();
}

namespace {

// A part of the screen's top-left 640 x 480 whose pixels lie in one stretch of the ring: screen
// pixel (x, y) of it is pixels[(y - top) * pitch + (x - left)].
struct RingPiece {
  // Points into the back buffer's own storage; the piece owns nothing.
  uint16_t* pixels;
  int32_t pitch, left, top, width, height;
};

// The pieces of a w x h rectangle at the screen's top left: the rows before the ring's seam, the row
// the seam cuts (in two), the rows after it.
int RingPieces(BackBuffer& bb, int w, int h, RingPiece (&out)[4]) {
  int n = 0;
  auto add = [&](int left, int top, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const int64_t at = bb.PositionOf(static_cast<int64_t>(top) * bb.width + left);
    out[n++] = {&bb.pixels[static_cast<std::size_t>(at)], bb.width, left, top, width, height};
  };
  const int64_t seam = bb.Seam();
  // In a buffer 800 wide, a seam at 80300 falls in row 100, column 300. For 640 x 480 that gives
  // rows 0 to 99, row 100 split at column 300, and rows 101 to 479. A seam below the rectangle is
  // held to h, leaving one piece.
  const int seamRow = static_cast<int>(std::min<int64_t>(seam / bb.width, h));
  const int seamColumn = static_cast<int>(seam % bb.width);
  if (seamColumn == 0) {
    add(0, 0, w, seamRow);
    add(0, seamRow, w, h - seamRow);
    return n;
  }
  add(0, 0, w, seamRow);
  if (seamRow < h) {
    add(0, seamRow, std::min(seamColumn, w), 1);
    // When the seam's column lies at or beyond w this width is not positive, and add drops the
    // piece.
    add(seamColumn, seamRow, w - seamColumn, 1);
    add(0, seamRow + 1, w, h - seamRow - 1);
  }
  return n;
}

}  // namespace

void CreditsScreen::Draw() {
  if (backdrop.empty()) {
    backdrop.assign(static_cast<std::size_t>(kWidth) * kHeight, 0);
    DrawGumpClipped(SpanCopy, kBackdropArt, kClip, 0, 0, backdrop.data(), kWidth, kHeight);
  }
  BackBuffer& bb = TheBackBuffer();
  if (!bb.Exists()) return;
  RingPiece pieces[4];
  const int count = RingPieces(bb, std::min(kWidth, bb.width), std::min(kHeight, bb.height), pieces);
  const int font = UnicodeGetFont();
  for (int p = 0; p < count; ++p) {
    const RingPiece& piece = pieces[p];
    for (int row = 0; row < piece.height; ++row)
      std::memcpy(piece.pixels + static_cast<std::size_t>(row) * piece.pitch,
                  &backdrop[static_cast<std::size_t>(piece.top + row) * kWidth + piece.left],
                  sizeof(uint16_t) * static_cast<std::size_t>(piece.width));
    const ScreenRect clip{0, 0, piece.width, piece.height};
    int y = kHeight - rise;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, topLine)); i < lines.size() && y <= kHeight - 1; ++i) {
      const CreditsLine& l = lines[i];
      if (y + l.height > piece.top && y < piece.top + piece.height) {
        if (l.font != UnicodeGetFont()) UnicodeSetFont(l.font);
        UnicodeDrawString(piece.pixels, piece.pitch, l.text.c_str(), (kWidth - l.width) / 2 - piece.left, y - piece.top,
                          static_cast<uint16_t>(l.colour), clip);
      }
      y += l.height;
    }
  }
  if (UnicodeGetFont() != font) UnicodeSetFont(font);
  MarkScreenChanged();
}

void RunCredits() {
  CreditsScreen credits;
  credits.Run();
}
