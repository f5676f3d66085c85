/*
 * Holds an action back until a yes/no box is answered. The asking functions put what the answer
 * will need into one shared record, and the button callbacks read it there, because they are
 * handed nothing but the box. There is a single record, so a second question of the same kind
 * overwrites the data of the first. A target pick moves from the targeting state into the record;
 * from there it is either run or dropped with a cancel sent to the server.
 */
#include "windows/criminal_confirm.h"

#include <functional>
#include <utility>

#include "core/app.h"
#include "core/config.h"
#include "gump/button_callbacks.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "gump/yes_no_gump.h"
#include "net/network.h"
#include "net/world_packets.h"
#include "windows/game_view_hooks.h"
#include "windows/targeting_state.h"
#include "world/mobile.h"
#include "world/object_manager.h"

namespace {

struct Pending {
  // Kept as a serial and not a pointer, since the object can be deleted while the box is open; the
  // answer looks it up again.
  uint32_t targetSerial = 0;
  std::function<void(CDrawItem*)> pick;  // the target cursor's pick, kept while the box asks
  uint32_t attackSerial = 0;
};
Pending& P() {
  static Pending p;
  return p;
}

constexpr char kMayFlagCriminal[] = "This may flag you criminal!";
constexpr char kLowersNotoriety[] = "This will lower notoriety !";

}  // namespace

GameViewHooks& GameViewServices() { return HookTableInstance<GameViewHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (GameViewServices(), true);

bool TargetCursorUp() { return CApp::Instance().targeting && static_cast<bool>(Targeting().callback); }

bool TargetMayFlagCriminal(const CObj* object) {
  if (!Config().notorietyQuery || !object || !object->IsMobile()) return false;
  const auto* m = static_cast<const CMobile*>(object);
  const int harm = Targeting().harm;
  return (harm == 1 && !m->IsNotorietyNot1()) || (harm == 2 && !m->IsNotorietyNot4To6());
}

bool TargetNeedsConfirmation(const CObj* object) { return IsCriminalWarningFacet() && TargetMayFlagCriminal(object); }

void ConfirmCriminalTarget(uint32_t serial) {
  Pending& p = P();
  p.targetSerial = serial;
  p.pick = std::move(Targeting().callback);
  Targeting().harm = 0;
  gumpsvc::Get().endTargeting();
  ResetCursor(0);
  ShowYesNoBox(kMayFlagCriminal, &OnConfirmTargetYes, &OnConfirmTargetNo, nullptr);
}

void ConfirmAttack(uint32_t serial) {
  P().attackSerial = serial;
  ShowYesNoBox(CriminalWarningFlag() ? kMayFlagCriminal : kLowersNotoriety, &OnConfirmAttackYes, &CloseOwnerCallback,
               nullptr);
}

bool PickTargetObject(CObj* object) {
  if (!TargetCursorUp()) return false;
  if (TargetNeedsConfirmation(object)) {
    // TargetNeedsConfirmation is true only for a non-null mobile, so the cast and the read of the
    // serial need no test here.
    ConfirmCriminalTarget(static_cast<CDynamicObj*>(object)->serial);
    return true;
  }
  PickTarget(object);
  return true;
}

void OnConfirmTargetYes(CGump* box) {
  Pending& p = P();
  // The record is emptied before the pick runs, so a pick that opens another question can store
  // its own without this call wiping it afterwards.
  std::function<void(CDrawItem*)> pick = std::move(p.pick);
  p.pick = nullptr;
  CDynamicObj* object = GetObjectBySerial(p.targetSerial);
  if (object && pick) {
    pick(object);
  } else {
    // The object went meanwhile: the server still waits for an answer to its cursor.
    GameViewServices().sendTargetCancel();
  }
  CloseOwnerCallback(box);
}

void OnConfirmTargetNo(CGump* box) {
  P().pick = nullptr;
  GameViewServices().sendTargetCancel();
  CloseOwnerCallback(box);
}

void OnConfirmAttackYes(CGump* box) {
  PacketBuffer p;
  BuildAttackRequest(p, P().attackSerial);
  SendPacket(p);
  CloseOwnerCallback(box);
}

void criminal_confirm::ResetForTests() { P() = Pending{}; }
