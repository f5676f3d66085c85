#pragma once
// CServerListGump: the server selection, built by the server-list handler from the server table:
// a scroll-choice list of the servers (nearest time zone first), the remembered server ("Last
// ServerID") under it with an arrow button that picks it, OK, Back and the frame buttons. Picking a
// server writes "LastServerID", tells the login server (0xA0) and closes the screen. The screen
// holds the keyboard focus: Enter picks the remembered server, Escape is Back.
#include <cstdint>
#include <string>

#include "gump/gump.h"

class CButtonGump;
class CInputControlGump;
class CScrollChoiceGump;
class CUnicodeInputControlGump;

class CServerListGump : public CGump {
 public:
  static constexpr int kListFrameArt = 3500;

  CServerListGump();
  ~CServerListGump() override;

  // Refills the rows of the list in the list's row order.
  void RefreshList();
  // Chooses a server by index (the name comes from the table).
  void SelectServer(int index, const char* unusedName = nullptr);
  // Orders the rows by a sort (0 time zone, 1 load, 2 ping) and marks the first row's server.
  void SortRows(int sortKind);

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int px, int py) override;
  void HandleKey(int key) override;
  void HandleAccept() override;
  void Update() override;

  uint8_t pingUpdate = 0;
  int32_t chosenIndex = 0;
  std::string rememberedName;
  int32_t rememberedIndex = 0;
  CButtonGump* okButton = nullptr;
  CButtonGump* backButton = nullptr;
  CButtonGump* arrowButton = nullptr;
  CScrollChoiceGump* list = nullptr;
  CInputControlGump* rememberedLabel = nullptr;
  CUnicodeInputControlGump* title = nullptr;  // from the first drawing on

 private:
  void BuildTitle();
};

// Back: a fresh main menu.
void OnServerListBack(CGump* screen);
