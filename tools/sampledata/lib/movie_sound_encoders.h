#pragma once
// The movie format's sound encoders: sound header bodies and sound data bodies of 16-bit PCM,
// block ADPCM (mono or stereo, the best filter and shift per block) and IMA ADPCM. Each ADPCM
// encoder can hand back what the decoder will make of its output.
#include <cstdint>
#include <span>
#include <vector>

#include "media/movie_sound_codecs.h"

// A sound header body setting bits, channels, compression and rate (and an ignored first record).
std::vector<uint8_t> EncodeMovieSoundHeader(const MovieSoundFormat& format);

// `samples` interleaved by channel (1 or 2 channels).
std::vector<uint8_t> EncodeMoviePcm(std::span<const int16_t> samples, int channels);
// Block ADPCM of whole 28-frame blocks (the last one padded with silence). The history starts at
// the given values (written into the body's prefix); `decoded`, when given, receives the stereo
// output the decoder will produce.
std::vector<uint8_t> EncodeMovieBlockAdpcm(std::span<const int16_t> samples, int channels, BlockAdpcmHistory left,
                                           BlockAdpcmHistory right, std::vector<int16_t>* decoded);
// IMA ADPCM of stereo frames; the state carries on from chunk to chunk like the decoder's.
std::vector<uint8_t> EncodeMovieIma(std::span<const int16_t> stereo, ImaChannel& left, ImaChannel& right,
                                    std::vector<int16_t>* decoded);
