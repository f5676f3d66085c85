/*
 * Draws animation frames procedurally: a paint function builds a Figure for one stored direction,
 * adds capsules and quads in the figure's own axes, and Paint sorts them by depth and fills
 * palette indices on a fixed canvas. Poses come from the action and frame; a person's passes
 * through a Skeleton that body and worn parts share, so a shirt painted as a picture of its own
 * fits the body of the same frame. The palette functions colour the same index constants, and
 * index 0 stays background.
 */
#include "tools/sampledata/lib/figure_painters.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace sampledata {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The anchor is the ground point between the feet. Put drops whatever falls outside the canvas, so
// a figure drawn too large is cut off without an error.
constexpr int kCanvasWidth = 112, kCanvasHeight = 120, kAnchorX = 56, kAnchorY = 104;

// Each channel must stay within 0 to 31, or it spills into its neighbour. Rgb(31, 0, 0) gives
// 0x7C00.
constexpr uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r << 10) | (g << 5) | b); }

// A material's three shades, light to dark.
void Shades(AnimPalette& p, uint8_t first, uint16_t light, uint16_t middle, uint16_t dark) {
  p[first] = light;
  p[first + 1] = middle;
  p[first + 2] = dark;
}
// For details too small to show shading. ShadeOf still adds 0 to 2 to the index, so all three
// entries must be filled.
void Shades(AnimPalette& p, uint8_t first, uint16_t flat) { Shades(p, first, flat, flat, flat); }

// A point of a figure's skeleton: l forward, w to the figure's left, u up (pixels).
struct P3 {
  double l = 0, w = 0, u = 0;
};
P3 operator+(P3 a, P3 b) { return {a.l + b.l, a.w + b.w, a.u + b.u}; }
P3 Mix(P3 a, P3 b, double t) { return {a.l + (b.l - a.l) * t, a.w + (b.w - a.w) * t, a.u + (b.u - a.u) * t}; }

// A point on the picture, with its depth (larger: nearer the viewer).
struct P2 {
  double x = 0, y = 0, depth = 0;
};

// The screen directions of the figure's forward and left axes for a stored direction: 0 faces
// the viewer (down the screen), 2 faces left, 4 faces away; the ground is seen at half height.
struct View {
  double fx, fy, lx, ly;
};
// Left is forward turned a quarter: facing the viewer, forward is (0, 1) and left is (1, 0), so
// the figure's left hand shows on the right of the picture.
View ViewOf(int storedDirection) {
  static const double kForward[5][2] = {{0, 1}, {-0.7071, 0.7071}, {-1, 0}, {-0.7071, -0.7071}, {0, -1}};
  const double fx = kForward[storedDirection % 5][0], fy = kForward[storedDirection % 5][1];
  return View{fx, fy, fy, -fx};
}
// Depth is the position on the ground alone; height only moves a point up the picture. Facing the
// viewer, {4, 0, 10} has depth 4 and lands at x 0, y 4 * 0.5 - 10 = -8.
P2 Project(const View& v, P3 p) {
  const double depth = p.l * v.fy + p.w * v.ly;
  return {p.l * v.fx + p.w * v.lx, depth * 0.5 - p.u, depth};
}

// The material that clears what lies behind it: the body in front of a cloak hides that part.
constexpr uint8_t kErase = 0xFF;

// A shaded limb: a capsule between two points (a disc when they are one), or a filled quad.
struct Shape {
  P2 a, b;
  double radius = 0;
  uint8_t shade = 0;  // first of three palette indices: light, middle, dark
  bool quad = false;
  P2 corners[4];
  double depth = 0;
};

class Figure {
 public:
  explicit Figure(int storedDirection) : view_(ViewOf(storedDirection)) {}

  // Lays the figure down on the picture: turned about its feet by `turn` (radians, positive to
  // the right) and flattened as it nears the ground, so a body lying on the ground reads as one
  // from every direction.
  void Tilt(double turn) {
    // Place applies the turn as shapes are added, so Tilt has to come before the first Limb or
    // Quad; earlier shapes would stay upright. A quarter turn gives squash_ 0.55.
    tiltCos_ = std::cos(turn);
    tiltSin_ = std::sin(turn);
    squash_ = 1 - 0.45 * std::fabs(std::sin(turn));
  }

