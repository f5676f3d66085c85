#pragma once
// Tab 9 of the options window: the obscenity filter with its word list, the ignore list, and the
// filter password that locks the tab. The window edits copies; Apply stores them.
#include <string>

class CButtonGump;
class CDumbGump;
class CGump;
class CInputControlGump;
class CToggleControlGump;
class OptionsGump;

struct FilterPage {
  // Built only when the lock was on as the window opened.
  CInputControlGump* passwordPrompt = nullptr;
  CButtonGump* passwordCheck = nullptr;
  CButtonGump* profanityClickArea = nullptr;
  CButtonGump* changePassword = nullptr;
  CButtonGump* changeCancel = nullptr;
  CButtonGump* changeOk = nullptr;
  CInputControlGump* newPassword1 = nullptr;
  CInputControlGump* newPassword2 = nullptr;
  CGump* ignoreList = nullptr;
  CGump* profanityList = nullptr;
  CToggleControlGump* obscenity = nullptr;
  CToggleControlGump* lock = nullptr;
  CDumbGump* profanityLabel = nullptr;
  // The filter password as the window has it: a change takes effect at Apply.
  std::string password;
  bool passwordChanged = false;
};

// The page tab 9 shows: the prompt (60) while the window has the prompt, else the filters (9).
int FilterPageToShow(const OptionsGump& window);
// Buttons 1 to 5: check the password, open the word list, change the password, cancel, OK.
void HandleFilterPageButton(OptionsGump& window, int buttonId);
// Stores the flags, the lists and a changed password; writes the two list files.
void ApplyFilterPage(OptionsGump& window);
// Defaults on tab 9: the obscenity box off and an empty word list (lock, ignore list and
// password stay).
void RestoreFilterPageDefaults(OptionsGump& window);

// The two word lists of the page (options_filter_lists.cpp): built from the core's lists, stored
// back into them, and the word list emptied to one empty line.
void BuildFilterLists(OptionsGump& window);
void StoreFilterLists(OptionsGump& window);
void EmptyProfanityList(OptionsGump& window);
