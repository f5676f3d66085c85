#pragma once
// What each player sees, kept as a server keeps it: every object that lies in the world (an item on
// the ground, a mobile) with its cell, its name and how a client is told about it as it is now, and
// for each player's connection the cell the player stands on and the objects that connection was
// told about. An object is told to a client when it lies within the view range of the player's cell
// (18 cells on either axis, the client's own default), whether the player walked up to it or it
// came to the player; when it leaves the range the shard forgets that the client knows it (the
// client drops it by itself) and sends it again when it comes back.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/testshard/lib/shard_connection.h"

namespace testshard {

constexpr int kViewRange = 18;

// Whether (x, y) lies within the view range of a player on (px, py).
bool InViewRange(int px, int py, int x, int y);

// Where a world-object packet puts its object: an item lying in the world (0x1A), a mobile coming
// (0x78) or moving (0x77); false for any other packet.
bool ObjectPlace(const Packet& packet, uint32_t& serial, int& x, int& y);

class ViewRange {
 public:
  // The packets that tell a client about an object as it is now, in order.
  using Describe = std::function<std::vector<Packet>()>;

  // An object placed in the world, or placed again (a new cell or a new description): every player
  // it is in range of and who does not know it yet is told.
  void Place(uint32_t serial, int x, int y, std::string name, Describe describe);
  // One packet that says it all (an item lying in the world): placed where the packet puts it.
  void Place(const Packet& packet, std::string name);
  // The object moved to (x, y): players that know it and still see it get `move`, players it came
  // to get its description, players it left get 0x1D.
  void Move(uint32_t serial, int x, int y, const Packet& move);
  // The object left the world (picked up, deleted, dead): nobody is told (the client that picked it
  // up dropped it already; a dead mobile stays as its corpse).
  void Remove(uint32_t serial);

  // The player of that connection stands on (x, y): it enters the view, or walked; every object now
  // in range that it does not know is told, every object out of range is forgotten.
  void Look(Connection& c, int x, int y);
  // Look, unless the connection's player is in the view already (a script used alone places its
  // player itself; in the shard the live world placed it first).
  void Join(Connection& c, int x, int y);
  // The connection's player left the world.
  void Leave(const Connection& c);

  bool Sees(const Connection& c) const { return viewers_.count(&c) != 0; }
  // Whether that connection's client was told about the object and has not left its range since.
  bool Knows(const Connection& c, uint32_t serial) const;
  bool Placed(uint32_t serial) const { return index_.count(serial) != 0; }
  // Where the object lies; false for an object that is not in the world.
  bool PlaceOf(uint32_t serial, int& x, int& y) const;
  // The object's name, or null for an object that is not in the world.
  const std::string* NameOf(uint32_t serial) const;
  // Every object in the world, in the order it was first placed.
  std::vector<uint32_t> Serials() const;

 private:
  struct Thing {
    uint32_t serial = 0;
    int x = 0, y = 0;
    std::string name;
    Describe describe;
    bool gone = false;
  };
  struct Viewer {
    Connection* connection = nullptr;
    int x = 0, y = 0;
    std::set<uint32_t> known;
  };
  Thing* Find(uint32_t serial);
  // Tells or forgets one object for one viewer by its range; `move` goes to a viewer that knew it.
  void Update(Viewer& v, const Thing& t, const Packet* move);

  std::vector<Thing> things_;  // in the order first placed
  std::map<uint32_t, std::size_t> index_;
  std::map<const Connection*, Viewer> viewers_;
};

}  // namespace testshard
