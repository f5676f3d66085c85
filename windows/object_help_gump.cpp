/*
 * Shows one help text in a small framed box that can be scrolled and dragged. ShowObjectHelp is
 * the way in: it settles once whether popups are wanted, keeps or replaces the open box, and
 * builds the new one at the mouse. The box links its children in both directions: scrolled text
 * moves the bar's thumb, and the bar's events scroll the text. Dragging writes the position into
 * the desktop state, which the constructor reads back in sticky mode.
 */
#include "windows/object_help_gump.h"

#include <strings.h>

#include "core/config.h"
#include "core/language_manager.h"
#include "gump/chat_border.h"
#include "gump/chat_pane.h"
#include "gump/chat_scroll_bar.h"
#include "gump/chat_text_box.h"
#include "gump/desktop_state.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"

namespace {

// Shared by the check and ResetForTests; clearing it makes the next help text run the check again.
bool& LanguageChecked() {
  static bool checked = false;
  return checked;
}

// The first help text of a run: popups are wanted only on a client whose language is not English,
// unless a ks.cfg line already settled it.
void CheckClientLanguage() {
  if (LanguageChecked()) return;
  LanguageChecked() = true;
  if (!LanguageManager::isStarted()) LanguageManager::startup();
  ConfigSettings& c = Config();
  // The comparison ignores case, so "English" and "ENGLISH" both give 0 and turn popups off. A
  // configured value is left as it is.
  if (!c.popupHelpConfigured) c.popupHelpEnabled = strcasecmp(LanguageManager::getLanguageName(), "english") != 0;
}

}  // namespace

CObjectHelpGump::CObjectHelpGump(int px, int py, int w, int h, const std::u16string& text)
    : ChatFamilyGump(px, py, nullptr, nullptr, 1, w, h) {
  debugName = "object help gump";
  box_ = new ChatTextBox(this, true, false, 1, 0, 0);
  box_->UseHelpFont(true);
  bar_ = new ChatScrollBar(this);
  for (ChatBorder*& b : borders_) b = new ChatBorder(this);
  const int32_t colour = Config().popupHelpTextColor;
  box_->AddLine(text.c_str(), colour, colour, -1, -1, nullptr);
  Layout();
  AddGump(nullptr);
  held_ = 0;
  const DesktopState& d = DesktopState::Instance();
  // A negative coordinate means no position is remembered, and the box then stays where the caller
  // put it. The clamp is for a remembered place that does not fit the present screen.
  if (Config().popupHelpSticky && d.objectHelpX >= 0 && d.objectHelpY >= 0) {
    x = d.objectHelpX;
    y = d.objectHelpY;
    ClampToScreen();
  }
}

CObjectHelpGump::~CObjectHelpGump() {
  // Compared first, so that destroying some other box cannot clear the pointer to the registered
  // one.
  if (CGumpManager::HelpTextGump() == this) CGumpManager::HelpTextGump() = nullptr;
}

void CObjectHelpGump::Layout() {
  LayOutFramedTextBox(borders_[0], borders_[1], borders_[2], borders_[3], bar_, box_, width, height);
}

void CObjectHelpGump::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  // Runs from the last child to the first, the reverse of HitTest, so the child that is hit first
  // is also the one drawn on top.
  for (CGump* c = lastChild; c; c = c->prev) c->Draw(dirty);
}

int CObjectHelpGump::HitTest(int px, int py) {
  // Only the visible children count as the box; a point that none of them claims is a miss. Each
  // child gets the point relative to its own corner.
  for (CGump* c = firstChild; c; c = c->next)
    if (c->visible && c->HitTest(px - c->x, py - c->y)) return 1;
  return 0;
}

void CObjectHelpGump::HandleLButtonDown(int px, int py) {
  held_ = 1;
  pressX = px;
  pressY = py;
}

void CObjectHelpGump::HandleLButtonUp(int, int) { held_ = 0; }

void CObjectHelpGump::HandleMouseDrag(int px, int py) {
  // The move is relative: a press at (10, 10) dragged to (14, 7) asks for (4, -3).
  if (held_) MoveGump(px - pressX, py - pressY, true, nullptr, true);
  DesktopState& d = DesktopState::Instance();
  // Taken after the move, so the place stored is the one the box really ended up at.
  d.objectHelpX = x;
  d.objectHelpY = y;
}

void CObjectHelpGump::OnTextScrolled(int position, int range, int) {
  if (bar_) bar_->SetThumbPos(position, range);
}

void CObjectHelpGump::OnScrollFraction(int position, int range, CGump*) {
  if (box_) box_->ScrollToFraction(position, range);
}

void CObjectHelpGump::OnScrollLine(int direction, CGump*) {
  if (box_) box_->ScrollLine(direction == 1);
}

void CObjectHelpGump::ResetForTests() { LanguageChecked() = false; }

void ShowObjectHelp(CObj*, const std::u16string& text) {
  CheckClientLanguage();
  const ConfigSettings& c = Config();
  if (!c.popupHelpEnabled) return;
  // A reference to the manager's own pointer, so what the destructor clears is seen here too.
  CGump*& open = CGumpManager::HelpTextGump();
  if (open) {
    if (c.popupHelpPersistant) return;
    delete open;  // its destructor clears the pointer
    open = nullptr;
  }
  int px = 0, py = 0;
  MouseManager::GetMousePos(px, py);
  auto* help = new CObjectHelpGump(px, py, CObjectHelpGump::kWidth, CObjectHelpGump::kHeight, text);
  CGumpManager::HelpTextGump() = help;
  // A relative move by half the size, (-80, -50): with the pointer at (300, 200) the corner is
  // asked to go to (220, 150).
  if (!c.popupHelpSticky) help->MoveGump(-CObjectHelpGump::kWidth / 2, -CObjectHelpGump::kHeight / 2, true, nullptr, true);
}
