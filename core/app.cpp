#include "core/app.h"

#include "core/ks_report.h"

CApp& CApp::Instance() {
  static CApp app;
  return app;
}

void CApp::startup() {
  KSReport::trace("CApp::startup: begin.\n");
  Instance().started = true;
}

void CApp::shutdown() {
  KSReport::trace("CApp::shutdown: begin.\n");
  Instance().started = false;
}

void CApp::LoadPlayerFile() {}

void CApp::ResetForTests() { Instance() = CApp{}; }
