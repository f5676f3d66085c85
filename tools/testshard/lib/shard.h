#pragma once
// The local test shard: a login and game server on loopback for tests and the run command. It
// speaks the server side of the protocol with its own code: it reads the seed, undoes the
// client's ciphers, frames the client's packets, and answers with plain packets in login mode and
// compressed, pad-XORed packets in game mode. A script (a handler per client packet) decides the
// answers; the default script is walking, the map check and the services, then the login road
// (login_road.h) and the live world (live_world.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "tools/testshard/lib/macro_answers.h"
#include "tools/testshard/lib/effect_show.h"
#include "tools/testshard/lib/gump_script.h"
#include "tools/testshard/lib/item_script.h"
#include "tools/testshard/lib/live_world.h"
#include "tools/testshard/lib/login_road.h"
#include "tools/testshard/lib/reading_play.h"
#include "tools/testshard/lib/shard_connection.h"
#include "tools/testshard/lib/shard_speech.h"
#include "tools/testshard/lib/shard_status.h"
#include "tools/testshard/lib/shard_map_check.h"
#include "tools/testshard/lib/shard_packets.h"
#include "tools/testshard/lib/shard_settings.h"
#include "tools/testshard/lib/shard_walk.h"
#include "tools/testshard/lib/social_script.h"
#include "tools/testshard/lib/view_range.h"

namespace testshard {

struct ShardOptions {
  uint16_t port = 2593;  // 0 picks an ephemeral port
  bool show = false;     // play the light and effect show's requests in turn
  ShardSettings settings;
};

class PeripheryScript;

class Server {
 public:
  using Handler = std::function<void(Server&, Connection&, const Packet&)>;

  explicit Server(ShardSettings settings = {});
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Listens on 127.0.0.1 (port 0: an ephemeral one) for logins, and on a second loopback address
  // for game connections; false when the login port cannot be bound.
  bool Listen(uint16_t port);
  uint16_t Port() const { return port_; }
  // Where relays to a new game connection point (the login address and port when no second
  // loopback address could be bound).
  uint32_t GameAddress() const { return gameAddress_; }
  uint16_t GamePort() const { return gamePort_; }

  // One service step without waiting: accept, read, frame, run the script, move the world, flush.
  void Step();
  // Steps until the condition holds or timeoutMs of real time pass; true when it holds.
  bool StepUntil(const std::function<bool()>& condition, uint32_t timeoutMs = 2000);

  // Replaces the default script.
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // The script of the shard's services (stored files, sessions, messenger id); the default script
  // asks it first. Not owned.
  void SetPeriphery(PeripheryScript* periphery) { periphery_ = periphery; }
  // Every later connection is an edit server's (no seed, no ciphers, no pad).
  void SetEditServer(bool on) { editServer_ = on; }
  // The default script's answer to one packet (scripts may fall back on it).
  void DefaultHandler(Connection& c, const Packet& packet);
  // The player of that connection entered the live world: the show and the services follow.
  void EnteredWorld(Connection& c);

  // A new login key for a relay: the next connection that opens with it as its seed is a game one,
  // and one game login (0x91) may name it.
  uint32_t IssueRelayKey();
  void ExpectGameSeed(uint32_t seed) { gameSeeds_.push_back(seed); }
  // Whether a game login names an issued key; the key is used up.
  bool TakeRelayKey(uint32_t key);

  const ShardSettings& Settings() const { return settings_; }
  ShardSettings& MutableSettings() { return settings_; }
  LoginRoad& Road() { return road_; }
  LiveWorld& World() { return world_; }

  std::vector<std::unique_ptr<Connection>>& Connections() { return connections_; }
  // The live connection object at that address, or null.
  Connection* Find(const Connection* c);
  // Every client packet received so far, in order, with the index of its connection.
  struct Received {
    std::size_t connection;
    Packet packet;
  };
  const std::vector<Received>& ReceivedPackets() const { return received_; }
  std::size_t CountReceived(uint8_t id) const;
  // How the default script answers walking.
  WalkScript& Walk() { return walk_; }
  // How it takes map-block reports.
  MapCheckScript& MapCheck() { return mapCheck_; }

  // The light and effect show of the client that entered the world last.
  EffectShow& Show() { return show_; }
  // How it answers speech and looks, and status requests.
  SpeechScript& Speech() { return speech_; }
  StatusScript& Status() { return status_; }
  // The item play: backpack, trade partner, vendor and quest arrow.
  ItemScript& Items() { return items_; }
  MacroAnswers& Macros() { return macros_; }
  // The reading play: books, the spellbook, the dye tub, the map, the board, skills and profile.
  ReadingScript& Reading() { return reading_; }
  // The social play: chat, party, the GM page queue and the extended command's words.
  SocialScript& Social() { return social_; }
  // The server windows' play: generic gumps, item menus and text queries.
  GumpScript& Gumps() { return gumps_; }
  // What each player sees of the world's items and mobiles, shared by every script that puts them
  // there.
  ViewRange& View() { return view_; }
  // A word typed at the shard: the item play's, the social play's or the server windows' for the
  // player that entered last, else the extra words' (the messenger's), else the show's.
  bool Request(const std::string& word);
  void SetExtraWords(std::function<bool(const std::string& word)> words) { extraWords_ = std::move(words); }

 private:
  void Accept(platform::SocketHandle listener);

  ShardSettings settings_;
  platform::SocketHandle listener_ = platform::kNoSocket;
  platform::SocketHandle gameListener_ = platform::kNoSocket;
  uint16_t port_ = 0;
  uint32_t gameAddress_ = 0x7F000001u;
  uint16_t gamePort_ = 0;
  protocol::ProtocolConstants keys_;
  std::vector<std::unique_ptr<Connection>> connections_;
  std::vector<uint32_t> gameSeeds_;
  std::vector<uint32_t> relayKeys_;
  std::vector<Received> received_;
  Handler handler_;
  PeripheryScript* periphery_ = nullptr;
  bool editServer_ = false;
  ViewRange view_;
  WalkScript walk_;
  MapCheckScript mapCheck_;
  EffectShow show_;
  SpeechScript speech_;
  StatusScript status_;
  ItemScript items_;
  MacroAnswers macros_;
  ReadingScript reading_;
  SocialScript social_;
  GumpScript gumps_;
  std::function<bool(const std::string& word)> extraWords_;
  const Connection* itemClient_ = nullptr;  // the connection of the item play's player
  uint32_t nextKey_ = 0x1F2E3D4Cu;
  LoginRoad road_;
  LiveWorld world_;
};

class ShowInput;
// The words typed at the shard since the last call, each played for the player in the world.
void PlayTypedWords(Server& server, ShowInput& input);

// Runs the shard until stopped (SIGINT/SIGTERM); returns the exit code.
int RunShard(const ShardOptions& options);

}  // namespace testshard
