#pragma once
// Mobile action animations (a swing, a spell gesture, a bow, a death): CMobile::Animate starts one
// and puts the mobile on the animated-item list; UpdateAnimations steps every listed mobile once
// per presented frame; at the end the mobile returns to its normal pose, leaves the list, the
// sequence waiting for it moves on and a dying mobile is released.
//
// The list walk survives the release of any mobile: a mobile leaving the list while it is walked
// leaves a hole that the walk skips and that is closed when the outermost walk ends.
#include <cstddef>

class CMobile;

// Appends the mobile when it is not listed (animSlot -1) and marks it listed.
void AddAnimatedItem(CMobile* mobile);
// Ends the mobile's animation: its normal pose is drawn, it leaves the list, its sequence moves on;
// a dying mobile other than the player is then released (answers 1; flag 1, the mobile's own
// destructor, keeps it). Answers 0 otherwise.
int RemoveAnimatedItem(CMobile* mobile, int flag);
// Once per presented frame: every listed mobile counts a call and changes frame when its counter
// passes its delay (a delay of d changes frame every d + 2 calls).
void UpdateAnimations();
// One frame change of one mobile (forwards or backwards, repeats, one reversal), or the end.
void StepActionAnimation(CMobile* mobile);

// Tests: how many mobiles are listed, and an empty list.
namespace action_animations {
std::size_t ListedCount();
void ResetForTests();
}  // namespace action_animations
