#pragma once
// The shared empty operation, registered at exit in place of a missing shutdown.
inline void DoNothing() {}
