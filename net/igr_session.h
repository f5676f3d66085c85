#pragma once
// Internet-gaming-room session reports.
namespace KSIGR {
void CreateListMutex();
// Ends every session (logout). No session runs in this client yet.
void StopAllSessions();
}