  // The ends are stored in picture coordinates, while the radius is neither turned nor flattened.
  // depthBias changes only the painting order, to settle which of two shapes at nearly the same
  // depth covers the other.
  void Limb(P3 a, P3 b, double radius, uint8_t shade, double depthBias = 0) {
    Shape s;
    s.a = Place(a);
    s.b = Place(b);
    s.radius = radius;
    s.shade = shade;
    s.depth = (s.a.depth + s.b.depth) / 2 + depthBias;
    shapes_.push_back(s);
  }
  void Ball(P3 c, double radius, uint8_t shade, double depthBias = 0) { Limb(c, c, radius, shade, depthBias); }
  void Quad(P3 a, P3 b, P3 c, P3 d, uint8_t shade) {
    Shape s;
    s.quad = true;
    s.shade = shade;
    const P3 p[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
      s.corners[i] = Place(p[i]);
      s.depth += s.corners[i].depth / 4;
    }
    shapes_.push_back(s);
  }

  // Paints the shapes far to near into a picture around the anchor.
  FramePicture Paint() {
    FramePicture p;
    p.width = kCanvasWidth;
    p.height = kCanvasHeight;
    p.anchorX = kAnchorX;
    p.anchorY = kAnchorY;
    p.indices.assign(static_cast<size_t>(p.width * p.height), 0);
    // The sort must be stable: shapes of equal depth keep the order in which they were added. Seen
    // from the side, hair and head tie, and the face shows because the head is added later.
    std::stable_sort(shapes_.begin(), shapes_.end(), [](const Shape& x, const Shape& y) { return x.depth < y.depth; });
    for (const Shape& s : shapes_) s.quad ? FillQuad(p, s) : FillCapsule(p, s);
    return p;
  }

 private:
  // Turns the projected point about the anchor, then flattens it. Depth stays that of the upright
  // figure, so a falling body keeps its standing paint order. At +90 degrees a head at (0, -50)
  // goes to x 50 and y -1.35, the last term lifting it by 0.45 * 3.
  P2 Place(P3 p) const {
    P2 q = Project(view_, p);
    const double x = q.x * tiltCos_ - q.y * tiltSin_, y = q.x * tiltSin_ + q.y * tiltCos_;
    return {x, y * squash_ - (1 - squash_) * 3, q.depth};
  }

