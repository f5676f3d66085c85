#include "world/body_types.h"
void InitBodyTypes() {}
