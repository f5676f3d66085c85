#pragma once
// An X display of the test process's own for the tests that open real windows: an Xvfb started on
// first use (1280 x 1024, 24 bits, no network) and named in DISPLAY, so the windows, selections and
// events of tests running beside it on a shared display never reach this one's. It ends with the
// process (or when the process dies).
namespace testenv {

// True when DISPLAY names a display to open windows on: the private one, or, where no Xvfb can
// start, the one the process was given (false without either: the test skips).
bool UsePrivateDisplay();

}  // namespace testenv