  static void Put(FramePicture& p, int x, int y, uint8_t index) {
    const int px = x + kAnchorX, py = y + kAnchorY;
    if (px >= 0 && py >= 0 && px < p.width && py < p.height) p.indices[static_cast<size_t>(py * p.width + px)] = index;
  }
  // Light falls from the upper left: the lit third of a limb takes its light shade.
  static uint8_t ShadeOf(const Shape& s, double nx, double ny) {
    if (s.shade == kErase) return 0;
    // nx and ny are the offset from the limb's axis in radii, y pointing down. The top edge (0,
    // -1) gives 0.8 and the light shade, the axis itself 0 and the middle one.
    const double lit = -0.6 * nx - 0.8 * ny;
    return static_cast<uint8_t>(s.shade + (lit > 0.35 ? 0 : lit < -0.35 ? 2 : 1));
  }
  // Tests each pixel's centre against the nearest point of the axis; clamping t rounds the ends.
  // From (0, 0) to (10, 0) with radius 3, pixel (12, 1) has t 1.25, clamped to 1; it lies 2.9 from
  // that end, so it is painted, in the dark shade.
  static void FillCapsule(FramePicture& p, const Shape& s) {
    const double r = s.radius;
    const int x0 = static_cast<int>(std::floor(std::min(s.a.x, s.b.x) - r)), x1 = static_cast<int>(std::ceil(std::max(s.a.x, s.b.x) + r));
    const int y0 = static_cast<int>(std::floor(std::min(s.a.y, s.b.y) - r)), y1 = static_cast<int>(std::ceil(std::max(s.a.y, s.b.y) + r));
    const double dx = s.b.x - s.a.x, dy = s.b.y - s.a.y, len2 = dx * dx + dy * dy;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // A disc has len2 0, and t stays 0 to avoid dividing by it.
        double t = len2 > 0 ? ((px - s.a.x) * dx + (py - s.a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        const double cx = s.a.x + t * dx, cy = s.a.y + t * dy;
        const double ox = px - cx, oy = py - cy, d = std::sqrt(ox * ox + oy * oy);
        if (d > r) continue;
        Put(p, x, y, ShadeOf(s, d > 0 ? ox / r : 0, d > 0 ? oy / r : 0));
      }
  }
  // The corners must go around a convex outline in order, in either sense: a pixel is inside when
  // no two edges see its centre on opposite sides. Cloth is striped by picture column and ignores
  // the light: x 0 to 2 are dark, 3 to 8 middle, 9 to 11 dark again.
  static void FillQuad(FramePicture& p, const Shape& s) {
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const P2& c : s.corners) minX = std::min(minX, c.x), maxX = std::max(maxX, c.x), minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
      for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
        const double px = x + 0.5, py = y + 0.5;
        int sign = 0;
        bool inside = true;
        for (int i = 0; i < 4 && inside; ++i) {
          const P2& a = s.corners[i];
          const P2& b = s.corners[(i + 1) % 4];
          const double cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
          const int side = cross > 0 ? 1 : cross < 0 ? -1 : 0;
          if (side != 0 && sign != 0 && side != sign) inside = false;
          if (side != 0) sign = side;
        }
        // Folds towards the bottom hem are darker.
        if (inside && s.shade == kErase) Put(p, x, y, 0);
        else if (inside) Put(p, x, y, static_cast<uint8_t>(s.shade + ((x / 3) % 3 == 0 ? 2 : 1)));
      }
  }

  View view_;
  double tiltCos_ = 1, tiltSin_ = 0, squash_ = 1;
  std::vector<Shape> shapes_;
};

// ---------------------------------------------------------------------------------------------
// People

// Palette indices of a person's entries.
// Every material takes three indices: light, middle and dark.
enum : uint8_t { kSkin = 1, kHair = 4, kEye = 7, kLoin = 10, kCloth = 13, kMetal = 16, kLeather = 19 };

// In the pairs, index 0 is the figure's left (positive w) and 1 its right; the sword relies on
// hand[1].
struct Skeleton {
  P3 pelvis, neck, head;
  P3 hip[2], knee[2], foot[2];
  P3 shoulder[2], elbow[2], hand[2];
};

bool IsMountedAction(int a) { return a == 23 || a == 24 || a == 25; }
bool IsDeathAction(int a) { return a == 21 || a == 22; }

