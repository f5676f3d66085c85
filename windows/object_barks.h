#pragma once
// The bark chain of a world object, kept by the bark windows: the program's wiring installs these
// into the world's bark hooks (world/object_barks.h).
#include <vector>

#include "world/object_barks.h"

class CObj;
class CGump;
struct SavedBark;

void AddObjectBark(CObj* owner, const char* text, int hue, int font, CGump* owningWindow, int sticky);
void AddObjectUnicodeBark(CObj* owner, const char16_t* text, int hue, int font, const char* language,
                          CGump* owningWindow);
void TrimObjectBarks(CObj* owner);
void ClearObjectBarks(CObj* owner);
void DeleteAllObjectBarks(CObj* owner);
std::vector<SavedBark> SaveObjectBarks(const CObj* owner);
void RestoreObjectBark(CObj* owner, const SavedBark& saved);

// Fills the world's bark hooks with the functions above.
void InstallObjectBarks(ObjectBarkHooks& hooks);
