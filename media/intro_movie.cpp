/*
 * Plays the intro at startup: a chunked movie first and an MPEG movie second, each only if its
 * file is found. Both draw into the back buffer and present it themselves, and both take window
 * messages while they run, so input can end them. PlayIntroMovie switches off the music, resizing
 * and the software cursor around the playback and restores them after it. A close or quit seen on
 * the way is kept in the shared state and posted again at the end.
 */
#include "media/intro_movie.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/language_manager.h"
#include "core/view_state.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/mpeg_stream.h"
#include "platform/window.h"
#include "render/back_buffer.h"
#include "render/dirty_rects.h"
#include "render/pixel_format.h"
#include "render/unicode_draw.h"
#include "render/unicode_layout.h"

namespace {

// State of the running intro, shared by the message checks and PlayIntroMovie, which resets the
// counters and flags at each start. The parameters and the test hook outlive a run.
struct IntroState {
  bool playing = false;
  int abortCalls = 0;
  bool closeSeen = false;
  bool quitSeen = false;
  int quitCode = 0;
  MovieParams params;
  std::function<void(MovieParams&)> adjustForTests;
};
IntroState& S() {
  static IntroState s;
  return s;
}

// The file in the program folder, else on the CD path, as a path of the file system; empty when
// in neither.
std::string FindIntroFile(const char* name) {
  auto existing = [](const std::string& path) -> std::string {
    if (!platform::FileExists(path, true)) return {};
    return platform::ResolvePathIgnoringCase(path).value_or(std::string());
  };
  // The program folder wins; the CD path is tried only when it is set and the first search found
  // nothing.
  std::string found = existing(CApp::get_HDpath(name));
  const char* cd = FileManager::getCDPath();
  if (found.empty() && cd && *cd) found = existing(CApp::get_CDpath(name));
  return found;
}

MovieScreen BackBufferScreen() {
  BackBuffer& bb = TheBackBuffer();
  // The last value is the row pitch in pixels, equal to the width because the rows lie without
  // gaps.
  return {bb.pixels.data(), bb.width, bb.height, bb.width};
}

void FillScreenBlack() {
  BackBuffer& bb = TheBackBuffer();
  std::fill(bb.pixels.begin(), bb.pixels.end(), 0);
  MarkScreenWritten();
}

void ShowBackBuffer() { PresentBackBufferNow(); }

// What the intro does with a close or quit: the intro ends, and the message is posted again after.
bool NoteEndingMessage(const platform::Message& m) {
  if (m.message == platform::WM_CLOSE) {
    S().closeSeen = true;
    return true;
  }
  if (m.message == platform::WM_QUIT) {
    S().quitSeen = true;
    S().quitCode = static_cast<int>(m.wParam);
    return true;
  }
  return false;
}

bool IsRestoreCommand(const platform::Message& m) {
  // The low four bits of a system command belong to the system, so they are masked off before
  // comparing: 0xF122 still counts as 0xF120, restore.
  return m.message == platform::WM_SYSCOMMAND && (m.wParam & 0xFFF0) == platform::SC_RESTORE;
}

// One waiting message during the MPEG movie: true when it ends the movie.
bool MpegMessageEnds() {
  platform::Message m;
  // Takes at most one message per call, so a full queue does not hold up the frames.
  if (!platform::PeekMessage(m)) return false;
  if (NoteEndingMessage(m)) return true;
  switch (m.message) {
    case platform::WM_KEYDOWN:
    case platform::WM_LBUTTONDOWN:
    case platform::WM_MBUTTONDOWN:
    case platform::WM_RBUTTONDOWN: return true;
    default:
      if (IsRestoreCommand(m)) return true;
      platform::DispatchMessage(m);
      return false;
  }
}

// Copies the part of the frame that lies inside the back buffer. What is clipped on the left or
// top is skipped in the source too: with destX -10 and sourceX 0, copying starts at source column
// 10. The pitch counts pixels, not bytes.
void BlitMpegFrame(const uint16_t* pixels, int pitch, const IntroMpegPlacement& at) {
  BackBuffer& bb = TheBackBuffer();
  int left = std::max(0, at.destX), top = std::max(0, at.destY);
  int right = std::min(bb.width, at.destX + at.width), bottom = std::min(bb.height, at.destY + at.height);
  for (int y = top; y < bottom; ++y) {
    const uint16_t* src = pixels + static_cast<size_t>(at.sourceY + y - at.destY) * pitch + at.sourceX + (left - at.destX);
    std::copy(src, src + (right - left), bb.pixels.begin() + static_cast<ptrdiff_t>(y) * bb.width + left);
  }
  ShowBackBuffer();
}

// Returns false only when the stream cannot be opened; a movie ended early by input still counts
// as played.
bool PlayMpeg(const std::string& path) {
  std::string error;
  std::unique_ptr<platform::MpegStream> stream = platform::MpegStream::Open(path, Use565(), &error);
  if (!stream) {
    KSReport::error("PlayIntroMovie: the MPEG movie \"%s\" does not play: %s.\n", path.c_str(), error.c_str());
    return false;
  }
  IntroMpegPlacement at = IntroMpegPlacementFor(stream->Width(), stream->Height());
  stream->Start();
  for (;;) {
    const uint16_t* pixels = nullptr;
    int pitch = 0;
    platform::MpegStream::Next next = stream->Poll(&pixels, &pitch);
    if (next == platform::MpegStream::Next::End) break;
    if (next == platform::MpegStream::Next::Frame) BlitMpegFrame(pixels, pitch, at);
    // Messages are looked at on each pass, with or without a new frame, so input is noticed
    // between frames as well.
    if (MpegMessageEnds()) break;
    // Waits briefly only when the next frame is not due yet; after a frame the stream is polled
    // again at once.
    if (next == platform::MpegStream::Next::NotDue) platform::WaitForMessage(5);
  }
  KSReport::message("PlayIntroMovie: the MPEG movie showed %lld frames.\n",
                    static_cast<long long>(stream->FramesDelivered()));
  return true;
}

void FillChunkedMovieParams(MovieParams& m) {
  m = MovieParams{};
  m.flags = kMoviePlaySound | kMovieAbortCallback | kMovieDoubleWidth | kMovieEveryOtherLine;
  if (IsFullScreen()) {
    m.flags |= kMovieCentreX | kMovieCentreY;
  } else {
    // In a window the 640 by 480 picture is centred by hand: a client area of 800 by 600 gives the
    // offset 80, 60.
    ClientSize c = MainClientSize();
    m.flags |= kMovieAddScreenX | kMovieAddScreenY;
    m.screenX = (c.width - 640) / 2;
    m.screenY = (c.height - 480) / 2;
  }
  // Points straight into the back buffer's pixels, so the buffer must exist before this and keep
  // its size while the movie plays.
  m.screen = BackBufferScreen();
  m.showScreen = &ShowBackBuffer;
  m.format = Use565() ? MoviePixelFormat::Rgb565() : MoviePixelFormat::Rgb555();
  m.soundDevice = SoundManager::Device();
  m.abortCallback = &IntroAbortCheck;
}

void SetSubtitles() {
  // Without a started language manager the section is null.
  MovieSetSubtitleSection(LanguageManager::isStarted()
                              ? LanguageManager::loadSection("intro", LanguageManager::getUserLanguageCodeString(),
                                                             "intro", false, false, false)
                              : nullptr);
  MovieSetTextExtentCallback([](const char16_t* text) {
    int32_t w = 0, h = 0, third = 0;
    UnicodeCalcInfo(text, &w, &h, &third);
    return static_cast<int>(w);
  });
  MovieSetTextDrawCallback(&UnicodeDrawString);
}

}  // namespace

