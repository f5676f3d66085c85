#pragma once
// The sound error box: the text, a blank, the result's bracketed name when it is a known one, a
// blank and the extra text, caption "DirectSound Error", one OK button, no owner.
#include <string>

#include "platform/audio.h"

const char* SoundResultName(platform::SoundResult result);  // "(DSERR_...)" or ""
std::string FormatDirectSoundError(const char* text, platform::SoundResult result, const char* extra);
void ShowDirectSoundError(const char* text, platform::SoundResult result, const char* extra);
