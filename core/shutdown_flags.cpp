/*
 * Defines the storage for both teardown flags, which start out false.
 */
#include "core/shutdown_flags.h"

bool shutdownSequenceStarted = false;
bool MainWindowDestroyed = false;
