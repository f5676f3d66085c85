#include "media/intro_movie.h"
void PlayIntroMovie() {}
bool IntroMoviePlaying() { return false; }
