#pragma once
// The sample installation's intro movies, drawn from code:
//  - "music/intro.wve": 320 x 240 at 15 frames a second, eight seconds (spanning the first two
//    subtitles of the "intro" section), with stereo block-ADPCM sound; a quarter of its frames in
//    each video kind (vector key and delta frames, transform intra frames, transform predicted
//    frames in the first and then the second colour conversion);
//  - "music/intro.mpg": 640 x 480 at 25 frames a second, three seconds of pictures and a tone,
//    encoded by FFmpeg's MPEG-1 video and MP2 encoders through the platform layer.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sampledata/lib/movie_video_encoders.h"

namespace sampledata {

constexpr int kIntroWidth = 320;
constexpr int kIntroHeight = 240;
constexpr int kIntroFramesPerSecond = 15;
constexpr int kIntroFrames = 120;
constexpr int kIntroSoundRate = 22050;

// The pictures: the palette scene of the vector frames, and the RGB scenes of the others.
IndexedPicture IntroPaletteFrame(int n, int width = kIntroWidth, int height = kIntroHeight);
RgbPicture IntroRgbFrame(int n, int width = kIntroWidth, int height = kIntroHeight);
// The video kind of frame n (1 to 4) and, for kind 4, whether it takes the second conversion.
int IntroFrameKind(int n);
bool IntroFrameStudio(int n);
// Stereo sound frames [first, first + count) of the intro's music.
std::vector<int16_t> IntroSound(int64_t first, int count);

// The whole chunked movie.
std::vector<uint8_t> BuildIntroMovie();
// Writes "music/intro.mpg"; false with the reason when the build has no MPEG support.
bool WriteIntroMpeg(const std::string& path, std::string* error);
// The MPEG's picture n (RGB, 640 x 480) and its known pixel colours (tests).
void IntroMpegPicture(int n, int width, int height, uint8_t* rgb);

void RegisterIntroWriters();

}  // namespace sampledata
