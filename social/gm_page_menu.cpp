/*
 * Turns menu ids into labels, staff command lines and packets, without showing or sending anything
 * itself. The outcome table feeds both PageDoneMenu and PageOutcome, so a new row reaches both.
 * The player commands have no such table: an id in PagePlayerMenu needs its own case in
 * PagePlayerCommand, or choosing it yields an empty line.
 */
#include "social/gm_page_menu.h"

#include <string>

#include "net/action_packets.h"

namespace {

constexpr uint8_t kVisListCommand = 0x6B;
constexpr uint8_t kOutcomeCommand = 0xDB;
constexpr uint8_t kEscalationCommand = 0xEF;

struct Outcome {
  int id;
  const char* label;
  int outcome;
};
// Each id is its outcome plus 23, from 23 for 0 to 37 for 14; id 36, which would be outcome 13,
// has no row.
constexpr Outcome kOutcomes[] = {
    {23, "&Valid Counselor Call", 0},  {24, "&Harassment", 1},
    {25, "&Stuck In Map", 2},          {26, "&Improper Counselor Call", 3},
    {27, "&Lag", 4},                   {28, "&Repeat Caller", 5},
    {29, "&Done without Response", 6}, {30, "&Macroer - Done", 7},
    {31, "Macroer - &Not Macroing", 8}, {32, "Macroer - &Busted", 9},
    {33, "Improper H&ousing", 10},     {34, "&Treasure Chest", 11},
    {35, "&Unreachable Corpse", 12},   {kPageMenuEscalate, "&Escalate", kEscalateOutcome},
};

// The letter the teleport command names a facet by; none for the facets without one.
char FacetLetter(uint16_t facet) { return facet <= 2 ? 'i' : '\0'; }

// Serials are written in decimal.
std::string Serial(uint32_t s) { return std::to_string(s); }

}  // namespace

std::vector<PageMenuItem> PageMainMenu() {
  return {{kPageMenuPlayer, "&Player"}, {0, ""}, {kPageMenuDone, "&Done"}, {0, ""}, {kPageMenuClose, "&Close"}};
}

std::vector<PageMenuItem> PagePlayerMenu(const GMPageRecord& page) {
  return {{20, "&Find Player"}, {21, "Goto Scene", FacetLetter(page.facet) == '\0'},
          {5, "&Transfer"},     {3, "&Jail"},
          {38, "See Skills"},   {39, "Follow"},
          {40, "Stop Follow"}};
}

// A separator goes in just before the escalation row, wherever that row stands in the table.
std::vector<PageMenuItem> PageDoneMenu() {
  std::vector<PageMenuItem> items;
  for (const Outcome& o : kOutcomes) {
    if (o.id == kPageMenuEscalate) items.push_back({0, ""});
    items.push_back({o.id, o.label});
  }
  return items;
}

// Facet 0 at 1420, 1698, 5 gives "=tp (1420 1698 5) i".
std::string PagePlayerCommand(int id, const GMPageRecord& page, uint32_t playerSerial) {
  const std::string customer = Serial(page.customerSerial);
  switch (id) {
    case 20: return "=go #" + customer;
    case 21: {
      const char letter = FacetLetter(page.facet);
      // The same test greys the menu entry; repeated here, it keeps a line without a facet letter
      // from being spoken.
      if (letter == '\0') return "";
      return "=tp (" + std::to_string(page.x) + " " + std::to_string(page.y) + " " + std::to_string(page.z) + ") " +
             letter;
    }
    case 5: return "=tr #" + customer;
    case 3: return "=ip #" + customer;
    case 38: return "=ss " + customer;
    // Without a customer the player follows itself, which is the same line as StopFollowLine
    // gives.
    case 39: return "=fl #" + Serial(page.customerSerial == 0 ? playerSerial : page.customerSerial);
    case 40: return StopFollowLine(playerSerial);
    default: return "";
  }
}

// 0 is a real outcome, so callers must test for a negative result, not for zero.
int PageOutcome(int id) {
  for (const Outcome& o : kOutcomes)
    if (o.id == id) return o.outcome;
  return -1;
}

std::string StopFollowLine(uint32_t playerSerial) { return "=fl #" + Serial(playerSerial); }

void BuildVisListCommand(PacketBuffer& p) { BuildTextCommand(p, kVisListCommand, "vislist 0"); }

void BuildPageOutcome(PacketBuffer& p, int outcome) {
  BuildTextCommand(p, kOutcomeCommand, std::to_string(outcome).c_str());
}

// For outcome 14 and the note "hi" the text "14" is followed by the count 4 and two units. An
// empty note still sends its count, 0. The 16-bit count holds up to 32767 units, far above the 255
// the escalation window allows.
void BuildEscalation(PacketBuffer& p, int outcome, std::u16string_view note) {
  BuildTextCommand(p, kEscalationCommand, std::to_string(outcome).c_str());
  PacketPut16(p, static_cast<uint16_t>(2 * note.size()));
  if (!note.empty()) PacketPutUnicode(p, note.data(), note.size());
}
