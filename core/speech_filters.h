#pragma once
// The ignore list and the obscene-word lists, and the masking of listed words in speech.
#include <cstddef>

void LoadSpeechFilterLists();
// Mask listed obscene words in place (8-bit and 16-bit text).
void MaskObsceneWordsA(char* text);
void MaskObsceneWords(char16_t* text);
