#include "media/intro_movie.h"

// No movie is played yet.
bool PlayIntroMovie() { return false; }
bool IntroMoviePlaying() { return false; }
