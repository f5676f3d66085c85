/*
 * Forwards picking to the world actions, ignoring the third argument, and maps notoriety 1 to 6
 * onto the configured hues.
 */
#include "windows/pending_links.h"

#include "core/config.h"
#include "world/mobile.h"
#include "world/world_actions.h"

CDrawItem* PickDrawItem(int x, int y, int) { return WorldActions().pickDrawItem(x, y); }

uint16_t GetNotorietyHue(const CMobile* mobile) {
  if (!mobile) return 0;
  const int n = mobile->GetNotoriety();
  if (n < 1 || n > 6) return 0;
  return static_cast<uint16_t>(Config().highlightHue[n - 1]);
}
