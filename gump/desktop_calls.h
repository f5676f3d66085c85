#pragma once
// What loading and saving the desktop asks of the windows above the window framework and of the
// program: one hook table, filled by the program's wiring (app/wire_desktop.cpp). The framework's
// own windows (journal, options, radar: CGumpManager::OpenGump) and the kind queries it answers
// itself.
#include <cstdint>

#include "core/hook.h"

class CGump;

struct DesktopCallTable : HookTable {
  DesktopCallTable() : HookTable("DesktopCalls") {}

  // The windows of play: the player's paperdoll asked for, the player's status bar made (small or
  // full, linked at the front, its status asked for), a container or spellbook asked for.
  Hook<void()> requestOwnPaperdoll{this, "requestOwnPaperdoll"};
  Hook<CGump*(bool small)> openPlayerStatusBar{this, "openPlayerStatusBar"};
  Hook<void(uint32_t serial)> sendUseRequest{this, "sendUseRequest"};

  // The skills window asked for; the single fighting-style window made at a place (not linked); a
  // spell icon made and linked; a spell icon's spell and a spellbook's left page.
  Hook<void()> requestSkillsWindow{this, "requestSkillsWindow"};
  Hook<CGump*(int x, int y)> makeFightingWindow{this, "makeFightingWindow"};
  Hook<CGump*(int x, int y, int spell)> makeSpellIcon{this, "makeSpellIcon"};
  Hook<int(CGump* icon)> spellOfIcon{this, "spellOfIcon"};
  Hook<int(CGump* spellbook)> spellbookLeftPage{this, "spellbookLeftPage"};

  // The social windows: chat asked for (an empty name); the chat window's right column width and
  // input area height; the messenger home and message list windows, opened and recognised; the
  // messenger store's address and message records forgotten after a save.
  Hook<void()> requestOpenChat{this, "requestOpenChat"};
  Hook<void(CGump* chat, int32_t& rightColumnWidth, int32_t& inputAreaHeight)> chatColumns{this, "chatColumns"};
  Hook<void()> openMessengerHome{this, "openMessengerHome"};
  Hook<void()> openMessageList{this, "openMessageList"};
  Hook<bool(CGump* gump)> isMessengerHome{this, "isMessengerHome"};
  Hook<bool(CGump* gump)> isMessageList{this, "isMessageList"};
  Hook<void()> forgetMessengerRecords{this, "forgetMessengerRecords"};

  // The program: the logical screen's size (640 x 480 or 800 x 600), the main window placed with
  // its client size (kept within the window's limits on the work area) and maximised or not, and
  // its top-left corner.
  Hook<void(int width, int height)> setScreenSize{this, "setScreenSize"};
  // The default layout leaves full screen for the window.
  Hook<void()> enterWindowedMode{this, "enterWindowedMode"};
  Hook<void(int x, int y, int width, int height, bool maximised)> placeGameWindow{this, "placeGameWindow"};
  Hook<void(int32_t& x, int32_t& y)> gameWindowPosition{this, "gameWindowPosition"};
};

DesktopCallTable& DesktopCalls();
