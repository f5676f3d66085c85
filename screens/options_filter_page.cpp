/*
 * Builds the controls of the filter tab and runs its password, word list and Apply logic. The
 * controls are children of the options window, told apart by page number: the window's current
 * page decides whether the prompt, the filters or the password change is drawn. Buttons arrive by
 * id in HandleFilterPageButton, which mostly switches pages and edits the copies in FilterPage.
 * Nothing reaches the configuration or the core's lists until ApplyFilterPage.
 */
#include "screens/options_filter_page.h"

#include <cstring>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/config_directives.h"
#include "core/speech_filters.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/static_gumps.h"
#include "gump/thumb_gump.h"
#include "screens/option_labels.h"
#include "screens/options_gump.h"

namespace {

// The window draws a child only while the child's page is 0 or equals its own, so moving a child
// to page 99 hides it while the window is on 9, 50 or 60.
constexpr int kPromptPage = 60, kFilterPage = 9, kChangePage = 50, kHiddenPage = 99;
constexpr int kPasswordArt = 2440;
constexpr int kPasswordChars = 16;
constexpr int kToggleOff = 2151, kToggleOn = 2153, kToggleOffHover = 2152, kToggleOnHover = 2154;

CInputControlGump* PasswordEntry(OptionsGump& w, int x, int y, int pageNumber) {
  auto* e = new CInputControlGump(x, y, &w, kPasswordArt, 0, 0, kPasswordChars, 1, 902, true, false, 0);
  e->masked = 1;
  e->leftMargin = 8;
  e->topMargin = 5;
  e->page = static_cast<uint8_t>(pageNumber);
  // Redrawn after the mask and margins are set, so that the entry's picture is made with them.
  e->Redraw();
  e->AddGump(&w);
  return e;
}

CButtonGump* PageButton(OptionsGump& w, int x, int y, int up, int down, int hover, int id, int pageNumber) {
  auto* b = new CButtonGump(x, y, &w, CButtonGump::kPush, 0, &CallHandleButtonPress, up, down);
  b->hoverArt = hover;
  b->buttonId = id;
  b->reportFlag = 1;
  b->page = static_cast<uint8_t>(pageNumber);
  b->AddGump(&w);
  return b;
}

CToggleControlGump* FilterToggle(OptionsGump& w, int x, int y, bool on) {
  auto* t = new CToggleControlGump(x, y, &w, kToggleOff, kToggleOn, 1, 902, "", on ? 1 : 0, kToggleOff, kToggleOn);
  t->hoverArt = kToggleOffHover;
  t->hoverOnArt = kToggleOnHover;
  t->page = kFilterPage;
  t->Redraw();
  t->AddGump(&w);
  return t;
}

void ShowPasswordMessage(const char* text) { CGumpManager::ShowMessageBox(text, nullptr, false, false); }

}  // namespace

void OptionsGump::BuildFilterPage() {
  filters = std::make_unique<FilterPage>();
  FilterPage& f = *filters;
  f.password = CApp::Instance().filterPassword;
  if (Config().filterPWOn) {
    f.passwordPrompt = PasswordEntry(*this, 210, 171, kPromptPage);
    f.passwordCheck = PageButton(*this, 272, 203, 2450, 2451, 2452, 1, kPromptPage);
  }
  // The row labels of the first four rows of the tab.
  static constexpr int kLabelPlaces[4][2] = {{162, 115}, {312, 115}, {162, 247}, {332, 247}};
  // Takes its texts from the window's rows, so the rows must be loaded before this page is built.
  AddRowLabels(*this, kFilterTab, kLabelPlaces, 4, kFilterPage);
  f.obscenity = FilterToggle(*this, 128, 110, Config().obscenityFilter);
  f.lock = FilterToggle(*this, 128, 242, Config().filterPWOn);
  // This area has the same corner, 122,141, as the word list, which starts on the hidden page.
  // Button 2 swaps the two.
  f.profanityClickArea = new CButtonGump(CButtonGump::Rect{122, 141, 210, 211}, this, CButtonGump::kPush, 0,
                                         &CallHandleButtonPress);
  f.profanityClickArea->buttonId = 2;
  f.profanityClickArea->reportFlag = 1;
  f.profanityClickArea->page = kFilterPage;
  f.profanityClickArea->AddGump(this);
  f.profanityLabel = AddBitmapFontLabel(*this, 132, 160, "Click to edit Profanity List", 152, kFilterPage);
  f.changePassword = PageButton(*this, 300, 242, 2472, 2473, 2474, 3, kFilterPage);
  f.newPassword1 = PasswordEntry(*this, 213, 145, kChangePage);
  f.newPassword2 = PasswordEntry(*this, 212, 193, kChangePage);
  f.changeCancel = PageButton(*this, 234, 227, 2455, 2454, 2453, 4, kChangePage);
  f.changeOk = PageButton(*this, 305, 226, 2450, 2451, 2452, 5, kChangePage);
  BuildFilterLists(*this);
}

