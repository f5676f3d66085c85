#include "net/igr_session.h"
namespace KSIGR {
void CreateListMutex() {}
void StopAllSessions() {}
}  // namespace KSIGR