// Depends on its arguments alone, with no state between frames. phase divides by frames, so a
// cycle loops without showing its first pose twice; arc divides by frames - 1, so it returns to 0
// on the last frame. With five frames, frame 2 has arc 1. The std::max calls keep counts of 0 and
// 1 from dividing by zero.
Skeleton PersonPose(int action, int frame, int frames) {
  Skeleton k;
  const double phase = 2 * kPi * frame / std::max(frames, 1);
  if (IsMountedAction(action)) {
    const double bob = action == 25 ? 0 : std::sin(phase) * (action == 24 ? 2 : 1);
    // Height 34 is the top of the horse's barrel in PaintHorse (axis at 26, radius 8), so the two
    // must change together.
    k.pelvis = {0, 0, 34 + bob};
    k.neck = {0, 0, 50 + bob};
    k.head = {0.5, 0, 56 + bob};
    for (int s = 0; s < 2; ++s) {
      const double side = s == 0 ? 1 : -1;
      k.hip[s] = {0, 3.5 * side, 34 + bob};
      k.knee[s] = {3, 8 * side, 27 + bob};
      k.foot[s] = {1.5, 8.5 * side, 17 + bob};
      k.shoulder[s] = {0, 6 * side, 48 + bob};
      k.elbow[s] = {3.5, 7 * side, 41 + bob};
      k.hand[s] = {7, 4 * side, 39 + bob};
    }
    return k;
  }
  double swing = 0, arm = 0, lean = 0, bob = 0, spread = 3;
  bool warArms = action == 7 || action == 8 || action == 15;
  // Once through an action that plays forth and back: 0 at its ends, 1 in its middle.
  const double arc = std::sin(kPi * frame / std::max(frames - 1, 1));
  if (action == 0 || action == 1 || action == 15) {
    swing = 6 * std::sin(phase);
    arm = -5 * std::sin(phase);
    // Highest when the feet pass each other, lowest at full stride.
    bob = std::fabs(std::cos(phase));
  } else if (action == 2 || action == 3) {
    swing = 9 * std::sin(phase);
    arm = -8 * std::sin(phase);
    lean = 3;
    bob = 2 * std::fabs(std::cos(phase));
  } else if (action == 7 || action == 8) {
    spread = 5;
  } else if (action == 5) {
    lean = 1.5 * std::sin(phase);  // shifts its weight
  } else if (action == 32) {
    lean = 9 * arc;  // bows
  }
  k.pelvis = {lean * 0.3, 0, 27 + bob};
  k.neck = {lean, 0, 45 + bob};
  k.head = {lean + 0.5, 0, 51 + bob};
  for (int s = 0; s < 2; ++s) {
    const double side = s == 0 ? 1 : -1;
    const double footL = s == 0 ? swing : -swing;
    // Only a foot behind the body is lifted: with swing 5 the right foot is at -5 and rises by 2.
    const double lift = footL < 0 ? -footL * 0.4 : 0;
    k.hip[s] = {lean * 0.3, 3 * side, 26 + bob};
    k.foot[s] = {footL, spread * side, 1 + lift};
    k.knee[s] = {footL * 0.5 + 1.5 + lean * 0.2, (3 + spread) / 2 * side, 14 + bob * 0.5 + lift * 0.7};
    k.shoulder[s] = {lean, 6 * side, 43 + bob};
    if (warArms) {
      k.elbow[s] = {lean + 4, 7 * side, 38 + bob};
      k.hand[s] = {lean + 8, 5 * side, 39 + bob};
    } else if (action == 6) {
      // Stretches: the arms rise over the head and come down again.
      k.elbow[s] = {lean, 8 * side, 43 + 8 * arc};
      k.hand[s] = {lean + 1, 7 * side, 43 + 16 * arc};
    } else if ((action == 9 || action == 10) && s == 1) {
      // Swings the right arm from behind to the front (and back on the second round).
      const double t = static_cast<double>(frame) / std::max(frames - 1, 1), reach = action == 9 ? t : 1 - t;
      k.elbow[s] = {lean - 3 + 8 * reach, 7.5 * side, 38};
      // Action 10 runs the same curve backwards. At frame 3, halfway through 0 to 6, the hand is
      // 2.5 forward and at its highest, 36 + 6 = 42.
      k.hand[s] = {lean - 6 + 17 * reach, 7 * side, 36 + 6 * std::sin(kPi * reach)};
    } else {
      const double a = s == 0 ? arm : -arm;
      k.elbow[s] = {lean + a * 0.5, 7 * side, 35 + bob};
      k.hand[s] = {lean + a, 7.5 * side, 28 + bob};
    }
  }
  return k;
}

