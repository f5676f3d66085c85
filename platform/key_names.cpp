/*
 * Looks up a set-1 scan code in one fixed table and hands back either the virtual key or the
 * display name stored there. Both look-ups share the table and the same range check, so a code
 * outside it gives the same answer as an empty slot. The table is constant, so calls may come from
 * any thread in any order.
 */
#include "platform/key_names.h"

#include "platform/key_translation.h"

namespace platform {

namespace {

// A slot without a key holds 0 and "" rather than a null name, so callers can use the name without
// a check.
struct ScanKey {
  int vk;
  const char* name;
};

// Indexed by scan code. The cursor block's codes bind the cursor keys (the number pad's digits
// arrive as number-pad keys of their own, which have no code here but 5).
constexpr ScanKey kKeys[kScanCodeCount] = {
    {0, ""},           {VK_ESCAPE, "Esc"},    {'1', "1"},           {'2', "2"},
    {'3', "3"},        {'4', "4"},            {'5', "5"},           {'6', "6"},
    {'7', "7"},        {'8', "8"},            {'9', "9"},           {'0', "0"},
    {VK_OEM_MINUS, "-"}, {VK_OEM_PLUS, "="},  {VK_BACK, "Backspace"}, {VK_TAB, "Tab"},
    {'Q', "Q"},        {'W', "W"},            {'E', "E"},           {'R', "R"},
    {'T', "T"},        {'Y', "Y"},            {'U', "U"},           {'I', "I"},
    {'O', "O"},        {'P', "P"},            {VK_OEM_4, "["},      {VK_OEM_6, "]"},
    {VK_RETURN, "Enter"}, {VK_CONTROL, "Ctrl"}, {'A', "A"},         {'S', "S"},
    {'D', "D"},        {'F', "F"},            {'G', "G"},           {'H', "H"},
    {'J', "J"},        {'K', "K"},            {'L', "L"},           {VK_OEM_1, ";"},
    {VK_OEM_7, "'"},   {VK_OEM_3, "`"},       {VK_SHIFT, "Shift"},  {VK_OEM_5, "\\"},
    {'Z', "Z"},        {'X', "X"},            {'C', "C"},           {'V', "V"},
    {'B', "B"},        {'N', "N"},            {'M', "M"},           {VK_OEM_COMMA, ","},
    {VK_OEM_PERIOD, "."}, {VK_OEM_2, "/"},    {VK_SHIFT, "Right Shift"}, {VK_MULTIPLY, "Num *"},
    {VK_MENU, "Alt"},  {VK_SPACE, "Space"},   {VK_CAPITAL, "Caps Lock"}, {VK_F1, "F1"},
    {VK_F1 + 1, "F2"}, {VK_F1 + 2, "F3"},     {VK_F1 + 3, "F4"},    {VK_F1 + 4, "F5"},
    {VK_F1 + 5, "F6"}, {VK_F1 + 6, "F7"},     {VK_F1 + 7, "F8"},    {VK_F1 + 8, "F9"},
    {VK_F10, "F10"},   {VK_NUMLOCK, "Num Lock"}, {VK_SCROLL, "Scroll Lock"}, {VK_HOME, "Home"},
    {VK_UP, "Up"},     {VK_PRIOR, "Page Up"}, {VK_SUBTRACT, "Num -"}, {VK_LEFT, "Left"},
    {VK_NUMPAD0 + 5, "Num 5"}, {VK_RIGHT, "Right"}, {VK_ADD, "Num +"}, {VK_END, "End"},
    {VK_DOWN, "Down"}, {VK_NEXT, "Page Down"}, {VK_INSERT, "Insert"}, {VK_DELETE, "Delete"},
    {VK_SNAPSHOT, "Print Screen"}, {0, ""},   {0, ""},              {0x7A, "F11"},
    {0x7B, "F12"},
};

}  // namespace

// The range test guards the direct indexing. For example 30 gives 'A', 85 gives 0 from an empty
// slot, and 89 or -1 gives 0 from the test.
int KeyOfScanCode(int scanCode) {
  return scanCode >= 0 && scanCode < kScanCodeCount ? kKeys[scanCode].vk : 0;
}

// The pointer is to a string literal: it stays valid for the whole run and must not be freed.
// Codes 42 and 54 share VK_SHIFT but are told apart here as "Shift" and "Right Shift".
const char* KeyNameOfScanCode(int scanCode) {
  return scanCode >= 0 && scanCode < kScanCodeCount ? kKeys[scanCode].name : "";
}

}  // namespace platform
