#pragma once
// How the rest of the program opens the reading windows: the journal, the player's skills window
// (asked of the server, which answers with the skill list), the radar and a spellbook's window.
// The paperdoll's buttons, the macro actions and the desktop loader call these.
#include <cstdint>

#include "core/screen_rect.h"

class CContainerObj;
class CGump;
class CObj;

// A journal window (gump id 7).
CGump* OpenJournal();
// 0x34 type 5 for the player, with the skills window pending: the answer opens (or raises) it.
void RequestSkillsWindow();
// Whether the next skill list opens the player's skills window.
bool GetSkillGumpPending();
void SetSkillGumpPending(bool pending);
// The radar of that gump id (5010 small, 5011 large); with a radar open, the other size replaces it
// at the same place.
CGump* OpenRadar(int gumpId);
// The window of a spellbook object (repainted when it is open already); null when the object is
// not a container.
CGump* OpenSpellbook(CObj* book);
// A text command (0x12) of the reading windows (skill use, casting), through the windows' sender.
void SendTextCommandPacket(uint8_t type, const char* text);
// An item went into a container (the world's itemPlacedInContainer): a container window places
// it, a board asks for its summary.
void ItemEnteredContainer(CContainerObj* container, CObj* item);
// An item left a container (the world's containerAreaChanged) and a container's whole contents
// arrived (0x3C): the container window repaints, a spellbook's window too.
void ContainerChangedAt(CContainerObj* container, const ScreenRect& rect);
void ContainerContentsReplaced(CContainerObj* container);
