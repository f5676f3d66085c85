/*
 * Runs a macro one action at a time. StartMacro selects an entry of Macros(), and repeated calls
 * of StepMacro pass its current action to ExecuteMacroAction, moving on when that returns true and
 * trying the same action again when it returns false. The position, delay, target wait and the
 * remembered weapons and target live in the single MacroRunState behind MacroRun(). Actions on
 * windows go through FindMacroGump and OpenMacroGump; the others send packets, change settings or
 * call the MacroCalls hooks.
 */
#include "windows/macro_run.h"

#include <string>

#include "core/config.h"
#include "core/game_clock.h"
#include "core/system_message.h"
#include "core/unicode_text.h"
#include "core/view_state.h"
#include "gump/button_callbacks.h"
#include "gump/desktop_state.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/macro_file.h"
#include "gump/yes_no_gump.h"
#include "net/packet_codec.h"
#include "net/speech_queue.h"
#include "net/window_packets.h"
#include "net/world_packets.h"
#include "render/dirty_rects.h"
#include "windows/criminal_confirm.h"
#include "windows/item_actions.h"
#include "windows/macro_calls.h"
#include "windows/path_walk.h"
#include "windows/status_gump.h"
#include "windows/target_gump.h"
#include "windows/targeting_state.h"
#include "windows/world_requests.h"
#include "world/container_obj.h"
#include "world/dynamic_obj.h"
#include "world/mobile.h"
#include "world/object_manager.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/view_scroll.h"