void PaintBody(Figure& f, const Skeleton& k, int body) {
  for (int s = 0; s < 2; ++s) {
    f.Limb(k.hip[s], k.knee[s], 2.6, kSkin);
    f.Limb(k.knee[s], k.foot[s], 2.4, kSkin);
    f.Limb(k.shoulder[s], k.elbow[s], 2.0, kSkin);
    f.Limb(k.elbow[s], k.hand[s], 1.9, kSkin);
    f.Limb(k.pelvis + P3{0, s == 0 ? 2.5 : -2.5, 0}, k.shoulder[s] + P3{0, s == 0 ? -2.0 : 2.0, 0}, 3.4, kSkin);
  }
  // Chest and back give the body its depth when it is seen from the side.
  for (double l : {-1.4, 1.4}) f.Limb(k.pelvis + P3{l, 0, 1}, k.neck + P3{l * 0.8, 0, -3}, 3.2, kSkin);
  f.Ball(k.pelvis + P3{0, 0, -1}, 4.2, kLoin, 0.5);
  f.Limb(k.neck + P3{0, 0, -2}, k.neck, 2.2, kSkin);
  // The hair is a slightly larger ball set back and up. Facing the viewer it lies behind the head
  // and shows as a rim; facing away it is nearer and covers most of the head.
  f.Ball(k.head + P3{-1.5, 0, 1.2}, 5.2, kHair);
  f.Ball(k.head, 5, kSkin);
  if (body == kHumanFemale) f.Limb(k.head + P3{-2, 0, 1}, k.neck + P3{-3, 0, -7}, 4, kHair, -0.5);
  for (int s = 0; s < 2; ++s) f.Ball(k.head + P3{4.4, s == 0 ? 1.8 : -1.8, 0.5}, 0.8, kEye);
}

