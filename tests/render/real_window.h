#pragma once
// The real SDL backend on an X display of the test's own for the tests that present into a window.
#include <string>

#include "platform/backend.h"
#include "platform/present.h"
#include "platform/window.h"
#include "tests/support/private_display.h"

namespace rendertest {

class RealWindowSession {
 public:
  // Switches to the real backend; false (with the reason to skip) without a display or video.
  bool Start(std::string& skipReason) {
    if (!testenv::UsePrivateDisplay()) {
      skipReason = "no X display";
      return false;
    }
    platform::SelectBackend(platform::BackendKind::Real);
    if (!platform::InitRealVideo()) {
      platform::SelectBackend(platform::BackendKind::Headless);
      skipReason = "SDL video cannot start here";
      return false;
    }
    started_ = true;
    return true;
  }
  // Back to the headless backend (after the window, if one was made).
  void Stop() {
    if (started_) {
      platform::ReleasePresentation();
      platform::DestroyWindow();
      platform::ShutdownRealVideo();
    }
    started_ = false;
    platform::SelectBackend(platform::BackendKind::Headless);
  }

 private:
  bool started_ = false;
};

}  // namespace rendertest
