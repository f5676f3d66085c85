#pragma once
// CTradeGump: the secure trade between the player and another mobile. The server names two trade
// containers; the window shows them as container panes (the player's offer left, the partner's
// right) with both names and an accept box for each side. The player drops items into the own
// pane, ticks the own box and cancels with the right button; the server decides everything and
// reports both boxes, so a click on the own box only asks and the box shows what the server says.
#include <cstdint>
#include <string>

#include "gump/gump.h"

class CContainerGump;
class CMobile;
class CToggleControlGump;

class CTradeGump : public CGump {
 public:
  CTradeGump(CObj* partner, uint32_t ownContainer, uint32_t partnerContainer, const std::string& partnerName);
  ~CTradeGump() override;

  // The server's accept states.
  void SetAcceptStates(bool own, bool partner);
  // A pane closed (its container went): the window stays.
  void ForgetPane(const CContainerGump* pane);
  // The own container's serial, or 0 without an own pane.
  uint32_t OwnContainerSerial() const;
  // Sends the cancel 0x6F (action 1, the own container's serial, 0, 0).
  void SendCancel() const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseDrag(int x, int y) override;
  void HandleChildNotify(CGump* child) override;
  int IsDisposable() const override { return 0; }
  int IsDropTarget() const override { return 0; }
  int IsTradeGump() const override { return 1; }

  int dragging = 0;
  std::string partnerName;
  CContainerGump* ownPane = nullptr;
  CContainerGump* partnerPane = nullptr;
  CToggleControlGump* ownBox = nullptr;
  CToggleControlGump* partnerBox = nullptr;

 private:
  CContainerGump* MakePane(uint32_t serial, int x, int y);
};

// The trade window of a trade container (the window of its pane), or null.
CTradeGump* TradeWindowOfContainer(uint32_t containerSerial);
// The partner mobile is deleted while the trade is open: the cancel goes out when the own pane
// exists, and the window closes. The world model's cancelTrade.
void CancelTradeWith(CMobile* partner, CGump* tradeWindow);
