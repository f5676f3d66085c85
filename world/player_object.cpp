#include "world/player_object.h"
void SyncPlayerSerialFromLogin() {}
void DeletePlayerObject() {}
