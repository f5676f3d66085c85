#pragma once
// The intro movie.
void PlayIntroMovie();
bool IntroMoviePlaying();
