#include "net/igr_session.h"
namespace KSIGR {
void CreateListMutex() {}
}  // namespace KSIGR
