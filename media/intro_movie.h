#pragma once
// The intro movie.

// Plays the intro movie; answers whether a movie played (false while there is none to play).
bool PlayIntroMovie();
bool IntroMoviePlaying();
