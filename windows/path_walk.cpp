#include "windows/path_walk.h"
void StepAlongPath() {}
