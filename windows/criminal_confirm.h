#pragma once
// The questions before an action that may flag the player criminal or lower its notoriety: a pick
// under a harmful target cursor on an innocent (or a helpful one on a criminal or murderer), and an
// attack on an innocent. Each opens a yes/no box; the answers send what the action would have sent.
#include <cstdint>

class CGump;
class CObj;
class CDrawItem;

// A target cursor is up and a pick waits for it.
bool TargetCursorUp();
// With "NotorietyQuery" on: the object is a mobile and the cursor harms an innocent (harm 1,
// notoriety 1) or helps a criminal or murderer (harm 2, notoriety 4-6). The game view asks then,
// on every facet.
bool TargetMayFlagCriminal(const CObj* object);
// The same where criminal warnings apply (IsCriminalWarningFacet): barks and status bars ask only
// there.
bool TargetNeedsConfirmation(const CObj* object);
// Ends the targeting (the pick waiting for it is kept for the answer) and asks "This may flag you
// criminal!". Yes hands the object of the serial to that pick (or, when the object is gone, answers
// the cursor with "no target"); no answers with "no target".
void ConfirmCriminalTarget(uint32_t serial);
// Asks before an attack on the serial: "This may flag you criminal!" while the criminal-warning
// flag is set, else "This will lower notoriety !". Yes sends the attack request; no only closes.
void ConfirmAttack(uint32_t serial);
// The pick under the target cursor on an object: asks first when TargetNeedsConfirmation, else the
// pick runs at once. Answers whether the cursor was up.
bool PickTargetObject(CObj* object);

// The buttons' callbacks.
void OnConfirmTargetYes(CGump* box);
void OnConfirmTargetNo(CGump* box);
void OnConfirmAttackYes(CGump* box);

namespace criminal_confirm {
void ResetForTests();
}  // namespace criminal_confirm
