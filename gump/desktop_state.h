#pragma once
// What the desktop file leaves between loading it and the windows it asks the server for, and what
// the desktop's windows remember from one save or load to the next (process-wide, main thread):
// - the reopen list: the saved places of the paperdoll, skills, container and spellbook windows,
//   taken by those windows when they arrive (at most 50 records);
// - the container reopen queue: the containers and spellbooks still to ask for, one every 3 s;
// - the flags of the default layout ("desktop.nwb"), the game window record and the windows the
//   world-entry step places;
// - the remembered rectangles of the GM chat, messenger home and message list windows, the chat
//   window's layout and the object help window's position (x -1: nothing remembered).
#include <cstdint>
#include <deque>
#include <vector>

class CGump;

constexpr int kMaxReopenRecords = 50;
constexpr uint32_t kContainerReopenMs = 3000;

struct DesktopReopenRecord {
  uint8_t type = 0;  // 0 paperdoll, 3 container, 4 skills, 5 spellbook
  uint32_t serial = 0;
  bool minimised = false;
  uint8_t leftPage = 0;
  uint16_t width = 0, height = 0;
  int32_t x = 0, y = 0;
};

struct RememberedRect {
  int32_t x = -1, y = 0, width = 0, height = 0;
  bool minimised = false;
  bool Known() const { return x != -1; }
};

struct ChatLayout {
  int32_t x = -1, y = 0, width = 0, height = 0, rightColumnWidth = 0, inputAreaHeight = 0;
  bool minimised = false;
};

struct DesktopState {
  std::vector<DesktopReopenRecord> reopen;
  bool reopenActive = false;

  std::deque<uint32_t> queue;
  bool queueIdle = true;
  uint32_t lastRequest = 0;  // the game tick's count (ms) at the last request

  bool defaultLayout = false;
  bool placeNextPaperdoll = false;
  bool gameWindowUnplaced = true;
  CGump* statusBar = nullptr;  // the desktop's status bar and radar, for the world-entry step
  CGump* radar = nullptr;

  RememberedRect gmChat, messengerHome, messageList;
  ChatLayout chat;
  int32_t objectHelpX = -1, objectHelpY = -1;

  static DesktopState& Instance();
  static void ResetForTests();

  // Appends a reopen record; false (nothing kept) when the list holds 50.
  bool AddReopenRecord(const DesktopReopenRecord& record);
  // The first record of the type while the list is active: copied out and removed (the list goes
  // inactive when it empties). False when there is none.
  bool TakeReopenRecord(uint8_t type, DesktopReopenRecord& out);
  // Queues a serial to ask for; the queue becomes busy.
  void QueueContainer(uint32_t serial);
  // Whether the serial waits in the queue.
  bool IsQueued(uint32_t serial) const;
};

// The desktop's status bar and radar when they still live (the world-entry step places them).
CGump* LiveDesktopStatusBar();
CGump* LiveDesktopRadar();