// The prompt's existence decides, not the lock's present state: turning the lock on and applying
// it asks for no password until the window is opened again.
int FilterPageToShow(const OptionsGump& w) { return w.filters && w.filters->passwordPrompt ? kPromptPage : kFilterPage; }

void HandleFilterPageButton(OptionsGump& w, int buttonId) {
  FilterPage& f = *w.filters;
  switch (buttonId) {
    case 1:
      if (!f.passwordPrompt) return;
      // Compares with the window's own copy, so a password changed with OK counts here even before
      // Apply.
      if (f.password != f.passwordPrompt->Text()) {
        ShowPasswordMessage("Password incorrect!");
        return;
      }
      w.page = kFilterPage;
      return;
    case 2:
      // The swap goes one way: nothing here brings the click area back, so the word list stays
      // open for the rest of the window's life.
      f.profanityClickArea->page = kHiddenPage;
      f.profanityLabel->page = kHiddenPage;
      if (f.profanityList) f.profanityList->page = kFilterPage;
      return;
    case 3:
      w.page = kChangePage;
      for (CInputControlGump* e : {f.newPassword1, f.newPassword2}) {
        e->SetText("");
        e->Redraw();
      }
      return;
    case 4: w.page = kFilterPage; return;
    case 5:
      if (std::strcmp(f.newPassword1->Text(), f.newPassword2->Text()) != 0) {
        ShowPasswordMessage("Passwords did not match!");
        return;
      }
      // Two empty entries also match and give an empty password.
      f.password = f.newPassword1->Text();
      f.passwordChanged = true;
      w.page = kFilterPage;
      return;
    default: return;
  }
}

void ApplyFilterPage(OptionsGump& w) {
  FilterPage& f = *w.filters;
  Config().filterPWOn = f.lock->state != 0;
  Config().obscenityFilter = f.obscenity->state != 0;
  // The lists must be in the core before the two saves below, which are given only a list number.
  StoreFilterLists(w);
  SaveSpeechFilterList(0);
  SaveSpeechFilterList(1);
  if (f.passwordChanged) {
    // The lock's password is kept scrambled in "ks.cfg", as the account password is.
    CApp::Instance().filterPassword = f.password;
    // ScramblePassword changes the string it is given, so it works on a copy and the prompt can
    // still compare with f.password. Clearing the flag afterwards keeps the next Apply from
    // writing an unchanged password again.
    std::string stored = f.password;
    ScramblePassword(stored);
    saveConfigDirective(DirectiveId::FilterPassword, stored.c_str());
    f.passwordChanged = false;
  }
}

// Changes only the controls; the saved flag and words keep their values until Apply.
void RestoreFilterPageDefaults(OptionsGump& w) {
  FilterPage& f = *w.filters;
  f.obscenity->state = 0;
  f.obscenity->Redraw();
  EmptyProfanityList(w);
}
