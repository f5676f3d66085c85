#pragma once
// The sound side of the movie player: the movie's looped stream buffer of 32768 bytes (16-bit
// stereo at the stream's rate) on the sound manager's device, or on one of its own, or a simulated
// buffer whose play cursor moves 882 bytes a pass when there is no device; and the feeder, which
// every 15 ms copies queued sound slots from the sound ring into that buffer and publishes the
// sound clock (the frame stamp of the last slot written, or one more for every silent pass).
#include <cstdint>

struct MoviePlayer;

constexpr uint32_t kMovieSoundBufferBytes = 32768;
constexpr uint32_t kMovieSimulatedStep = 882;  // 10 ms of 22050 Hz stereo
constexpr int kMovieStillPassesBeforeSimulating = 100;  // 1.5 s of passes

void MovieInitSound(MoviePlayer& p);
void MovieCreateSoundBuffer(MoviePlayer& p);
void MovieReleaseSoundBuffer(MoviePlayer& p);
void MovieShutdownSound(MoviePlayer& p);
// 0 on success, 1 when the thread could not be started.
int MovieStartSoundThread(MoviePlayer& p);
// 1 when no thread was started, else 0 once it has left its loop and been joined.
int MovieStopSoundThread(MoviePlayer& p);
// One pass of the feeder: what the sound thread does every 15 ms (tests call it directly).
void MovieSoundPass(MoviePlayer& p);
