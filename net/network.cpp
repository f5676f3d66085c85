#include "net/network.h"

CNetInfo* g_NetInfo = nullptr;

void NetService() {}
void NetKeepAlive() {}
void NetShutdown() {}
void NetCreateGameSocket() {}
