/*
 * Turns a figure's body and state into an animation entry number and a frame. GetMobileAnimIndex
 * aliases the body and picks a layout from its type and body sets; it then either cycles a frame
 * from the counter or, when a frame is requested, translates the action into the numbering of that
 * body. GetCorpseAnimIndex works from the corpse's direction byte instead. Both end in
 * EntryNumber, which computes the number.
 */
#include "scene/anim_select.h"

#include "core/random.h"
#include "render/anim_frames.h"
#include "world/body_types.h"
#include "world/def_tables.h"
#include "world/mobile.h"
#include "world/player_movement.h"
#include "world/tile_data.h"

namespace {

enum class Layout { Monster, Animal, People };

struct LayoutInfo {
  int32_t base, firstBody, perBody;
};
// Rows must stand in the order of Layout, which EntryNumber uses as the index. At five entries an
// action, perBody holds 22, 13 and 35 actions, matching the limits 21, 12 and 34 tested further
// down.
constexpr LayoutInfo kLayouts[3] = {{0, 0, 110}, {22000, 200, 65}, {35000, 400, 175}};

// The action conversions between layouts: [action 0..21][column], -1 for the column's default.
enum Column { kAnimalToMonster, kMonsterToPeople, kMonsterToAnimal, kMonsterToType1 };
constexpr int kColumnDefault[4] = {1, 4, 2, 2};
constexpr int8_t kConversions[22][4] = {
    {0, 0, 0, 0},      {19, -1, -1, -1}, {-1, 21, 8, 8},  {11, 22, 12, 8}, {-1, 9, 5, 5},    {4, 11, 6, 6},
    {5, 13, 5, 5},     {10, 18, 5, 5},   {2, 19, 5, 5},   {17, 9, 5, 5},   {18, 20, 7, 7},   {10, 3, 3, -1},
    {3, 16, 5, 5},     {-1, 17, 5, 5},   {-1, 16, 5, 5},  {-1, 30, -1, -1}, {-1, 30, -1, -1}, {-1, 5, 9, 3},
    {-1, 6, 10, 4},    {-1, 1, 1, 1},    {-1, -1, -1, -1}, {-1, 20, 7, 7},
};

// An action outside 0..21 or a -1 cell gives the column's default: in kAnimalToMonster, action 2
// finds -1 and becomes 1, while action 3 becomes 11.
int Convert(Column c, int action) {
  if (action >= 0 && action < 22 && kConversions[action][c] >= 0) return kConversions[action][c];
  return kColumnDefault[c];
}

bool OneOf(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// Weapons that stand in war mode with action 8.
bool IsWarStanceWeapon(int anim) {
  return anim >= 611 && anim <= 651 &&
         OneOf(anim, {611, 612, 613, 614, 615, 616, 617, 621, 624, 626, 628, 634, 636, 639, 641, 646, 648, 649, 651});
}
// Items in the second hand that run and walk as if the hand were empty.
bool IsUnarmedGaitItem(int anim) { return anim >= 576 && anim <= 993 && OneOf(anim, {576, 577, 578, 579, 580, 581, 582, 992, 993}); }

int WornAnim(const CDynamicObj* item) { return item ? ItemAnimationId(item->drawGraphic) : -1; }

bool EntryNumber(Layout layout, int body, int facing, int action, uint32_t& entry) {
  const LayoutInfo& l = kLayouts[static_cast<int>(layout)];
  int32_t slot = body - l.firstBody;
  // Without a slot, entry is left as it was. Body 401 in the People layout with action 4 gives
  // 35000 + 175 + 20 = 35195, plus the stored direction.
  if (slot < 0) return false;
  entry = static_cast<uint32_t>(l.base + slot * l.perBody + StoredAnimDirection(facing) + action * 5);
  return true;
}

int AliasThrough(DefKind kind, int id) { return DefTableSet::Alias(kind, id); }

// An animal's gait: one standing frame, or five-frame cycles of walking (0) and running (1).
void AnimalGait(bool standing, bool running, int& action, int& cycle) {
  if (standing) {
    cycle = 1;
  } else {
    cycle = 5;
    action = running ? 1 : 0;
  }
}

}  // namespace

int ItemAnimationId(int graphic) { return ItemTile(graphic).extra1; }
int ItemTileLayer(int graphic) { return ItemTile(graphic).quality; }

FigureState FigureStateOf(const CMobile& m) {
  FigureState s;
  s.direction = m.direction;
  s.frame = m.GetAnimFrame();
  s.action = m.animAction + m.animRepeatCounter;
  s.mobile = &m;
  if (m.IsPlayer()) {
    s.counter = PlayerWalk().stepCounter;
    s.running = PlayerWalk().running != 0;
  } else {
    s.counter = m.animCounter;
    s.running = m.running != 0;
  }
  return s;
}

int MountItemToBody(int g) {
  static const int kBodies[][2] = {{16032, 226}, {16033, 228}, {16034, 204}, {16035, 210}, {16036, 218}, {16037, 219},
                                   {16038, 220}, {16039, 116}, {16040, 117}, {16041, 114}, {16042, 115}, {16043, 170},
                                   {16044, 171}, {16045, 132}, {16047, 120}, {16048, 121}, {16049, 119}, {16050, 118},
                                   {16051, 144}, {16052, 122}, {16053, 177}, {16054, 178}, {16055, 179}, {16056, 188},
                                   {16058, 187}};
  for (const auto& b : kBodies)
    if (b[0] == g) return b[1];
  return 200;
}

bool GetMobileAnimIndex(int body, const FigureState& s, AnimPick& out) {
  out = {};
  if (body == 0) return true;
  // The type before aliasing is kept because a requested action must be converted further down
  // when the alias changes the type.
  const int ownType = GetBodyType(body);
  const DefTable* bodyDef = DefTableSet::Table(DefKind::Body);
  const int k = bodyDef && bodyDef->FindEntry(static_cast<uint16_t>(body)) ? AliasThrough(DefKind::Body, body) : body;
  const int type = GetBodyType(k);
  const bool typeChanged = type != ownType;

  const CMobile* m = s.mobile;
  const bool standing = m && m->standing;
  const bool war = m && m->warMode;
  const bool ghost = m && m->IsAltHumanBody();
  const CDynamicObj* hand1 = m ? m->Equipment(1) : nullptr;
  const CDynamicObj* hand2 = m ? m->Equipment(2) : nullptr;

  // Both paths below use the layout found here, but action and cycle matter only when no frame is
  // requested. Branches that set neither, such as a held light in war mode, keep action 2 and
  // cycle 10.
  Layout layout = Layout::People;
  int action = 2, cycle = 10;
  if (type == 0 || (type == 2 && IsBodySetE(k))) {
    if (IsBodySetI(k)) {
      action = 0;
    } else if (IsBodySetF(k)) {
      layout = Layout::Animal;
      AnimalGait(standing, s.running, action, cycle);
    } else {
      layout = Layout::Monster;
      if (standing) {
        action = IsBodySetC(k) ? 8 : 1;
        cycle = IsBodySetC(k) ? 6 : 1;
      } else {
        action = s.running ? (IsBodySetD(k) ? 19 : 0) : 0;
      }
    }
  } else if (type == 1) {
    layout = Layout::Monster;
    if (standing)
      cycle = 1;
    else
      action = s.running ? 1 : 0;
  } else if (type == 2) {
    layout = Layout::Animal;
    AnimalGait(standing, s.running, action, cycle);
  } else {
    // The rider's own body decides whether the figure is mounted, so the worn items sit with it.
    const bool mounted = m && IsHumanBody(m->graphic) && m->Equipment(25);
    // True only while the figure being resolved is itself the light in the second hand, since body
    // must equal that item's animation id.
    const bool heldLight = hand2 && WornAnim(hand2) == body && (hand2->GetTileFlags() & TileFlag::LightSource);
    if (standing && mounted) {
      action = heldLight ? 28 : 25;
      cycle = heldLight ? 7 : 1;
    } else if (standing && (!war || ghost)) {
      action = heldLight ? 0 : 4;
      cycle = heldLight ? 10 : 1;
    } else if (standing) {
      if (!heldLight) {
        action = IsWarStanceWeapon(WornAnim(hand1)) || IsWarStanceWeapon(WornAnim(hand2)) ? 8 : 7;
        cycle = 1;
      }
    } else if (mounted) {
      action = s.running ? 24 : 23;
      cycle = 5;
    } else if (s.running) {
      action = !hand2 || IsUnarmedGaitItem(WornAnim(hand2)) ? 2 : 3;
    } else if (!war || ghost) {
      action = hand2 && !IsUnarmedGaitItem(WornAnim(hand2)) ? 1 : 0;
    } else {
      action = 15;
    }
  }

  const int facing = s.direction & 7;
  if (s.frame == -1) {
    if (!EntryNumber(layout, k, facing, action, out.entry)) return false;
    if (cycle > 1) {
      // Frames run from 0 to cycle - 2, and the second modulo keeps a negative counter in range:
      // with cycle 5, counter 7 gives 3 and counter -1 also gives 3. A cycle of 1 must not get
      // here, as it would divide by zero.
      int32_t n = cycle - 1;
      out.frame = ((s.counter % n) + n) % n;
    }
    return true;
  }

  int a = s.action;
  if (a == 12 && !IsBodySetJ(k)) a = type == 0 ? 4 : (type == 1 || type == 2) ? 5 : 16;
  switch (type) {
    case 0:
      a = AliasThrough(DefKind::Anim3, a);
      if (a > 21) a = 1;
      break;
    case 1:
      a = AliasThrough(DefKind::Anim4, a);
      if (a > 8) a = 2;
      break;
    case 2:
      a = AliasThrough(DefKind::Anim1, a);
      if (a > 12) a = 2;
      break;
    default: a = AliasThrough(DefKind::Anim2, a); break;
  }
  // The tests read the two types, not the action, so at most one conversion applies; other type
  // pairs keep the number.
  if (typeChanged) {
    if (ownType == 2 && type == 0) a = Convert(kAnimalToMonster, a);
    if (ownType == 0 && type == 3) a = Convert(kMonsterToPeople, a);
    if (ownType == 0 && type == 2) a = Convert(kMonsterToAnimal, a);
    if (ownType == 0 && type == 1) a = Convert(kMonsterToType1, a);
  }
  // Only the first matching set in this chain applies, but the E and F step below works on its
  // result: for a body in both A and E, 21 becomes 10 and then 17 or 18, depending on set B.
  if (IsBodySetH(k)) {
    if (a >= 7 && a <= 16) a = 4;
    else if (a == 19) a = 0;
    else if (a >= 20) a = 1;
  } else if (IsBodySetG(k)) {
    if (a == 10 || a == 15 || a == 16) a = 1;
    else if (a == 11) a = 17;
  } else if (IsBodySetA(k)) {
    if (a == 21) a = 10;
  } else if (IsBodySetI(k)) {
    a = Convert(kMonsterToPeople, a);
  }
  if (IsBodySetE(k)) {
    const bool b = IsBodySetB(k);
    switch (a) {
      case 0: break;
      case 1: a = 19; break;
      case 2: case 3: case 4: case 7: case 11: a = 1; break;
      // Outside set B, 5 or 6 is drawn anew on each call, so repeated calls with the same state
      // can give different entries.
      case 5: case 6: a = b ? 4 : 5 + (NextRandom() & 1); break;
      case 8: a = 2; break;
      case 9: a = 17; break;
      case 10: a = b ? 17 : 18; break;
      case 12: a = 3; break;
      default: if (a > 12) a = 1; break;
    }
  } else if (IsBodySetF(k)) {
    a = Convert(kMonsterToAnimal, a);
  }
  // Only the low seven bits count, so 130 becomes 2. A result still above 34 resets the frame
  // along with the action, so the requested frame is not applied to the replacement.
  int chosen = a & 0x7F;
  out.frame = s.frame;
  if (chosen > 34) chosen = out.frame = 0;
  return EntryNumber(layout, k, facing, chosen, out.entry);
}

bool GetCorpseAnimIndex(int body, int directionByte, AnimPick& out) {
  out = {};
  const int k = AliasThrough(DefKind::Corpse, body);
  const int type = GetBodyType(k);
  // Bit 7 picks between two variants of the action, and the low three bits are the facing: 0x83
  // gives variant 1, facing 3. Type 1 has a single action and ignores the variant.
  const int v = (directionByte >> 7) & 1;
  const int facing = directionByte & 7;
  Layout layout = Layout::Monster;
  int action = 2 + v;
  out.frame = 5;
  if (type == 1) {
    action = 8;
  } else if (type == 3 || type == 4 || IsBodySetI(k)) {
    layout = Layout::People;
    action = 21 + v;
  } else if ((type == 2 && !IsBodySetE(k)) || IsBodySetF(k)) {
    layout = Layout::Animal;
    action = 8 + 4 * v;
  } else {
    out.frame = 3;
  }
  return EntryNumber(layout, k, facing, action, out.entry);
}
