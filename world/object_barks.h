#pragma once
// Barks, the texts shown over a world object. The object keeps its bark windows in a chain (newest
// first), but the windows are made, trimmed and closed by the windows that draw them: the object
// asks through these hooks, which the program's wiring fills.
#include <string>
#include <vector>

#include "core/hook.h"

class CObj;
class CGump;
struct SavedBark;

// The one-shot prefix of the next bark's journal line: mode 1 none, 2 the name and ": ", 3
// "You see: " (the bark is then a look answer). Every bark factory uses it and resets it.
struct BarkJournalPrefix {
  int mode = 1;
  std::string name;  // at most 30 bytes are used
};
BarkJournalPrefix& TheBarkJournalPrefix();

struct ObjectBarkHooks : HookTable {
  ObjectBarkHooks() : HookTable("ObjectBarks") {}
  // A new bark over the object (its chain already trimmed to make room).
  Hook<void(CObj* owner, const char* text, int hue, int font, CGump* owningWindow, int sticky)> add{this, "add"};
  Hook<void(CObj* owner, const char16_t* text, int hue, int font, const char* language, CGump* owningWindow)>
      addUnicode{this, "addUnicode"};
  // Keeps at most two barks, the oldest non-sticky one going first.
  Hook<void(CObj* owner)> trim{this, "trim"};
  // Closes every non-sticky bark.
  Hook<void(CObj* owner)> clear{this, "clear"};
  // Closes every bark of the chain.
  Hook<void(CObj* owner)> deleteAll{this, "deleteAll"};
  // The chain's texts, newest first, for showing them again (serial and age left to the caller).
  Hook<std::vector<SavedBark>(const CObj* owner)> save{this, "save"};
  // Shows a saved text again over the object, unjournalled, with the time it had left.
  Hook<void(CObj* owner, const SavedBark& saved)> restore{this, "restore"};
};
ObjectBarkHooks& ObjectBarks();
