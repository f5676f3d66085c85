#pragma once
// The shard's reading play, answered as a server would, for the player that entered the world: a
// writable book (sent whole with 0xD4), a read-only tome (0x93, its pages asked for one by one), a
// spellbook (spells 1, 2, 9 and 20, and two items whose amounts 0 and 65 name no spell), a dye tub,
// a map and a bulletin board with a thread, laid on the ground beside the player. It keeps what the
// client sends back and sends it again when the thing is opened again: the book's pages and
// header, the board's posts (a post becomes a message, told with its summary), the map's pins,
// the tub's hue, the profile, the skills' locks and uses, and the casts. At entry it sends a tip;
// an object's help request gets its text; typed words bring a notice ("notice"), a web address
// ("web"), the radar ("radar"), a change of light ("light"), the book's help text ("help") and a
// refusal of the next edit request ("deny"); "pocket" puts the spellbook into the player's backpack
// (among the item play's things, so that the backpack's contents list it), where it stays at later
// entries.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

class ItemWorld;

namespace reading {
constexpr uint32_t kBook = 0x40003001u, kTome = 0x40003002u, kSpellbook = 0x40003003u, kDyeTub = 0x40003004u,
                   kMap = 0x40003005u, kBoard = 0x40003006u;
constexpr uint32_t kFirstMessage = 0x40003100u, kFirstSpell = 0x40003200u;
constexpr uint16_t kBookGraphic = 0x0FEF, kTomeGraphic = 4080, kSpellbookGraphic = 3834, kDyeTubGraphic = 4011,
                   kMapGraphic = 5355, kBoardGraphic = 7774, kMessageGraphic = 0x0EB0, kSpellGraphic = 0x1F2D;
constexpr uint16_t kBookPages = 8, kTomePages = 4;
}  // namespace reading

class ReadingScript {
 public:
  struct Message {
    uint32_t serial = 0, parent = 0;
    std::string author, subject, time;
    std::vector<std::string> body;
  };
  struct Pin {
    int x = 0, y = 0;
  };

  void EnteredWorld(Connection& c, uint32_t player, int x, int y, int z);
  // The things the player carries (the item play's), where a pocketed spellbook goes.
  void SetItemWorld(ItemWorld* world) { items_ = world; }
  // True when the packet belongs to the reading play.
  bool Handle(Connection& c, const Packet& packet);
  // A word typed at the shard or spoken: true when it is one of the reading play's.
  bool Request(Connection& c, const std::string& word);

  // What the client sent and the shard keeps.
  const std::vector<std::string>& BookPage(int page) { return bookPages_[page]; }
  const std::string& BookTitle() const { return bookTitle_; }
  const std::vector<Message>& Messages() const { return messages_; }
  const std::vector<Pin>& Pins() const { return pins_; }
  uint16_t TubHue() const { return tubHue_; }
  const std::u16string& ProfileBody() const { return profile_; }
  const std::vector<std::string>& Casts() const { return casts_; }
  uint8_t SkillLock(int skill) const { return skills_.count(skill) ? skills_.at(skill).lock : 0; }
  bool Editing() const { return editing_; }

 private:
  struct Skill {
    uint16_t value = 0;
    uint8_t lock = 0;
  };
  void Use(Connection& c, uint32_t serial);
  void SendBook(Connection& c);
  void SendTomePage(Connection& c, uint16_t page);
  void SendSpellbook(Connection& c);
  void SendBoard(Connection& c);
  void SendMap(Connection& c);
  void SendSkill(Connection& c, int skill);
  void SendSummary(Connection& c, const Message& m);
  void SendMessage(Connection& c, const Message& m);
  void Board(Connection& c, const Packet& p);
  void Plot(Connection& c, const Packet& p);
  void TextCommand(Connection& c, const Packet& p);
  void SendTip(Connection& c, uint32_t number);
  void PutSpellbookInPack(Connection& c);

  uint32_t player_ = 0;
  int x_ = 0, y_ = 0, z_ = 0;
  std::map<int, std::vector<std::string>> bookPages_;
  std::string bookTitle_ = "My journal", bookAuthor_ = "Tester";
  std::vector<Message> messages_;
  std::vector<Pin> pins_;
  bool editing_ = false, denyNext_ = false;
  uint16_t tubHue_ = 0;
  std::u16string profile_ = u"A traveller of the sample isle.";
  std::vector<std::string> casts_;
  // The live world's starting skills (1, 2 and 8 by their 1-based numbers).
  std::map<int, Skill> skills_ = {{0, {505, 0}}, {1, {333, 0}}, {7, {1000, 0}}};
  uint8_t light_ = 0;
  uint32_t tip_ = 1;
  ItemWorld* items_ = nullptr;
  bool spellbookInPack_ = false;
};

}  // namespace testshard
