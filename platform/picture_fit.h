#pragma once
// A picture shown on a larger output at its own shape: as large as fits, keeping its aspect,
// centred, with black bars on the two sides it does not reach (full screen on a display without
// a mode of the picture's size). Points of the output map back into the picture's coordinates, so
// the pointer and the clicks land where the picture shows them; a point on a bar maps outside the
// picture. Pure arithmetic, shared by the real backend's presenting and its input.
namespace platform {

struct PictureFit {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where a picture of pictureWidth x pictureHeight lies on an output of outputWidth x outputHeight.
// A picture or output without area gives the whole output.
PictureFit FitPicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);
// An output point in the picture's coordinates (rounded down; outside the picture on a bar).
void OutputToPicture(const PictureFit& fit, int pictureWidth, int pictureHeight, int& x, int& y);

}  // namespace platform
