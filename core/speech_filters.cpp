#include "core/speech_filters.h"

void LoadSpeechFilterLists() {}
void MaskObsceneWordsA(char*) {}
void MaskObsceneWords(char16_t*) {}
