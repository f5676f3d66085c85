#include "world/verdata.h"
void LoadVersionFile() {}
