/*
 * Macros load after CApp::startup only if it left started set, and the same flag has them freed
 * before CApp::shutdown.
 */
#include "app/app_object.h"

#include "core/app.h"
#include "gump/macro_file.h"
#include "windows/macro_run.h"
#include "net/igr_session.h"

void StartApplicationObject() {
  if (!CApp::Instance().started) KSIGR::CheckRegistry();
  CApp::startup();
  if (CApp::Instance().started) LoadMacros();
}

void StopApplicationObject() {
  if (CApp::Instance().started) FreeMacros();
  CApp::shutdown();
}