IntroMpegPlacement IntroMpegPlacementFor(int width, int height) {
  IntroMpegPlacement p;
  // Each axis on its own: a side of at most 640 (480) shows whole, a larger one its centre.
  auto axis = [](int size, int window, int* source, int* shown) {
    if (size <= window) {
      *source = 0;
      *shown = size;
    } else {
      *source = size / 2 - window / 2;
      *shown = window;
    }
  };
  // A width of 800 shows 640 columns from source column 80; a width of 320 shows all of them from
  // column 0.
  axis(width, 640, &p.sourceX, &p.width);
  axis(height, 480, &p.sourceY, &p.height);
  return p;
}

bool IntroMoviePlaying() { return S().playing; }

// The chunked player's callback: a nonzero result ends the movie. It handles one message per call,
// and unlike the MPEG loop it does not end on the middle mouse button.
int IntroAbortCheck() {
  IntroState& s = S();
  // The second call of a run blackens the whole screen once.
  if (++s.abortCalls == 2) FillScreenBlack();
  platform::Message m;
  if (!platform::PeekMessage(m)) return 0;
  if (NoteEndingMessage(m)) return 1;
  switch (m.message) {
    case platform::WM_KEYDOWN:
    case platform::WM_LBUTTONDOWN:
    case platform::WM_RBUTTONDOWN: return 1;
    // The repaint is also dispatched below, so the window still handles it.
    case platform::WM_PAINT: FillScreenBlack(); break;
    default:
      if (IsRestoreCommand(m)) return 1;
      break;
  }
  platform::DispatchMessage(m);
  return 0;
}

