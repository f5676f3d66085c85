/*
 * Turns pictures of palette indices into animation entries and fills an indexed file with the
 * sample's figures. SampleAnimations walks bodies and actions, AddAction has each stored direction
 * painted frame by frame, and EncodeAnimEntry puts the palette and offset table before the frames
 * that EncodeAnimFrame has packed into runs. The number of actions looped over must match the
 * stride of each layout, or one body's entries would run into the next.
 */
#include "tools/sampledata/lib/anim_writer.h"

#include <algorithm>
#include <functional>

#include "core/le_bytes.h"
#include "tools/sampledata/lib/figure_painters.h"

namespace sampledata {
namespace {

// Read as a run header this would be a run of 4095 pixels at x 511, so ordinary runs near the
// anchor cannot be mistaken for it.
constexpr uint32_t kFrameEnd = 0x7FFF7FFF;

// Packs x and y into 10 bits each and the length into 12. Negative positions wrap as two's
// complement, so x -3, y -1, count 5 gives 0xFF7FF005. Positions must lie in -512 to 511 and a run
// may hold at most 4095 pixels, because the masks cut off anything beyond.
uint32_t RunHeader(int32_t x, int32_t y, int32_t count) {
  return (static_cast<uint32_t>(x) & 0x3FF) << 22 | (static_cast<uint32_t>(y) & 0x3FF) << 12 |
         (static_cast<uint32_t>(count) & 0xFFF);
}

}  // namespace

std::vector<uint8_t> EncodeAnimFrame(const FramePicture& p) {
  // The bounds start inside out, so maxX is still -1 after the scan when no pixel was stored.
  int32_t minX = p.width, maxX = -1, minY = p.height, maxY = -1;
  for (int32_t y = 0; y < p.height; ++y)
    for (int32_t x = 0; x < p.width; ++x)
      if (p.indices[static_cast<size_t>(y * p.width + x)]) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  std::vector<uint8_t> b;
  if (maxX < 0) {  // nothing stored: an empty frame at the anchor
    for (int i = 0; i < 4; ++i) PutLE16(b, 0);
    PutLE32(b, kFrameEnd);
    return b;
  }
  // With the anchor at (10, 20) and stored pixels in x 4 to 12 and y 5 to 19, w is 9, h is 15 and
  // the centre is (6, 0). Reading it back gives left 10 - 6 = 4 and top 20 - 0 - 15 = 5.
  const int32_t w = maxX - minX + 1, h = maxY - minY + 1;
  // Placement: left = anchor x - centre x, top = anchor y - centre y - height.
  const int32_t centreX = p.anchorX - minX, centreY = p.anchorY - minY - h;
  PutLE16(b, static_cast<uint16_t>(centreX));
  PutLE16(b, static_cast<uint16_t>(centreY));
  PutLE16(b, static_cast<uint16_t>(w));
  PutLE16(b, static_cast<uint16_t>(h));
  for (int32_t y = minY; y <= maxY; ++y) {
    int32_t x = minX;
    while (x <= maxX) {
      while (x <= maxX && !p.indices[static_cast<size_t>(y * p.width + x)]) ++x;
      if (x > maxX) break;
      const int32_t start = x;
      while (x <= maxX && p.indices[static_cast<size_t>(y * p.width + x)]) ++x;
      // Run positions count from the anchor and not from the cropped corner, so cropping does not
      // move the figure.
      PutLE32(b, RunHeader(start - p.anchorX, y - p.anchorY, x - start));
      for (int32_t i = start; i < x; ++i) b.push_back(p.indices[static_cast<size_t>(y * p.width + i)]);
    }
  }
  PutLE32(b, kFrameEnd);
  return b;
}

std::vector<uint8_t> EncodeAnimEntry(const AnimPalette& palette, const std::vector<FramePicture>& frames) {
  std::vector<uint8_t> b;
  for (uint16_t c : palette) PutLE16(b, c);
  PutLE32(b, static_cast<uint32_t>(frames.size()));
  std::vector<std::vector<uint8_t>> encoded;
  // A picture without width becomes an empty record and gets offset 0 below. One with a width but
  // no stored pixels still gets a 12-byte frame.
  for (const FramePicture& f : frames) encoded.push_back(f.width > 0 ? EncodeAnimFrame(f) : std::vector<uint8_t>{});
  // Offsets count from byte 512: the count word, the table, then the frames one after another.
  uint32_t at = 4 + 4 * static_cast<uint32_t>(frames.size());
  for (const auto& e : encoded) {
    // With two frames the first starts at 4 + 8 = 12; if it takes 12 bytes, the second starts at
    // 24. No real frame can start at 0, which leaves that value free to mean no frame.
    PutLE32(b, e.empty() ? 0 : at);
    at += static_cast<uint32_t>(e.size());
  }
  for (const auto& e : encoded) b.insert(b.end(), e.begin(), e.end());
  return b;
}

namespace {

// One entry per stored direction of an action.
void AddAction(IndexedFile& file, int32_t (*entry)(int, int, int), int body, int action, int frames,
               const AnimPalette& palette, const std::function<FramePicture(int dir, int frame)>& paint) {
  if (frames <= 0) return;
  for (int dir = 0; dir < 5; ++dir) {
    std::vector<FramePicture> pictures;
    for (int f = 0; f < frames; ++f) pictures.push_back(paint(dir, f));
    file.Set(entry(body, action, dir), EncodeAnimEntry(palette, pictures));
  }
}

}  // namespace

IndexedFile SampleAnimations() {
  IndexedFile file(kAnimEntries);
  const struct {
    int body;
    FigurePart part;
  } people[] = {{kHumanMale, FigurePart::Body},         {kHumanFemale, FigurePart::Body},
                {kShirtAnim.animId, FigurePart::Shirt}, {kPantsAnim.animId, FigurePart::Pants},
                {kBootsAnim.animId, FigurePart::Boots}, {kHatAnim.animId, FigurePart::Hat},
                {kCloakAnim.animId, FigurePart::Cloak}, {kSwordAnim.animId, FigurePart::Sword}};
  for (const auto& p : people) {
    // Worn items follow the male body's poses.
    const int poseBody = p.part == FigurePart::Body ? p.body : kHumanMale;
    // 35 actions of 5 directions fill the 175 entries that PeopleEntry reserves for a body.
    for (int action = 0; action < 35; ++action)
      AddAction(file, PeopleEntry, p.body, action, PeopleFrameCount(action), PersonPalette(poseBody, p.part),
                [&](int dir, int f) { return PaintPerson(poseBody, p.part, action, dir, f); });
  }
  for (int action = 0; action < 13; ++action)
    AddAction(file, AnimalEntry, kHorseBody, action, HorseFrameCount(action), HorsePalette(),
              [&](int dir, int f) { return PaintHorse(action, dir, f); });
  // 22 actions of 5 directions fill a monster's 110 entries, as 13 actions fill an animal's 65.
  for (int action = 0; action < 22; ++action)
    AddAction(file, MonsterEntry, kBeastBody, action, BeastFrameCount(action), BeastPalette(),
              [&](int dir, int f) { return PaintBeast(action, dir, f); });
  for (int action = 0; action < 13; ++action)
    AddAction(file, AnimalEntry, kDogBody, action, DogFrameCount(action), DogPalette(),
              [&](int dir, int f) { return PaintDog(action, dir, f); });
  return file;
}

}  // namespace sampledata
