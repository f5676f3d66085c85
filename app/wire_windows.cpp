// The in-game windows' tables: what the world objects ask of the windows that show them, and where
// system messages go. The entries of windows that are not there yet stay empty (a call logs once).
#include "app/wire_parts.h"
#include "render/missile_gump.h"
#include "windows/object_windows.h"

void WireWindows() {
  ObjectWindowServices& w = WindowServices();
  w.closeWindowsOf = &CloseTopLevelWindowsOf;
  w.endEffectsOf = &EndEffectsOf;
  w.closeWindow = &CloseLiveWindow;
  // Empty until their windows exist: paperdollsDirty, itemPlacedInContainer, containerAreaChanged,
  // shopListChanged, forgetMarkedItem, relayoutBulletinLine, cancelTrade, barksFollow, rebuildRadar;
  // and SystemMessages.deliver and deliverUnicode, the game view's system-message column (until
  // then the line goes to the journal only). The PacketWindows table (status and target bars, the
  // skills, shop and container windows the packets fill) stays empty the same way.
}
