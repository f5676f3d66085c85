#include "windows/pending_links.h"

#include "core/config.h"
#include "core/ks_report.h"
#include "world/mobile.h"
#include "world/player_movement.h"
#include "world/player_object.h"
#include "world/world_actions.h"

namespace {

constexpr int64_t kRepeatedKey = int64_t{1} << 30;

void StopFollowing() {
  CPlayerMobile* p = ThePlayer();
  if (!p || !p->following) return;
  p->AddBark("Stopped following.", 0, 3);
  p->following = 0;
}

bool StepShown() {
  const WalkState& w = PlayerWalk();
  return !w.blocked && w.shown == w.length;
}

}  // namespace

CDrawItem* PickDrawItem(int x, int y, int) { return WorldActions().pickDrawItem(x, y); }

void WalkByMouse(int screenDirection, int running) {
  StopFollowing();
  if (screenDirection < 0 || !StepShown()) return;
  RequestWalkStep(screenDirection, running, true);
}

void WalkByKey(int screenDirection, int64_t keyData) {
  StopFollowing();
  if ((keyData & kRepeatedKey) && !StepShown()) return;
  RequestWalkStep(screenDirection, -1, true);
}

uint16_t GetNotorietyHue(const CMobile* mobile) {
  if (!mobile) return 0;
  const int n = mobile->GetNotoriety();
  if (n < 1 || n > 6) return 0;
  return static_cast<uint16_t>(Config().highlightHue[n - 1]);
}

void ConnectShardByName(const char* name) {
  KSReport::message("ConnectShardByName: no shard connections in this client yet (%s).\n", name ? name : "");
}
void CloseShardFromMenu() { KSReport::message("CloseShardFromMenu: no shard connections in this client yet.\n"); }
void SwitchToShard(int) { KSReport::message("SwitchToShard: no shard connections in this client yet.\n"); }