// Paints one part alone, with radii a little above those in PaintBody so that it covers the limb
// beneath: 3.1 over a thigh of 2.6.
void PaintPart(Figure& f, const Skeleton& k, FigurePart part) {
  switch (part) {
    case FigurePart::Body: break;
    case FigurePart::Shirt:
      for (int s = 0; s < 2; ++s) {
        f.Limb(k.pelvis + P3{0, s == 0 ? 2.5 : -2.5, 1}, k.shoulder[s] + P3{0, s == 0 ? -2.0 : 2.0, 0.5}, 4.1, kCloth);
        f.Limb(k.pelvis + P3{s == 0 ? -1.4 : 1.4, 0, 2}, k.neck + P3{s == 0 ? -1.1 : 1.1, 0, -3}, 3.9, kCloth);
        f.Limb(k.shoulder[s], k.elbow[s], 2.6, kCloth);
        f.Limb(k.elbow[s], Mix(k.elbow[s], k.hand[s], 0.7), 2.4, kCloth);
      }
      break;
    case FigurePart::Pants:
      f.Ball(k.pelvis, 4.7, kCloth, 0.5);
      for (int s = 0; s < 2; ++s) {
        f.Limb(k.hip[s], k.knee[s], 3.1, kCloth);
        f.Limb(k.knee[s], Mix(k.knee[s], k.foot[s], 0.8), 2.9, kCloth);
      }
      break;
    case FigurePart::Boots:
      for (int s = 0; s < 2; ++s) {
        f.Limb(Mix(k.knee[s], k.foot[s], 0.6), k.foot[s], 3.0, kLeather);
        f.Limb(k.foot[s], k.foot[s] + P3{2.5, 0, 0}, 2.4, kLeather);
      }
      break;
    case FigurePart::Hat:
      f.Limb(k.head + P3{0, 6.5, 2.5}, k.head + P3{0, -6.5, 2.5}, 1.5, kCloth);
      f.Ball(k.head + P3{-0.5, 0, 3.5}, 4.6, kCloth, 0.2);
      break;
    // The erasing shapes are sorted by depth together with the cloth. Facing the viewer the quad
    // is behind the trunk, is painted first and loses the pixels the trunk covers; facing away it
    // is nearer, so the trunk takes nothing from it.
    case FigurePart::Cloak:
      // The body hides the part of the cloak behind it.
      for (int s = 0; s < 2; ++s) {
        f.Limb(k.hip[s], k.foot[s], 3, kErase);
        f.Limb(k.shoulder[s], k.hand[s], 2.4, kErase);
        f.Limb(k.pelvis + P3{0, s == 0 ? 2.5 : -2.5, 0}, k.shoulder[s] + P3{0, s == 0 ? -2.0 : 2.0, 0}, 4.2, kErase);
      }
      f.Ball(k.head, 5.3, kErase);
      f.Quad(k.shoulder[0] + P3{-2.5, 0.5, 1}, k.shoulder[1] + P3{-2.5, -0.5, 1}, k.pelvis + P3{-5, -9, -17},
             k.pelvis + P3{-5, 9, -17}, kCloth);
      break;
    case FigurePart::Sword: {
      const P3 hand = k.hand[1];
      f.Limb(hand + P3{0, 0, 2}, hand + P3{6, 0, 19}, 1.3, kMetal);
      f.Limb(hand + P3{0, 3, 3}, hand + P3{0, -3, 3}, 1.2, kLeather, 0.3);
      f.Ball(hand, 1.4, kLeather, 0.4);
      break;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The horse and the beast

enum : uint8_t { kCoat = 1, kMane = 4, kHoof = 7, kHorseEye = 10 };

enum : uint8_t { kSlime = 1, kEyeWhite = 4, kPupil = 7 };

enum : uint8_t { kFur = 1, kMuzzle = 4, kDogNose = 7 };

}  // namespace

// The poses depend on these numbers: six death frames match the division by 5 in PaintPerson, and
// seven swing frames give actions 9 and 10 an exact middle.
int PeopleFrameCount(int action) {
  switch (action) {
    case 0: case 1: case 2: case 3: case 15: return 10;
    case 4: case 7: case 8: case 25: return 1;
    case 5: case 6: case 23: case 24: case 32: return 5;
    case 9: case 10: return 7;
    case 21: case 22: return 6;
    default: return 0;
  }
}

// A death tilts the standing pose as a whole, and clothes get the same turn as the body, so they
// stay aligned. Frame 2 turns by 2 / 5 of 90 = 36 degrees. The turn is made on the picture, so 21
// falls to the right and 22 to the left in each stored direction.
FramePicture PaintPerson(int body, FigurePart part, int action, int storedDirection, int frame) {
  Figure f(storedDirection);
  const Skeleton k = PersonPose(action, frame, PeopleFrameCount(action));
  // Falling backwards (21) or forwards (22), lying on the ground by frame 5.
  if (IsDeathAction(action)) f.Tilt((action == 21 ? 1 : -1) * std::min(frame, 5) / 5.0 * kPi / 2);
  if (part == FigurePart::Body)
    PaintBody(f, k, body);
  else
    PaintPart(f, k, part);
  return f.Paint();
}

// The part makes no difference, since body and worn items share one set of indices; only the hair
// depends on the body.
AnimPalette PersonPalette(int body, FigurePart) {
  AnimPalette p{};
  Shades(p, kSkin, Rgb(28, 22, 17), Rgb(25, 18, 13), Rgb(20, 13, 9));
  if (body == kHumanFemale)
    Shades(p, kHair, Rgb(28, 23, 9), Rgb(24, 18, 6), Rgb(18, 13, 4));
  else
    Shades(p, kHair, Rgb(12, 7, 3), Rgb(9, 5, 2), Rgb(6, 3, 1));
  Shades(p, kLoin, Rgb(17, 15, 11), Rgb(14, 12, 9), Rgb(10, 8, 6));
  // Clothes are grey so that their hues colour them; metal and leather keep their own colours.
  Shades(p, kCloth, Rgb(26, 26, 26), Rgb(20, 20, 20), Rgb(14, 14, 14));
  Shades(p, kMetal, Rgb(25, 26, 29), Rgb(19, 20, 24), Rgb(12, 13, 17));
  Shades(p, kLeather, Rgb(17, 11, 5), Rgb(13, 8, 3), Rgb(9, 5, 2));
  Shades(p, kEye, Rgb(2, 2, 5));
  return p;
}

int HorseFrameCount(int action) { return action == 0 || action == 1 ? 4 : action == 2 ? 1 : 0; }

FramePicture PaintHorse(int action, int storedDirection, int frame) {
  Figure f(storedDirection);
  const double phase = 2 * kPi * frame / std::max(HorseFrameCount(action), 1);
  const double stride = action == 0 ? 4 : action == 1 ? 7 : 0;
  f.Limb({-11, 0, 26}, {11, 0, 26}, 8, kCoat);
  f.Limb({10, 0, 30}, {16, 0, 40}, 4.2, kCoat);
  f.Limb({9, 0, 34}, {14, 0, 44}, 2, kMane, -0.3);
  f.Limb({16, 0, 42}, {22, 0, 37}, 3.4, kCoat);
  for (int s = 0; s < 2; ++s) {
    const double side = s == 0 ? 1 : -1;
    f.Ball({16, 1.5 * side, 46}, 1.2, kMane);
    f.Ball({19, 2.6 * side, 41}, 0.8, kHorseEye, 0.2);
  }
  f.Limb({-12, 0, 30}, {-17, 0, 15}, 2.2, kMane);
  // Diagonal pairs of legs swing together.
  const double legL[4] = {9, 9, -9, -9}, legW[4] = {3.5, -3.5, 3.5, -3.5}, pair[4] = {1, -1, -1, 1};
  for (int i = 0; i < 4; ++i) {
    // Over four frames sin(phase) is 0, 1, 0, -1. Walking, the front left hoof goes 9, 13, 9, 5
    // and the front right one 9, 5, 9, 13, while the tops of the legs stay put.
    const double foot = legL[i] + pair[i] * stride * std::sin(phase);
    f.Limb({legL[i], legW[i], 22}, {foot, legW[i], 3}, 2, kCoat);
    f.Ball({foot, legW[i], 1.6}, 2.1, kHoof);
  }
  return f.Paint();
}

AnimPalette HorsePalette() {
  AnimPalette p{};
  Shades(p, kCoat, Rgb(21, 13, 6), Rgb(17, 10, 4), Rgb(12, 6, 2));
  Shades(p, kMane, Rgb(6, 4, 2), Rgb(4, 2, 1), Rgb(2, 1, 1));
  Shades(p, kHoof, Rgb(5, 5, 5));
  Shades(p, kHorseEye, Rgb(1, 1, 1));
  return p;
}

int BeastFrameCount(int action) { return action == 0 ? 10 : action == 1 ? 1 : action == 2 || action == 3 ? 4 : 0; }

FramePicture PaintBeast(int action, int storedDirection, int frame) {
  Figure f(storedDirection);
  const double phase = 2 * kPi * frame / std::max(BeastFrameCount(action), 1);
  // The absolute value makes two hops out of ten frames, with the body down at frames 0 and 5.
  const double hop = action == 0 ? 2.5 * std::fabs(std::sin(phase)) : 0;
  // Dying flattens it out.
  const double flat = action == 2 || action == 3 ? std::min(frame, 3) / 3.0 : 0;
  // Flattening spreads a point by up to half and sinks it to 0.3 of its height: at frame 3 the
  // body centre drops from 9 to 2.7. hop and flat belong to different actions, so one of them is
  // always 0.
  const auto at = [&](double l, double w, double u) { return P3{l * (1 + 0.5 * flat), w * (1 + 0.5 * flat), u * (1 - 0.7 * flat) + hop}; };
  f.Ball(at(0, 0, 9), 9 * (1 + 0.2 * flat), kSlime);
  f.Ball(at(-1.5, 0, 15), 6, kSlime, -0.5);
  for (int s = 0; s < 2; ++s) {
    const double side = s == 0 ? 1 : -1;
    f.Ball(at(7, 3.2 * side, 11), 2.1, kEyeWhite, 0.3);
    f.Ball(at(8.3, 3.2 * side, 11), 1.0, kPupil, 0.6);
    // Subtracting hop cancels what at() adds, so the feet stay on the ground while the body jumps.
    f.Ball(at(5, 5 * side, 1.5 - hop), 2.4, kSlime, -0.2);
    f.Ball(at(-5, 5 * side, 1.5 - hop), 2.4, kSlime, -0.2);
  }
  return f.Paint();
}

AnimPalette BeastPalette() {
  AnimPalette p{};
  Shades(p, kSlime, Rgb(9, 25, 8), Rgb(6, 20, 5), Rgb(3, 13, 3));
  Shades(p, kEyeWhite, Rgb(30, 30, 28));
  Shades(p, kPupil, Rgb(1, 1, 2));
  return p;
}

// ---------------------------------------------------------------------------------------------
// The dog

int DogFrameCount(int action) {
  switch (action) {
    case 2: return 1;               // stands
    case 8: case 12: return 6;      // dies (its corpse shows the last frame)
    case 10: return 3;              // sniffs
    default: return action <= 12 ? 5 : 0;  // walks, runs, sits, attacks, is hit
  }
}

FramePicture PaintDog(int action, int storedDirection, int frame) {
  Figure f(storedDirection);
  const int frames = DogFrameCount(action);
  const double phase = 2 * kPi * frame / std::max(frames, 1);
  const double arc = std::sin(kPi * frame / std::max(frames - 1, 1));
  const double stride = action == 0 ? 3 : action == 1 ? 5 : 0;
  // The full quarter turn is reached at frame 4 and held in frame 5, the last of six.
  if (action == 8 || action == 12) f.Tilt((action == 8 ? 1 : -1) * std::min(frame, 4) / 4.0 * kPi / 2);
  // Sitting (9) lowers the hindquarters; sniffing (10) lowers the head; attacks lunge forward.
  const double sit = action == 9 ? 5 * arc : 0;
  const double sniff = action == 10 ? 6 * arc : 0;
  // Every point below includes lunge, so the whole dog shifts, feet too, and is back in place on
  // the last frame.
  const double lunge = action >= 3 && action <= 7 ? 4 * arc : action == 11 ? -3 * arc : 0;
  f.Limb({-7 + lunge, 0, 13 - sit}, {7 + lunge, 0, 14}, 4.6, kFur);
  f.Limb({8 + lunge, 0, 15}, {12 + lunge, 0, 19 - sniff}, 2.6, kFur);
  f.Ball({13 + lunge, 0, 20 - sniff}, 3.4, kFur);
  f.Limb({15 + lunge, 0, 19 - sniff}, {18.5 + lunge, 0, 18 - sniff}, 1.6, kMuzzle);
  f.Ball({19 + lunge, 0, 18.2 - sniff}, 0.9, kDogNose, 0.3);
  for (int s = 0; s < 2; ++s) {
    const double side = s == 0 ? 1 : -1;
    f.Limb({12 + lunge, 1.8 * side, 22 - sniff}, {11.5 + lunge, 2.4 * side, 25.5 - sniff}, 1.0, kMuzzle);
    // The eyes share the nose's colour and the ears the muzzle's, so a change to either material
    // recolours both.
    f.Ball({15.5 + lunge, 1.6 * side, 20.5 - sniff}, 0.6, kDogNose, 0.4);
  }
  // The tail wags while it stands about.
  const double wag = (action == 2 || action == 9 || action == 10) ? 0 : 2 * std::sin(phase);
  f.Limb({-8 + lunge, 0, 15 - sit}, {-13 + lunge, wag, 20 - sit}, 1.2, kFur);
  const double legL[4] = {6, 6, -6, -6}, legW[4] = {2.2, -2.2, 2.2, -2.2}, pair[4] = {1, -1, -1, 1};
  for (int i = 0; i < 4; ++i) {
    const bool hind = legL[i] < 0;
    // Sitting slides the hind feet forward by 0.6 of the drop: 5 down gives 3 forward.
    const double foot = legL[i] + lunge + pair[i] * stride * std::sin(phase) + (hind ? sit * 0.6 : 0);
    f.Limb({legL[i] + lunge, legW[i], hind ? 12 - sit : 12}, {foot, legW[i], 1.2}, 1.3, kFur);
  }
  return f.Paint();
}

AnimPalette DogPalette() {
  AnimPalette p{};
  Shades(p, kFur, Rgb(24, 17, 9), Rgb(19, 13, 6), Rgb(13, 8, 4));
  Shades(p, kMuzzle, Rgb(28, 24, 18), Rgb(24, 20, 14), Rgb(18, 14, 9));
  Shades(p, kDogNose, Rgb(2, 2, 2));
  return p;
}

}  // namespace sampledata
