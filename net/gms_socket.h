#pragma once
// The GM messenger link socket.
class CGMSSock {
 public:
  CGMSSock() = default;
  ~CGMSSock() = default;
  // One service step of the link, run at the end of every network pass.
  void Poll() {}
};
extern CGMSSock* g_GMSSock;
