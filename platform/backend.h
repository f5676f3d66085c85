#pragma once
// Which backend the platform layer runs on: the real one (SDL2, POSIX, FluidSynth) or the headless
// one used by tests (injected input, fake clocks, recorded message boxes, captured frames and sound).
namespace platform {

enum class BackendKind { Real, Headless };

// Chosen once at start: KESTRA_PLATFORM=headless in the environment picks the headless backend.
BackendKind CurrentBackend();
void SelectBackend(BackendKind kind);
BackendKind BackendFromEnvironment();
inline bool IsHeadless() { return CurrentBackend() == BackendKind::Headless; }

// Starts the real backend's video and event subsystems (no-op when headless); false when SDL cannot
// start, in which case the caller falls back to the headless backend.
bool InitRealVideo();
void ShutdownRealVideo();

}  // namespace platform
