#pragma once
// The shard's item play, answered as a server would: the player's backpack (with coins, a shirt and
// a bag of apples) and its use, pick-up, drop, wear and look requests; a scripted trade partner that
// answers an item given with a trade, an offer of its own and its ticked box; a vendor with stock on
// its layers 26 and 27, a context menu (one entry greyed, one hidden) of Buy, Sell and a targeted
// Appraise, its lists, and the goods, gold and close of a purchase or sale; and the quest arrow that
// points at the vendor until it is clicked.
#include <cstdint>
#include <string>

#include "tools/testshard/lib/item_world.h"
#include "tools/testshard/lib/shard_connection.h"
#include "tools/testshard/lib/view_range.h"

namespace testshard {

class ItemScript {
 public:
  // The view the partner, the vendor and what lies on the ground are placed in (not owned); without
  // one the script keeps a view of its own for its one player.
  void SetView(ViewRange* view) { view_ = view ? view : &ownView_; }
  // The player entered the world at (x, y, z): its items, the partner, the vendor and the arrow.
  void EnteredWorld(Connection& c, uint32_t player, int x, int y, int z);
  // True when the packet belongs to the item play.
  bool Handle(Connection& c, const Packet& packet);
  // A word typed at the shard or spoken by the player: "pack" opens the player's backpack, "doll"
  // the player's paperdoll, "arrow" shows the quest arrow again; false for any other word.
  bool Request(Connection& c, const std::string& word);

  ItemWorld& World() { return world_; }
  uint32_t Player() const { return player_; }
  // The coins in the player's backpack.
  uint32_t Gold();
  uint32_t OwnTradeBox() const { return ownBox_; }
  // The serial of the item in hand (0: none); a part taken off a pile has a serial of its own.
  uint32_t Held() const { return holding_ ? held_.serial : 0; }
  bool Trading() const { return ownBox_ != 0; }
  int TradesCompleted() const { return tradesCompleted_; }
  int TradesCancelled() const { return tradesCancelled_; }

 private:
  // An item where it is now: on the ground it is placed in the view (and told to those who see it),
  // elsewhere told to the player.
  void Show(Connection& c, const ShardItem& item);

  // The backpack's answers (item_answers.cpp).
  void Use(Connection& c, uint32_t serial);
  void PickUp(Connection& c, uint32_t serial, uint16_t amount);
  void Drop(Connection& c, uint32_t serial, int x, int y, int z, uint32_t target);
  void Wear(Connection& c, uint32_t serial, uint8_t layer, uint32_t mobile);
  void Look(Connection& c, uint32_t serial);
  void PutBack(Connection& c);
  ShardItem* Pack();
  ShardItem* CoinPile();
  void SendGold(Connection& c);

  // The trade partner (trade_partner.cpp).
  void OfferToPartner(Connection& c, ShardItem given);
  void TradeRequest(Connection& c, uint8_t action, uint32_t box, uint32_t state);
  void EndTrade(Connection& c, bool completed);

  // The vendor (vendor_shop.cpp).
  void StockVendor();
  void SendVendor(Connection& c);
  void MenuRequest(Connection& c, uint32_t serial);
  void MenuChoice(Connection& c, uint32_t serial, uint16_t tag);
  void Buy(Connection& c, PacketFields& f);
  void Sell(Connection& c, PacketFields& f);
  void Appraised(Connection& c);
  void ShowArrow(Connection& c);
  void ArrowClicked(Connection& c);

  ItemWorld world_;
  ViewRange ownView_;
  ViewRange* view_ = &ownView_;
  uint32_t player_ = 0;
  int px_ = 0, py_ = 0, pz_ = 0;
  // The item in the player's hand and where it came from.
  ShardItem held_;
  ShardItem heldFrom_;
  bool holding_ = false;
  // The trade in progress.
  uint32_t ownBox_ = 0, partnerBox_ = 0;
  bool ownAccepted_ = false;
  int tradesCompleted_ = 0, tradesCancelled_ = 0;
  bool arrowShown_ = false;
  uint32_t appraiseCursor_ = 0;
};

}  // namespace testshard
