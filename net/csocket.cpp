#include "net/csocket.h"

#include "core/ks_report.h"

CSocket::CSocket() { KSReport::trace("CSocket::CSocket() begin.\n"); }

void CSocket::Reset() { handle_ = platform::kNoSocket; }

CSocket::~CSocket() {
  // Only this layer's Reset runs from here: a derived object is already gone.
  if (handle_ != platform::kNoSocket) platform::CloseSocket(handle_);
  CSocket::Reset();
}

void CSocket::Close() {
  if (handle_ != platform::kNoSocket) platform::CloseSocket(handle_);
  handle_ = platform::kNoSocket;
  Reset();
}

bool CSocket::SetNonBlocking() { return IsOpen() && platform::SetSocketBlocking(handle_, false); }
bool CSocket::SetBlocking() { return IsOpen() && platform::SetSocketBlocking(handle_, true); }
