#pragma once
// The player object owned by the program entry.
void SyncPlayerSerialFromLogin();
void DeletePlayerObject();
