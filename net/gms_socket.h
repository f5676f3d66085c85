#pragma once
// The GM messenger link socket.
class CGMSSock {
 public:
  CGMSSock() = default;
  ~CGMSSock() = default;
};
extern CGMSSock* g_GMSSock;
