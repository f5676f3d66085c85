#pragma once
// Internet-gaming-room session reports.
namespace KSIGR {
void CreateListMutex();
}