MacroCallTable& MacroCalls() { return HookTableInstance<MacroCallTable>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_macroCallsMadeAtLoad = (MacroCalls(), true);

namespace {

// The macro stops when failedAttempts goes above this, not when it reaches it.
constexpr int kMaxFailedAttempts = 10;
// Counted in calls of StepMacro, not in milliseconds.
constexpr int kMaxTargetWait = 100;
constexpr int kArmDisarmWait = 22;
constexpr int kBackpackLayer = 21;

// Ownerless system messages of the macros: hue 0, font 3.
void Say(const char* text) { ShowSystemMessage(0, 3, text); }

// Null when there is no player or nothing on the backpack layer; callers must check.
CDynamicObj* Backpack() {
  CPlayerMobile* player = ThePlayer();
  return player ? player->Equipment(kBackpackLayer) : nullptr;
}

void Send(const PacketBuffer& p) { SendWindowPacket(p); }

void SendText(uint8_t type, const std::string& text) { SendWindowTextCommand(type, text.c_str()); }

void SendSpeech(const std::u16string& text, int type) {
  // The length includes the terminating zero, so "hi" is passed as 3.
  SendUnicodeSpeechThrottled(text.c_str(), static_cast<int32_t>(text.size()) + 1, type);
}

// The object is tested first because ThePlayer() may be null: two nulls would otherwise match, and
// a window without an object would pass as the player's.
bool IsPlayerWindow(const CGump* g) { return g->object && g->object == static_cast<const CObj*>(ThePlayer()); }

// The first top-level gump, front to back, that the test picks.
template <typename Test>
CGump* FindTopLevel(Test test) {
  for (CGump* g = CGumpManager::Head(); g; g = g->next) {
    // The walk ends at a gump that fails validation, since its next pointer cannot be relied on.
    if (!VALIDATE_PTR(g)) break;
    if (test(g)) return g;
  }
  return nullptr;
}

void OnQuitYes(CGump* owner) { MacroCalls().quitGame(owner); }

// Answers the target cursor and ends the targeting.
void AnswerTarget(uint8_t kind, uint32_t serial, int32_t x, int32_t y, int32_t z, uint16_t graphic) {
  // The answer is built before the cursor is hidden, while its id and flags still belong to the
  // cursor being answered. Coordinates are narrowed to 16 bits, so a z of -5 goes out as 65531.
  const TargetingState& t = Targeting();
  PacketBuffer p;
  BuildTargetResponse(p, kind, t.cursorId, t.cursorFlags, serial, static_cast<uint16_t>(x), static_cast<uint16_t>(y),
                      static_cast<uint16_t>(z), graphic);
  Send(p);
  HideTargetCursor();
}

// Returns false while no target cursor is up, which makes StepMacro try the action again on its
// next call. The remembered kind decides what is sent: 1 repeats an object by its serial, 2 a
// place, 3 a place with a graphic.
bool TargetLast() {
  if (!TargetCursorUp()) return false;
  const LastTargetMemory& last = LastTarget();
  switch (last.kind) {
    case 1: AnswerTarget(0, last.serial, last.x, last.y, last.z, last.graphic); break;
    case 2: AnswerTarget(1, 0, last.x, last.y, last.z, 0); break;
    case 3: AnswerTarget(1, 0, last.x, last.y, last.z, last.graphic); break;
    default: SendTargetCancel(); break;  // no last target: the cursor is answered with none
  }
  return true;
}

// Unlike TargetLast, this gives no result: without a cursor the action is skipped and the macro
// goes on.
void TargetSelf() {
  CPlayerMobile* player = ThePlayer();
  if (!TargetCursorUp() || !player) return;
  AnswerTarget(0, player->serial, player->locX, player->locY, player->z, player->graphic);
}

// Picks the mobile after the last one picked and wraps round to the head of the list, leaving out
// the player. With A, B and C in the list and B picked last, the choice is C, and the next time A.
// If the last pick is the sole candidate, it is picked again.
void TargetNextMobile() {
  CPlayerMobile* player = ThePlayer();
  MobileList& mobiles = Lists().mobiles;
  auto eligible = [player](CMobile* m) { return m != static_cast<CMobile*>(player); };
  CMobile* start = nullptr;
  // A serial may still find a mobile that is not in this list; Next is called just for a member,
  // and otherwise the search starts from the head.
  if (CMobile* last = GetMobileBySerial(MacroRun().targetNextSerial); last && mobiles.Contains(last))
    start = MobileList::Next(last);
  CMobile* chosen = nullptr;
  for (CMobile* m = start; m && !chosen; m = MobileList::Next(m))
    if (eligible(m)) chosen = m;
  for (CMobile* m = mobiles.Head(); m && !chosen; m = MobileList::Next(m))
    if (eligible(m)) chosen = m;
  if (!chosen) {
    Say("There are no mobiles on screen to select.");
    return;
  }
  MacroRun().targetNextSerial = chosen->serial;
  OpenLastTargetGump(chosen);
}

void AttackLast() {
  const uint32_t serial = LastTargetSerial();
  if (!serial) {
    Say("You have no last target set.");
    return;
  }
  SendAttackRequest(serial);
}

// The result of the walk request is returned as it is, so a step that was refused is tried again.
// Following is ended first, together with its path walk, so that it does not compete with the
// macro's steps.
bool Walk(int direction) {
  CPlayerMobile* player = ThePlayer();
  if (player && player->following) {
    player->following = 0;
    player->AddBark("Stopped following.", 0, 3);
    EndPathWalk();
  }
  return RequestWalkStep(direction + 1, -1, true);
}

// The configuration and party windows are closed instead of minimised, and MaximizeWindow opens
// them again. Deleting the null of a window that is not open does nothing.
void MinimizeWindow(int window) {
  if (window == kMacroConfiguration || window == kMacroPartyManifest) {
    delete FindMacroGump(window);
    return;
  }
  if (CGump* g = FindMacroGump(window)) g->Minimize();
}

void MaximizeWindow(int window) {
  if (window == kMacroConfiguration || window == kMacroPartyManifest) {
    OpenMacroGump(window);
    return;
  }
  if (CGump* g = FindMacroGump(window)) g->Restore();
}

// Does nothing while a modal window is up, so a repeated action does not stack a second question
// on it. The yes button ends in the quitGame hook.
void AskToQuit() {
  if (CGumpManager::Modal()) return;
  ShowYesNoBox("Quit         Kestra Online?", &OnQuitYes, &CloseOwnerCallback, nullptr);
}

// Actions 1-6 and 8-24 need the player in the world; outside it they do nothing.
bool NeedsTheWorld(int type) { return (type >= kMacroSay && type <= kMacroWarPeace) || (type >= kMacroOpen && type <= kMacroArmDisarm); }

}  // namespace

// One state serves the whole program. The remembered weapons and target serial outlive a single
// macro, because StartMacro resets just its position and running flag.
MacroRunState& MacroRun() {
  static MacroRunState s;
  return s;
}

// Returns null for a window that is not open or a number it does not know. Paperdolls and status
// bars of other mobiles are passed over.
CGump* FindMacroGump(int window) {
  switch (window) {
    case kMacroConfiguration: return FindTopLevel([](CGump* g) { return g->IsOptionsGump() || g->IsKind64(); });
    case kMacroPaperdoll: return FindTopLevel([](CGump* g) { return g->IsPaperdollGump() && IsPlayerWindow(g); });
    case kMacroStatus: return FindTopLevel([](CGump* g) { return g->IsStatusGump() && IsPlayerWindow(g); });
    case kMacroJournal: return FindTopLevel([](CGump* g) { return g->IsTextGump(); });
    case kMacroSkills: return FindTopLevel([](CGump* g) { return g->IsSkillGump(); });
    case kMacroSpellbook: return FindTopLevel([](CGump* g) { return g->IsSpellbookGump(); });
    case kMacroChat: return FindTopLevel([](CGump* g) { return g->IsChatGump(); });
    case kMacroBackpack: {
      // The backpack's window is told from other containers by its object, so without a backpack
      // there is nothing to look for.
      CDynamicObj* pack = Backpack();
      if (!pack) return nullptr;
      return FindTopLevel([pack](CGump* g) { return g->IsContainerGump() && g->object == static_cast<CObj*>(pack); });
    }
    case kMacroOverview: return FindTopLevel([](CGump* g) { return g->IsRadarGump(); });
    case kMacroMail: return FindTopLevel([](CGump* g) { return g->IsMailListBox(); });
    case kMacroPartyManifest: return FindTopLevel([](CGump* g) { return g->IsPartyGump(); });
    case kMacroPartyChat: {
      // The manager holds this window by pointer, so the pointer is validated before it is handed
      // out.
      CGump* chat = CGumpManager::PartyChatGump();
      return chat && VALIDATE_PTR(chat) ? chat : nullptr;
    }
    default: return nullptr;
  }
}

void OpenMacroGump(int window) {
  CPlayerMobile* player = ThePlayer();
  switch (window) {
    case kMacroConfiguration: CGumpManager::OpenGump(nullptr, 5000); break;
    case kMacroPaperdoll: RequestOwnPaperdoll(); break;
    case kMacroStatus:
      if (!player) break;
      // An open bar is reused instead of adding a second one. The server is asked for fresh values
      // in both cases.
      if (CGump* bar = FindMacroGump(kMacroStatus)) {
        bar->BringToFront();
      } else {
        (new CStatusGump(player, false))->AddGump(nullptr);
      }
      SendStatusRequest(player->serial);
      break;
    case kMacroJournal: CGumpManager::OpenGump(nullptr, 7); break;
    case kMacroSkills: MacroCalls().requestSkillsWindow(); break;
    case kMacroSpellbook: SendText(67, ""); break;
    case kMacroChat:
      // The chat request is sent even when a chat window is already open and has been brought
      // forward.
      if (CGump* chat = FindMacroGump(kMacroChat)) chat->BringToFront();
      MacroCalls().requestOpenChat();
      break;
    case kMacroBackpack:
      if (CDynamicObj* pack = Backpack()) SendUseRequest(pack->serial);
      break;
    case kMacroOverview: CGumpManager::OpenGump(nullptr, 5010); break;
    case kMacroMail: MacroCalls().openMessageList(); break;
    case kMacroPartyManifest: MacroCalls().openPartyGump(); break;
    case kMacroPartyChat: MacroCalls().openPartyChat(); break;
    default: break;
  }
}

// Sends one look request for each mobile and corpse in view, except the player and the mobiles the
// loop filters out.
void SingleClickAllNames() {
  CPlayerMobile* player = ThePlayer();
  const ViewScroll scroll = TheViewScroll();
  const platform::WindowPoint view = GameViewOffset();
  const ScreenRect screen{view.x, view.y, view.x + GetScreenWidth(), view.y + GetScreenHeight()};
  auto onScreen = [&](const CObj* o) {
    // World boxes are shifted by the scroll before the test: a left edge of 900 with a scroll of
    // 700 lies at 200. Just the top left corner is tested, so an object that is partly visible can
    // be left out.
    const int32_t x = o->box.left - scroll.x, y = o->box.top - scroll.y;
    return RectHoldsPoint(screen, x, y);
  };
  for (CMobile* m = Lists().mobiles.Head(); m; m = MobileList::Next(m)) {
    if (m == static_cast<CMobile*>(player) || (m->statusFlags & 0x80) || m->graphic == 0 || !onScreen(m)) continue;
    SendLookRequest(m->serial);
  }
  for (CObj* o = Lists().world.Head(); o; o = WorldList::Next(o))
    if (o->IsCorpse() && onScreen(o)) SendLookRequest(static_cast<CDynamicObj*>(o)->serial);
}

// Works as a toggle for one hand: a held weapon goes to the backpack and its serial is remembered;
// with an empty hand the remembered weapon is equipped again.
void ArmDisarmWeapon(int hand) {
  if (ArmDisarmWait() != 0) {
    Say("You must wait to perform another action.");
    return;
  }
  // The wait starts before the remaining checks, so a call that ends in one of the messages below
  // uses it up too.
  ArmDisarmWait() = kArmDisarmWait;
  if (hand != kMacroLeftHand && hand != kMacroRightHand) {
    Say("You must select the right or left arm in the macro options.");
    return;
  }
  CPlayerMobile* player = ThePlayer();
  if (!player) return;
  // The right hand is layer 1 and the left hand layer 2; the remembered serial is kept separately
  // for the two.
  const int layer = hand == kMacroRightHand ? 1 : 2;
  uint32_t& remembered = MacroRun().weapon[hand];
  CDynamicObj* held = player->Equipment(layer);
  if (held) {
    CDynamicObj* pack = Backpack();
    if (!pack) return;
    PacketBuffer pick, drop;
    // The item must be picked up before it can be dropped, so the order of the two packets
    // matters. The serial is remembered after both have been sent.
    BuildPickUpItem(pick, held->serial, 0);
    Send(pick);
    BuildDropItem(drop, held->serial, 0xFFFF, 0xFFFF, 0, pack->serial);
    Send(drop);
    remembered = held->serial;
    return;
  }
  // A remembered weapon the client no longer knows gives null and ends in the same message as an
  // empty memory.
  CDynamicObj* weapon = remembered ? GetObjectBySerial(remembered) : nullptr;
  if (!weapon) {
    Say("You must first disarm a weapon in order to arm one.");
    return;
  }
  PacketBuffer pick, equip;
  BuildPickUpItem(pick, weapon->serial, 0);
  Send(pick);
  BuildEquipRequest(equip, weapon->serial, static_cast<uint8_t>(layer), player->serial);
  Send(equip);
  // The record is cleared first so that no field of an earlier drag remains, then filled with the
  // weapon just picked up.
  DraggedItemRecord& drag = CObjectManager::DraggedItem();
  drag = DraggedItemRecord{};
  drag.serial = weapon->serial;
  drag.graphic = weapon->graphic;
  drag.hue = weapon->hue;
  drag.amount = weapon->amount;
}

// True means the macro may move on, false that the action should be tried again; just walking and
// the last target can give false. An index out of range and an action that needs the world outside
// the game return true, so they are skipped without blocking the macro.
bool ExecuteMacroAction(const MacroRecord& macro, int index) {
  if (index < 0 || index >= static_cast<int>(macro.actions.size())) return true;
  const MacroAction& a = macro.actions[static_cast<std::size_t>(index)];
  if (NeedsTheWorld(a.type) && !InGame()) return true;
  switch (a.type) {
    case kMacroSay: SendSpeech(a.text, 0); break;
    case kMacroEmote: SendSpeech(a.text, 2); break;
    case kMacroWhisper: SendSpeech(a.text, 8); break;
    case kMacroYell: SendSpeech(a.text, 9); break;
    case kMacroWalk: return Walk(a.argument);
    case kMacroWarPeace: MacroCalls().toggleWarMode(); break;
    case kMacroPaste: MacroCalls().pasteClipboard(); break;
    case kMacroOpen: OpenMacroGump(a.argument); break;
    case kMacroClose: delete FindMacroGump(a.argument); break;
    case kMacroMinimize: MinimizeWindow(a.argument); break;
    case kMacroMaximize: MaximizeWindow(a.argument); break;
    case kMacroOpenDoor: SendText(88, ""); break;
    // The command text is the skill number followed by a zero: argument 12 sends "12 0".
    case kMacroUseSkill: SendText(36, std::to_string(a.argument) + " 0"); break;
    case kMacroLastSkill:
      // The hook gives -1 when no skill has been used, and then nothing is sent.
      if (const int skill = MacroCalls().lastSkillUsed(); skill >= 0) SendText(36, std::to_string(skill) + " 0");
      break;
    // The argument counts from 0 and the command from 1, so argument 0 sends "1".
    case kMacroCastSpell: SendText(86, std::to_string(a.argument + 1)); break;
    case kMacroLastSpell:
      if (const int spell = MacroCalls().lastSpellCast(); spell >= 0) SendText(86, std::to_string(spell + 1));
      break;
    case kMacroLastObject:
      // The object may be gone since it was last used, so the serial is looked up again and a null
      // result is ignored.
      if (CDynamicObj* o = LastUsedObjectSerial() ? GetObjectBySerial(LastUsedObjectSerial()) : nullptr) UseObject(o);
      break;
    case kMacroBow: SendText(199, "bow"); break;
    case kMacroSalute: SendText(199, "salute"); break;
    case kMacroQuitGame: AskToQuit(); break;
    case kMacroAllNames: SingleClickAllNames(); break;
    case kMacroLastTarget: return TargetLast();
    case kMacroTargetSelf: TargetSelf(); break;
    case kMacroArmDisarm: ArmDisarmWeapon(a.argument); break;
    // The value is both flag and counter: StepMacro counts it up from 1 until a cursor appears or
    // the limit is passed.
    case kMacroWaitForTarg: MacroRun().waitForTarget = 1; break;
    case kMacroTargetNext: TargetNextMobile(); break;
    case kMacroAttackLast: AttackLast(); break;
    case kMacroDelay:
      MacroRun().paused = true;
      MacroRun().pauseTicks = 0;
      // The delay is a number of StepMacro calls typed as text. With "5" the pause ends on the
      // sixth call, when the count first exceeds 5, and the next action runs on the seventh.
      MacroRun().delay = UnicodeAtoi(a.text.c_str());
      break;
    case kMacroCircleTrans:
      Config().useCircleTrans = !Config().useCircleTrans;
      // The setting affects what is already drawn, so the whole screen is repainted.
      InvalidateScreen();
      break;
    case kMacroCommand: break;
    case kMacroCloseGumps: CGumpManager::CloseDisposableGumps(); break;
    case kMacroAlwaysRun:
      Config().alwaysRun = !Config().alwaysRun;
      Say(Config().alwaysRun ? "Always Run is now on." : "Always Run is now off.");
      break;
    case kMacroSaveDesktop:
      CGumpManager::SaveDesktop();
      Say("Done saving desktop.");
      break;
    case kMacroKillGumpOpen:
      CGumpManager::CancelContainerReopen();
      Say("Cancelled opening containers.");
      break;
    case kMacroWresDisarm: MacroCalls().sendWrestleDisarm(); break;
    case kMacroWresStun: MacroCalls().sendWrestleStun(); break;
    default: break;
  }
  return true;
}

// While a macro runs, a further start ignores its index and just ends the current delay or target
// wait, so the running macro continues at once.
void StartMacro(int index) {
  MacroRunState& s = MacroRun();
  if (s.running) {
    s.paused = false;
    s.pauseTicks = 0;
    s.waitForTarget = 0;
    return;
  }
  if (index < 0 || index >= static_cast<int>(Macros().size())) return;
  s.current = index;
  s.actionIndex = 0;
  s.running = true;
}

// Makes at most one move per call. A delay is handled first, then the target wait, and a call
// spent on either runs no action.
void StepMacro() {
  MacroRunState& s = MacroRun();
  if (s.paused) {
    if (++s.pauseTicks > s.delay) {
      s.pauseTicks = 0;
      s.paused = false;
    }
    return;
  }
  if (!s.running) return;
  if (s.current < 0 || s.current >= static_cast<int>(Macros().size())) {
    // The list was replaced under the running macro.
    s.running = false;
    return;
  }
  if (s.waitForTarget) {
    // The wait ends after 100 calls even if no cursor came, and the macro then goes on with its
    // next action.
    if (++s.waitForTarget > kMaxTargetWait || TargetCursorUp()) s.waitForTarget = 0;
    return;
  }
  const MacroRecord& macro = Macros()[static_cast<std::size_t>(s.current)];
  // The position advances just on success; a failure leaves it in place, so the next call repeats
  // the action until the attempts run out.
  if (ExecuteMacroAction(macro, s.actionIndex)) {
    ++s.actionIndex;
  } else if (++s.failedAttempts > kMaxFailedAttempts) {
    s.running = false;
    s.failedAttempts = 0;
  }
  // The action may have replaced the list (a reload): the count is read again.
  if (s.current >= static_cast<int>(Macros().size()) ||
      s.actionIndex >= static_cast<int>(Macros()[static_cast<std::size_t>(s.current)].actions.size()))
    s.running = false;
}

// The run state is reset along with the list, so no index into the freed macros survives. The
// remembered weapons and target are forgotten as well.
void FreeMacros() {
  FreeMacroList();
  MacroRun() = MacroRunState{};
}

namespace macro_run {
// Resets the run state but leaves the macro list loaded.
void ResetForTests() { MacroRun() = MacroRunState{}; }
}  // namespace macro_run
