#pragma once
// The credits: the lines of "credits.dat" rise from the bottom of a 640 x 480 picture one pixel a
// frame at about 30 frames a second, each centred in its own Unicode font and colour, while the
// credits' songs play in turn. CreditsScreen::Run takes over the program until they end (a key or a
// mouse button, or the last line gone past the top) and answers the window's messages itself.
#include <cstdint>
#include <functional>
#include <vector>

#include "screens/credits_file.h"

// Keeps the frames 33 ms apart: time to spare is slept away, time lost is made up by advancing
// several frames at once.
class CFrameTimer {
 public:
  static constexpr int32_t kMsPerFrame = 33;
  void StartFrame(uint32_t now) { start = now; }
  void EndFrame(uint32_t now) { end = now; }
  void Accumulate() { balance += kMsPerFrame - static_cast<int32_t>(end - start); }
  bool IsBehind() const { return balance < 0; }
  // The frames the time lost covers (the rest of the loss stays).
  int32_t TakeFramesToSkip();
  int32_t TakeBalance();

  uint32_t start = 0, end = 0;
  int32_t balance = 0;  // ms: positive, time to spare; negative, behind
  int32_t framesPerPeriod = 30;
};

// The credits' songs in file order; the next one wraps to the first.
struct CreditsSongList {
  int32_t count = 0, current = 0;
  int32_t songs[kMaxCreditsSongs] = {};
  void Append(int32_t song);
  int32_t Current() const { return count ? songs[current] : -1; }
  int32_t Next();
};

class CreditsScreen {
 public:
  static constexpr int kWidth = 640, kHeight = 480;
  static constexpr int kBackdropArt = 1280, kLoginArt = 5500;

  // False when "credits.dat" cannot be read or holds no line (nothing is drawn then).
  bool Run();
  bool Load();
  bool LoadFrom(std::span<const uint8_t> bytes);
  void Step();
  // Paints a frame on the back buffer's top-left 640 x 480 (whatever the screen size).
  void Draw();
  // One pending message of the program's queue answered here, not by the main window.
  void Pump();

  int32_t topLine = 0;
  int32_t rise = -30;
  bool ended = false;
  std::vector<CreditsLine> lines;
  CreditsSongList songs;
  CFrameTimer timer;
  // The backdrop's picture, decoded once (every frame starts as a copy of it).
  std::vector<uint16_t> backdrop;
  bool songStarted = false;
  // Tests: runs after each frame is drawn (a slow frame advances the clock here).
  std::function<void()> afterDraw;

 private:
  void Advance();
};

// The default colour and font the last credits left for the next run.
CreditsDefaults& TheCreditsDefaults();
// The credits button: the credits, then the login screens again.
void RunCredits();
