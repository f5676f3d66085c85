#pragma once
// Small services for the program's own threads.
namespace platform {

// Runs the calling thread one step below its current priority (nothing when refused).
void LowerCurrentThreadPriority();

}  // namespace platform
