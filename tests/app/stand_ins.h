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
    // The login road (issue 16).
    {"Network.connectGameServer", "the login sequence's game-server connection (issue 16)"},
    {"ConnectionLoss.switchServer", "the shard switch (issue 16)"},
    // The first windows (issues 17 and 19).
    {"Frame.createMainGumps", "the game view and the first login screen (issues 17 and 19)"},
    // Picking, foliage and ghosts (issue 18).
    {"WorldPass.drawCulledFoliage", "the see-through drawing of culled foliage (issue 18)"},
    {"WorldPass.beforePass", "the placement preview's ghost statics (issue 18)"},
    {"WorldActions.pickDrawItem", "the picking under a screen point (issue 18)"},
    {"PlayerMovement.updateRoofCutoff", "the roof cut-off (issue 18)"},
    // The game view and its barks (issue 19).
    {"SystemMessages.deliver", "the game view's system-message column (issue 19)"},
    {"SystemMessages.deliverUnicode", "the game view's system-message column (issue 19)"},
    {"WorldActions.forgetHoveredObject", "the game view (issue 19)"},
    {"WindowServices.barksFollow", "the placing of barks over the game view (issue 19)"},
    {"PlayerMovement.repositionBarks", "the barks over the game view (issue 19)"},
    // What the paperdoll's buttons open (issue 19).
    {"ItemWindowActions.openStatusBar", "the status bars (issue 19)"},
    {"ItemWindowActions.askToQuit", "the yes/no box (issue 19)"},
    // Windows no issue of this round builds.
    {"WindowServices.relayoutBulletinLine", "the bulletin board window"},
    {"WindowServices.rebuildRadar", "the radar window"},
};

inline bool IsStandIn(const std::string& table, const std::string& entry) {
  const std::string name = table + "." + entry;
  for (const StandIn& s : kStandIns)
    if (name == s.entry) return true;
  return false;
}

}  // namespace standins
