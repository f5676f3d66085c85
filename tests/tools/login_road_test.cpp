// The test shard's account check as a client meets it: the home login (0x80) and the gaming-room
// login (0xCF, the home login's fields and then the room id) each bring the shard's list when the
// account is right, a refusal when it is not, and only an accepted login may ask for the relay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/shard_link.h"
#include "tools/testshard/lib/shard.h"

namespace {

using testshard::Packet;

// The login as a client writes it: the id, the account and password in 30 bytes each, the key
// byte, and for a gaming-room login the room id in 16 bytes.
Packet Login(uint8_t id, const std::string& account, const std::string& password, const std::string& room = "") {
  Packet p{id};
  auto fixed = [&p](const std::string& text, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i) p.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  };
  fixed(account, 30);
  fixed(password, 30);
  p.push_back(7);
  if (id == 0xCF) fixed(room, 16);
  return p;
}

class LoginRoadTest : public ::testing::Test {
 protected:
  static testshard::ShardSettings Account() {
    testshard::ShardSettings s;
    s.account = "tester";
    s.password = "secret";
    s.shardName = "Test Shard";
    return s;
  }
  std::vector<Packet> Ask(const Packet& request) {
    EXPECT_TRUE(server_.Road().Handle(server_, link_.Shard(), request));
    return link_.Sent();
  }

  testshard::Server server_{Account()};
  shardtest::ShardLink link_;
};

TEST_F(LoginRoadTest, EachLoginFormIsCheckedAndAnswered) {
  struct Case {
    const char* what;
    Packet login;
    Packet answer;  // the shard list (only its id checked here) or the refusal
  };
  const Packet list{0xA8};
  const std::vector<Case> cases = {
      {"home login", Login(0x80, "tester", "secret"), list},
      {"gaming-room login", Login(0xCF, "tester", "secret", "ROOM-0042"), list},
      {"gaming-room login with a full 16-byte room id", Login(0xCF, "tester", "secret", "ROOM-0123456789A"), list},
      {"home login, wrong password", Login(0x80, "tester", "wrong"), Packet{0x82, 0}},
      {"gaming-room login, wrong password", Login(0xCF, "tester", "wrong", "ROOM-0042"), Packet{0x82, 0}},
      {"gaming-room login, unknown account", Login(0xCF, "someone", "secret", "ROOM-0042"), Packet{0x82, 0}},
      {"gaming-room login naming no room", Login(0xCF, "tester", "secret", ""), Packet{0x82, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    shardtest::ShardLink link;
    testshard::LoginRoad road;
    ASSERT_TRUE(road.Handle(server_, link.Shard(), c.login));
    const std::vector<Packet> sent = link.Sent();
    ASSERT_EQ(sent.size(), 1u);
    if (c.answer == list) {
      ASSERT_EQ(sent[0][0], 0xA8);
      EXPECT_TRUE(road.Authenticated(link.Shard()));
    } else {
      EXPECT_EQ(sent[0], c.answer);
      EXPECT_FALSE(road.Authenticated(link.Shard()));
    }
  }
}

TEST_F(LoginRoadTest, TheGamingRoomLoginBringsTheSameListAsTheHomeLogin) {
  const std::vector<Packet> home = Ask(Login(0x80, "tester", "secret"));
  testshard::LoginRoad road;
  shardtest::ShardLink room;
  ASSERT_TRUE(road.Handle(server_, room.Shard(), Login(0xCF, "tester", "secret", "ROOM-0042")));
  const std::vector<Packet> gamingRoom = room.Sent();
  ASSERT_EQ(home.size(), 1u);
  EXPECT_EQ(gamingRoom, home);
  // 0xA8: length, the next-login key, one entry: index 0 and the shard's name.
  const Packet& list = gamingRoom.at(0);
  ASSERT_GE(list.size(), 6u + 32u);
  EXPECT_EQ(list[4], 0);
  EXPECT_EQ(list[5], 1) << "one shard";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 8)), "Test Shard");
}

TEST_F(LoginRoadTest, OnlyAnAcceptedLoginGetsTheRelay) {
  const Packet selectFirst{0xA0, 0, 0};
  EXPECT_EQ(Ask(selectFirst), (std::vector<Packet>{Packet{0x82, 0}})) << "no login yet";
  Ask(Login(0xCF, "tester", "secret", ""));
  EXPECT_EQ(Ask(selectFirst), (std::vector<Packet>{Packet{0x82, 0}})) << "after a refused gaming-room login";
  Ask(Login(0xCF, "tester", "secret", "ROOM-0042"));
  const std::vector<Packet> relay = Ask(selectFirst);
  ASSERT_EQ(relay.size(), 1u);
  EXPECT_EQ(relay[0][0], 0x8C);
}

}  // namespace
