#pragma once
// The network facade: the per-pass poll of every connection, the keep-alive and shutdown.
class CNetInfo {
 public:
  CNetInfo() = default;
  ~CNetInfo() = default;
};
extern CNetInfo* g_NetInfo;

void NetService();
void NetKeepAlive();
void NetShutdown();
void NetCreateGameSocket();