IntroMovieHooks& IntroHooks() { return HookTableInstance<IntroMovieHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_introTableMadeAtLoad = (IntroHooks(), true);

bool PlayIntroMovie() {
  // Nothing has been changed yet at these early returns, so there is nothing to restore.
  if (!platform::WindowExists() || platform::IsMinimised()) return false;
  const std::string chunked = FindIntroFile("music\\intro.wve");
  const std::string mpeg = FindIntroFile("music\\intro.mpg");
  if (chunked.empty() && mpeg.empty()) return false;
  BackBuffer& bb = TheBackBuffer();
  // Both movies write into the back buffer, so it has to exist before the first fill.
  if (!bb.Exists()) CreateBackBuffer(MainClientSize().width, MainClientSize().height);
  bb.SetRingOffset(0);
  FillScreenBlack();

  IntroState& s = S();
  s.playing = true;
  s.abortCalls = 0;
  s.closeSeen = s.quitSeen = false;
  IntroHooks().showSoftwareCursor(false);
  platform::SetResizable(false);
  // Remembered so that a player who had the music off does not get it switched on afterwards.
  const bool musicWasOn = MusicManager::IsEnabled();
  MusicManager::EnableMusic(false);
  SetSubtitles();

  bool played = false;
  if (!chunked.empty()) {
    FillChunkedMovieParams(s.params);
    // Runs after the parameters are filled, so a test can override any of them.
    if (s.adjustForTests) s.adjustForTests(s.params);
    played = MoviePlay(chunked, s.params) || played;
  }
  // A key or click ends only the chunked movie and the MPEG one still follows; a close or quit
  // skips it.
  if (!mpeg.empty() && !s.closeSeen && !s.quitSeen) {
    FillScreenBlack();
    played = PlayMpeg(mpeg) || played;
  }

  IntroHooks().showSoftwareCursor(true);
  s.playing = false;
  platform::SetResizable(Config().allowWindowResize);
  MusicManager::EnableMusic(musicWasOn);
  FillScreenBlack();
  InvalidateScreen();
  MarkScreenChanged();
  // The message loops took these messages out of the queue. They are posted again only after
  // everything is restored, so the program's own loop can act on them.
  if (s.closeSeen) {
    platform::Message close;
    close.message = platform::WM_CLOSE;
    platform::PostMessage(close);
  }
  if (s.quitSeen) platform::PostQuitMessage(s.quitCode);
  return played;
}

const MovieParams& IntroMovieParams() { return S().params; }

void intro_movie::AdjustChunkedParamsForTests(std::function<void(MovieParams&)> adjust) {
  S().adjustForTests = std::move(adjust);
}

void intro_movie::ResetForTests() { S() = IntroState{}; }
