/*
 * Steps the action animations of mobiles from one shared list. AddAnimatedItem appends a mobile,
 * UpdateAnimations counts its calls and steps it, and StepActionAnimation hands it to
 * RemoveAnimatedItem once no frame, repeat or reversal is left. The animSlot field marks a mobile
 * as listed, so it must change together with the list. Ending an animation can start another or
 * release the mobile, and the list has to bear both during a walk.
 */
#include "world/action_animations.h"

#include <algorithm>
#include <vector>

#include "world/mobile.h"
#include "world/world_actions.h"

namespace {

struct AnimatedList {
  std::vector<CMobile*> mobiles;  // in list order; null where a mobile left during a walk
  // A depth rather than a flag, so that a nested walk does not close holes while an outer one
  // still holds an index.
  int walking = 0;
  bool holes = false;
};

AnimatedList& List() {
  static AnimatedList l;
  return l;
}

void CloseHoles() {
  AnimatedList& l = List();
  // Erasing during a walk would shift later mobiles down and make the walk skip one.
  if (l.walking > 0 || !l.holes) return;
  l.mobiles.erase(std::remove(l.mobiles.begin(), l.mobiles.end(), nullptr), l.mobiles.end());
  l.holes = false;
}

void Unlist(CMobile* mobile) {
  AnimatedList& l = List();
  auto it = std::find(l.mobiles.begin(), l.mobiles.end(), mobile);
  if (it == l.mobiles.end()) return;
  if (l.walking > 0) {
    *it = nullptr;
    l.holes = true;
  } else {
    l.mobiles.erase(it);
  }
}

// The mobile is drawn again after a change of what it shows.
template <class Change>
void Redrawn(CMobile* mobile, Change change) {
  if (mobile->inList) {
    mobile->RemoveFromDrawList();
    change();
    mobile->AddToDrawList();
  } else {
    change();
  }
}

}  // namespace

void AddAnimatedItem(CMobile* mobile) {
  if (!mobile || mobile->animSlot != -1) return;
  List().mobiles.push_back(mobile);
  mobile->animSlot = 1;
}

int RemoveAnimatedItem(CMobile* mobile, int flag) {
  if (!mobile) return 0;
  // Read now, because the field is cleared before the test below.
  const int32_t wasDying = mobile->dying;
  if (mobile->animSlot != -1) {
    if (flag == 0)
      Redrawn(mobile, [mobile] { mobile->animating = 0; });
    else
      mobile->animating = 0;
    // Off the list before the sequence moves on: a next command that animates this mobile again
    // puts it back on and is stepped.
    Unlist(mobile);
    mobile->animSlot = -1;
    CSequence* sequence = mobile->animSequence;
    // Cleared before the advance, so that a sequence attached by the next command is not wiped
    // afterwards.
    mobile->animSequence = nullptr;
    if (sequence) WorldActions().advanceSequence(sequence);
  }
  mobile->dying = 0;
  if (wasDying && !mobile->IsPlayer() && flag == 0) {
    RemoveDeathLinks(0, mobile->serial, false);
    return 1;
  }
  return 0;
}

void UpdateAnimations() {
  AnimatedList& l = List();
  ++l.walking;
  // Mobiles appended during the walk are stepped in it too, as the list's order says.
  for (std::size_t i = 0; i < l.mobiles.size(); ++i) {
    // Indexed afresh each round, because an append may move the vector's storage.
    CMobile* m = l.mobiles[i];
    if (!m) continue;
    // The old count is compared: with a delay of 2, calls seeing 0, 1 and 2 only count, and the
    // fourth, seeing 3, steps and resets to 0.
    const uint16_t before = m->animDelayCounter;
    m->animDelayCounter = static_cast<uint16_t>(before + 1);
    if (before > m->animDelay) StepActionAnimation(m);
  }
  --l.walking;
  CloseHoles();
}

void StepActionAnimation(CMobile* m) {
  if (!m) return;
  bool ended = false;
  Redrawn(m, [m, &ended] {
    m->animDelayCounter = 0;
    if (m->animReverse == 0) {
      // With 4 frames and a repeat count of 2, frames 0 to 3 run, the counter goes from 0 to 1,
      // they run again, and then the animation turns or ends.
      if (m->animFrame + 1 < m->animFrameCount) {
        ++m->animFrame;
      } else if (m->animRepeatCounter != m->animRepeatCount - 1) {
        ++m->animRepeatCounter;
        m->animFrame = 0;
      } else if (m->animBounce != 0) {
        // The bounce is used up at the turn, which limits it to one reversal; stepping back at
        // once avoids showing the last frame twice.
        m->animReverse = 1;
        m->animBounce = 0;
        --m->animFrame;
      } else {
        ended = true;
      }
    } else {
      if (m->animFrame != 0 && m->animFrame <= m->animFrameCount) {
        --m->animFrame;
      } else if (m->animRepeatCounter != 0) {
        // Counting the repeats down again gives the way back as many passes as the way forward.
        --m->animRepeatCounter;
        m->animFrame = static_cast<uint16_t>(m->animFrameCount - 1);
      } else if (m->animBounce != 0) {
        m->animReverse = 0;
        m->animBounce = 0;
        ++m->animFrame;
      } else {
        ended = true;
      }
    }
  });
  // Kept outside the lambda, since Redrawn still uses the mobile after the change and ending may
  // release it.
  if (ended) RemoveAnimatedItem(m, 0);
}

std::size_t action_animations::ListedCount() {
  const AnimatedList& l = List();
  return static_cast<std::size_t>(std::count_if(l.mobiles.begin(), l.mobiles.end(), [](CMobile* m) { return m; }));
}

void action_animations::ResetForTests() {
  // Mobiles still marked as listed could not be added again.
  for (CMobile* m : List().mobiles)
    if (m) m->animSlot = -1;
  List() = AnimatedList{};
}
