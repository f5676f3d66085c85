#include "app/app_object.h"

#include "core/app.h"
#include "gump/macros.h"

void StartApplicationObject() {
  CApp::startup();
  if (CApp::Instance().started) LoadMacros();
}

void StopApplicationObject() {
  if (CApp::Instance().started) FreeMacros();
  CApp::shutdown();
}
