#pragma once
// The macros in memory: each binds a key with a Ctrl/Alt/Shift combination to up to 10 actions
// (say a text, walk, open a window, use a skill, target, wait, ...). The list keeps file order; the
// first macro whose key and three modifiers all equal a pressed key's is the one it starts. Loaded
// from "macros.txt" (gump/macro_file.h), run one action per world step (windows/macro_run.h),
// replaced by the macro editor. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kMaxMacroActions = 10;

// Action types 1 to 36, the keywords of MacroActionNames.
enum MacroActionType : int32_t {
  kMacroSay = 1, kMacroEmote, kMacroWhisper, kMacroYell, kMacroWalk, kMacroWarPeace, kMacroPaste, kMacroOpen,
  kMacroClose, kMacroMinimize, kMacroMaximize, kMacroOpenDoor, kMacroUseSkill, kMacroLastSkill, kMacroCastSpell,
  kMacroLastSpell, kMacroLastObject, kMacroBow, kMacroSalute, kMacroQuitGame, kMacroAllNames, kMacroLastTarget,
  kMacroTargetSelf, kMacroArmDisarm, kMacroWaitForTarg, kMacroTargetNext, kMacroAttackLast, kMacroDelay,
  kMacroCircleTrans, kMacroCommand, kMacroCloseGumps, kMacroAlwaysRun, kMacroSaveDesktop, kMacroKillGumpOpen,
  kMacroWresDisarm, kMacroWresStun,
  kMacroActionTypeCount = 36,
};

// The windows of the Open, Close, Minimize and Maximize actions (the argument).
enum MacroWindow : int32_t {
  kMacroConfiguration = 0, kMacroPaperdoll, kMacroStatus, kMacroJournal, kMacroSkills, kMacroSpellbook, kMacroChat,
  kMacroBackpack, kMacroOverview, kMacroMail, kMacroPartyManifest, kMacroPartyChat,
  kMacroWindowCount = 12,
};

// Arm/Disarm's argument.
constexpr int32_t kMacroLeftHand = 1;
constexpr int32_t kMacroRightHand = 2;

struct MacroAction {
  int32_t type = 0;
  // The walk direction, window number, skill number, spell number (0-based) or hand.
  int32_t argument = 0;
  // Say, Emote, Whisper, Yell: the words; Delay: the number of world steps.
  std::u16string text;
  bool operator==(const MacroAction&) const = default;
};

struct MacroRecord {
  int32_t virtualKey = 0;
  int32_t scanField = 0;  // the set-1 scan code << 16, as in a key message's data word
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  std::vector<MacroAction> actions;  // at most kMaxMacroActions

  int ScanCode() const { return (scanField >> 16) & 0xFF; }
  // False (and nothing added) when the macro holds its 10 actions already.
  bool AddAction(const MacroAction& action);
  bool operator==(const MacroRecord&) const = default;
};

// The macro list, in file order.
std::vector<MacroRecord>& Macros();
// The position of the first macro bound to the key with exactly these modifiers, or -1.
int FindMacroForKey(int virtualKey, bool ctrl, bool alt, bool shift);
// A macro for a scan code (its virtual key from the platform's table), no actions.
MacroRecord MacroForScanCode(int scanCode, bool ctrl, bool alt, bool shift);
