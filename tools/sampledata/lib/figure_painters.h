#pragma once
// The sample's figures, drawn procedurally: a person (bodies 400 and 401), worn clothes and a
// sword, a horse to ride (body 204), a small beast (body 1) and a dog (body 217). Every figure is
// a few shaded limbs of a small three-dimensional skeleton, seen from the five stored directions
// (0 facing the viewer, 2 facing left, 4 facing away), posed per action and frame.
#include <cstdint>

#include "tools/sampledata/lib/anim_writer.h"

namespace sampledata {

// Animation bodies of the sample.
constexpr int kHumanMale = 400;
constexpr int kHumanFemale = 401;
constexpr int kHorseBody = 204;
constexpr int kBeastBody = 1;
constexpr int kDogBody = 217;

// Animation ids of the sample's worn items (people layout, bodies of type 4) and their layers.
struct WornAnim {
  int animId;
  int layer;
};
constexpr WornAnim kShirtAnim{405, 5};
constexpr WornAnim kPantsAnim{406, 4};
constexpr WornAnim kBootsAnim{407, 3};
constexpr WornAnim kHatAnim{408, 6};
constexpr WornAnim kCloakAnim{409, 20};
constexpr WornAnim kSwordAnim{410, 1};

// What a person's frame shows: the body itself or one worn item.
enum class FigurePart { Body, Shirt, Pants, Boots, Hat, Cloak, Sword };

// The people actions the sample draws and their frame counts (0 for an action not drawn).
int PeopleFrameCount(int action);
FramePicture PaintPerson(int body, FigurePart part, int action, int storedDirection, int frame);
AnimPalette PersonPalette(int body, FigurePart part);

// Horse: walk (0), run (1), stand (2).
int HorseFrameCount(int action);
FramePicture PaintHorse(int action, int storedDirection, int frame);
AnimPalette HorsePalette();

// Beast: walk (0), stand (1), two deaths (2, 3).
int BeastFrameCount(int action);
FramePicture PaintBeast(int action, int storedDirection, int frame);
AnimPalette BeastPalette();

// Dog (an animal body): every action of its layout, 0 to 12.
int DogFrameCount(int action);
FramePicture PaintDog(int action, int storedDirection, int frame);
AnimPalette DogPalette();

}  // namespace sampledata
