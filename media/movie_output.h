#pragma once
// The picture side of the movie player: the colour tables for the screen's layout, the two frame
// surfaces (A: the picture being built, B: the previous one), the dispatch of each queued frame to
// its codec, and the presentation of surface A on the screen surface at the place and size the
// flags ask for, clipped to the screen.
#include <cstdint>

struct MoviePlayer;

// Once per movie, before the first frame.
void MovieSetupOutput(MoviePlayer& p);
// Decodes the frame in the slot into surface A; false (one error line) when the frame breaks its
// codec's format, in which case nothing visible changed.
bool MovieDecodeFrame(MoviePlayer& p, int slot);
void MoviePresentFrame(MoviePlayer& p);
void MovieSwapFrameBuffers(MoviePlayer& p);
void MovieFreeDecoder(MoviePlayer& p);

// Where surface A lands on the screen: the destination's top-left corner and size.
struct MoviePlacement {
  int x = 0, y = 0, width = 0, height = 0;
};
MoviePlacement MoviePlacementOf(const MoviePlayer& p);
