#pragma once
// The hook entries the program's wiring leaves empty because the part that answers them is not
// built yet: each logs once when called. The issue that builds one installs it in the wiring and
// takes it off this list; the wiring test fails for an empty entry that is not listed here and for
// a listed entry that is installed.
#include <string>

namespace standins {

struct StandIn {
  const char* entry;    // "Table.entry"
  const char* waitsFor; // the part that will answer it
};

inline constexpr StandIn kStandIns[] = {
    // Picking, foliage and ghosts (issue 18).
    {"WorldPass.drawCulledFoliage", "the see-through drawing of culled foliage (issue 18)"},
    {"WorldPass.beforePass", "the placement preview's ghost statics (issue 18)"},
    {"WorldActions.pickDrawItem", "the picking under a screen point (issue 18)"},
    {"PlayerMovement.updateRoofCutoff", "the roof cut-off (issue 18)"},
    // The game view and its barks, the status and target bars, the speech sender (issue 19).
    {"SystemMessages.deliver", "the game view's system-message column (issue 19)"},
    {"SystemMessages.deliverUnicode", "the game view's system-message column (issue 19)"},
    {"PacketWindows.refreshStatusBars", "the status bars (issue 19)"},
    {"PacketWindows.statusRecordArrived", "the status bars (issue 19)"},
    {"PacketWindows.statusValuesArrived", "the status bars (issue 19)"},
    {"PacketWindows.targetBarHits", "the target health bars (issue 19)"},
    {"PacketWindows.closeAllTargetBars", "the target health bars (issue 19)"},
    {"PacketWindows.closeTargetGump", "the target health bars (issue 19)"},
    {"PacketWindows.openCombatantGump", "the target health bars (issue 19)"},
    {"LoginFlowServices.sendAsciiAsUnicodeSpeech", "the Unicode speech sender (issue 19)"},
    {"WorldActions.forgetHoveredObject", "the game view (issue 19)"},
    {"WindowServices.barksFollow", "the placing of barks over the game view (issue 19)"},
    {"PlayerMovement.repositionBarks", "the barks over the game view (issue 19)"},
    // What the paperdoll's buttons open (issue 19).
    {"ItemWindowActions.openStatusBar", "the status bars (issue 19)"},
    {"ItemWindowActions.askToQuit", "the yes/no box (issue 19)"},
    // Windows no issue of this round builds.
    {"WindowServices.relayoutBulletinLine", "the bulletin board window"},
    {"WindowServices.rebuildRadar", "the radar window"},
    {"PacketWindows.reportSkillChange", "the skills window"},
    {"PacketWindows.skillUpdated", "the skills window"},
    {"PacketWindows.skillListArrived", "the skills window"},
    {"PacketWindows.skillGumpPending", "the skills window"},
    {"PacketWindows.setSkillGumpPending", "the skills window"},
};

inline bool IsStandIn(const std::string& table, const std::string& entry) {
  const std::string name = table + "." + entry;
  for (const StandIn& s : kStandIns)
    if (name == s.entry) return true;
  return false;
}

}  // namespace standins
