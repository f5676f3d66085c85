#pragma once
// What the macro actions ask of parts above the windows of play, or of windows other parts build:
// one hook table, filled by the program's wiring (app/wire_macros.cpp). Everything else the
// actions do (speech, walking, text commands, targeting, the world's objects, the window list) they
// do themselves.
#include <cstdint>

#include "core/hook.h"

class CGump;

struct MacroCallTable : HookTable {
  MacroCallTable() : HookTable("MacroCalls") {}

  // The program: war mode toggled as the Tab key does, the clipboard typed into the speech line.
  Hook<void()> toggleWarMode{this, "toggleWarMode"};
  Hook<void()> pasteClipboard{this, "pasteClipboard"};
  // The quit question's yes: leave the game (the owner is the question box).
  Hook<void(CGump* owner)> quitGame{this, "quitGame"};

  // The skills and spellbook windows: the skill used and the spell cast last (-1 for none), and
  // the request that makes the server send the skill list and open the window.
  Hook<int()> lastSkillUsed{this, "lastSkillUsed"};
  Hook<int()> lastSpellCast{this, "lastSpellCast"};
  Hook<void()> requestSkillsWindow{this, "requestSkillsWindow"};

  // The social windows: the request that opens chat (an empty name), the messenger's message list,
  // the party window and party chat, and the wrestling moves.
  Hook<void()> requestOpenChat{this, "requestOpenChat"};
  Hook<void()> openMessageList{this, "openMessageList"};
  Hook<void()> openPartyGump{this, "openPartyGump"};
  Hook<void()> openPartyChat{this, "openPartyChat"};
  Hook<void()> sendWrestleDisarm{this, "sendWrestleDisarm"};
  Hook<void()> sendWrestleStun{this, "sendWrestleStun"};
};

MacroCallTable& MacroCalls();
