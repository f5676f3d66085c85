#pragma once
// The page box's menu, as data: its three menus (the main one, the player commands, the page's
// outcomes) and what each choice sends. Player commands are staff command lines ("=go #serial"),
// spoken as Unicode speech; an outcome stops following the customer, then either opens the call
// escalation window (outcome 14) or closes the page at the server ("vislist 0", then the outcome
// number as text command 0xDB).
#include <cstdint>
#include <string>
#include <vector>

#include "net/gm_page_record.h"
#include "net/packet_codec.h"

struct PageMenuItem {
  int id = 0;  // 0: a separator
  std::string label;
  bool greyed = false;
};

enum PageMenuId : int {
  kPageMenuClose = 1,
  kPageMenuPlayer = 1000,  // the main menu's way into the player commands
  kPageMenuDone = 1001,    // ... and into the outcomes
  kPageMenuEscalate = 37,
};
constexpr int kEscalateOutcome = 14;

std::vector<PageMenuItem> PageMainMenu();
// "Goto Scene" is greyed for a facet that has no letter (3 and up).
std::vector<PageMenuItem> PagePlayerMenu(const GMPageRecord& page);
std::vector<PageMenuItem> PageDoneMenu();

// The line a player command speaks, "" for an id that is none.
std::string PagePlayerCommand(int id, const GMPageRecord& page, uint32_t playerSerial);
// The outcome number of a done-menu id, or -1.
int PageOutcome(int id);
// "=fl #serial": stop following (the player follows itself).
std::string StopFollowLine(uint32_t playerSerial);

// Text command 0x12 of a page outcome: 0x6B "vislist 0", 0xDB the outcome number.
void BuildVisListCommand(PacketBuffer& p);
void BuildPageOutcome(PacketBuffer& p, int outcome);
// Text command 0xEF, the escalation: the outcome value in decimal, its NUL, the note's byte count
// (two per unit) and its UTF-16 units, low byte first, no terminator.
void BuildEscalation(PacketBuffer& p, int outcome, std::u16string_view note);
