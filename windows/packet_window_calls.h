#pragma once
// What the container, shop, trade, menu, dialog, item-property, context-menu and quest-arrow
// packets ask of the windows, as one interface. The handlers read and check the packet, then hand
// this interface owned, bounded copies of what it carries. The program's implementation opens and
// updates the item windows, the dye picker, the spellbook, the radar, the pickers, the string query
// and server-described windows. Tests install a recorder.
#include <cstdint>
#include <string>
#include <vector>

#include "windows/popup_menu.h"
#include "windows/shop_gump.h"

class CObj;
class CMobile;
class CContainerObj;

struct SignRequest {
  uint32_t serial = 0;
  uint16_t art = 0;
  std::string first, second;
};

struct ItemMenuEntry {
  uint16_t graphic = 0;
  uint16_t hue = 0;
  std::string text;  // empty when the entry has no text
};
struct ItemMenuRequest {
  uint32_t serial = 0;
  uint16_t menuId = 0;
  std::string question;
  std::vector<ItemMenuEntry> entries;
};

struct DyeRequest {
  uint32_t serial = 0;
  uint16_t replyWord = 0;  // the word at offset 5, answered in the reply
  uint16_t graphic = 0;
};

struct StringQueryRequest {
  uint32_t serial = 0;
  uint16_t queryId = 0;
  std::string caption;
  uint8_t buttons = 0;
  uint8_t style = 0;
  uint32_t maxLength = 0;
  std::string description;
};

struct GenericGumpRequest {
  uint32_t serial = 0;
  uint32_t typeId = 0;
  uint32_t x = 0, y = 0;
  std::string layout;
  std::vector<std::u16string> lines;
};

struct ItemPropertyList {
  uint32_t serial = 0;
  uint32_t title = 0;
  struct Line {
    uint32_t number = 0;
    uint16_t value = 0xFFFF;
  };
  std::vector<Line> lines;
  bool hasArguments = false;
  std::string arguments;
  bool propertyListCleared = false;
};

class PacketWindowCalls {
 public:
  virtual ~PacketWindowCalls() = default;

  // 0x24 and 0x88: a container or a numbered window of the object (null: none), the spellbook and
  // the radar (later windows), the paperdoll.
  virtual void OpenGump(CObj* object, int gumpId, bool asContainer);
  virtual void OpenSpellbook(CObj* book);
  virtual void Radar(int gumpId, bool open);
  virtual void OpenPaperdoll(CMobile* mobile, const std::string& title, uint8_t flags);
  // 0x8B.
  virtual void OpenSign(const SignRequest& sign, CObj* object);
  // 0x9E, 0x3B.
  virtual void OpenSellWindow(CMobile* vendor, std::vector<SellRecord> records);
  virtual void CloseShop(uint32_t vendor, uint8_t flag);
  // 0x6F.
  virtual void OpenTrade(CMobile* partner, uint32_t ownContainer, uint32_t partnerContainer, const std::string& name);
  virtual void CloseTrade(uint32_t container);
  virtual void TradeAcceptStates(uint32_t container, bool own, bool partner);
  // 0x7C, 0x95, 0xAB, 0xB0: the pickers, the dye picker, the string query and server-described windows.
  virtual void ItemMenu(const ItemMenuRequest& menu);
  virtual void DyeWindow(const DyeRequest& dye);
  virtual void StringQuery(const StringQueryRequest& query);
  virtual void GenericGump(const GenericGumpRequest& gump);
  // 0x98: the name of the mobile a name field waits for.
  virtual void NameArrived(uint32_t serial, const std::string& name);
  // 0xBA.
  virtual void QuestArrow(int x, int y, bool show);
  // 0xBF 0x14 and 0x10.
  virtual void PopupMenuArrived(uint32_t serial, std::vector<PopupMenuEntry> entries);
  virtual void ItemProperties(const ItemPropertyList& properties);
};

PacketWindowCalls& WindowCalls();
// Tests: a recorder in place of the windows (null puts the program's back).
void SetWindowCallsForTests(PacketWindowCalls* calls);
