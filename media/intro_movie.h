#pragma once
// The intro: the chunked movie "music\intro.wve" (subtitled from the "intro" section), then the
// MPEG movie "music\intro.mpg", each when its file is found in the program folder or on the CD
// path. They play on the back buffer (its ring at 0, in its pixel layout) shown in the main window;
// music is off and the software cursor hidden meanwhile, and the window is not resized. A key or a
// click ends the current movie; closing the window or quitting ends the intro and is passed on to
// the program afterwards. A full redraw follows.
#include <functional>

#include "core/hook.h"
#include "media/movie_player.h"

// What the intro asks of the window layer. The program's wiring installs it.
struct IntroMovieHooks : HookTable {
  IntroMovieHooks() : HookTable("IntroMovie") {}
  // The software cursor is hidden while the intro plays and shown again afterwards.
  Hook<void(bool shown)> showSoftwareCursor{this, "showSoftwareCursor"};
};
IntroMovieHooks& IntroHooks();

// Plays the intro; true when a movie played.
bool PlayIntroMovie();
// True while the intro plays (the window procedure leaves the window and cursor alone).
bool IntroMoviePlaying();
// Asked by the movie player after each frame: 1 ends the movie.
int IntroAbortCheck();

// Placement of an MPEG picture of width x height: the source window (its central 640 x 480 on each
// axis that is larger) and the destination corner in the client area.
struct IntroMpegPlacement {
  int sourceX = 0, sourceY = 0, width = 0, height = 0;
  int destX = 0, destY = 0;
};
IntroMpegPlacement IntroMpegPlacementFor(int width, int height);

// Tests: the record of the chunked movie as the intro filled it last.
const MovieParams& IntroMovieParams();
namespace intro_movie {
// Tests: a change made to the chunked movie's record just before it plays (kept until the reset).
void AdjustChunkedParamsForTests(std::function<void(MovieParams&)> adjust);
void ResetForTests();
}  // namespace intro_movie
