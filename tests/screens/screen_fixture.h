#pragma once
// The login screens on the headless gump harness: the sample installation's gump art in the art
// store and its Unicode fonts, a scratch program folder with its "ks.cfg", the login screens' hooks recording what the
// screens ask of the program (web pages, titles, window moves), and a main connection on one end
// of a socket pair whose other end reads what the client sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/gump/gump_harness.h"
#include "tests/net/net_fixture.h"

namespace screentest {

// The sample's gump art, decoded into the harness's art store.
void LoadSampleGumpArt();
// The packets of sent bytes (the net fixture's splitter).
using ::SplitPackets;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A gaming-room installation ("noid", and "nourl" when the address is not empty), or none.
  void SetGamingRoom(bool active, const std::string& url = "");
  void WriteConfig(const std::string& text);
  std::string ReadConfig() const;
  // A main connection that is open (no ciphers), in place of the one there was: what the screens
  // send reaches `server`.
  void Connect();
  // The packets the client sent since the last call.
  std::vector<Bytes> SentPackets();
  // Ids of those packets.
  std::vector<int> SentIds();

  // Mouse in screen coordinates; a click is a press, an update and a release.
  void Click(int x, int y);
  void DoubleClick(int x, int y);

  gumptest::Harness h;
  std::string folder;
  std::unique_ptr<PairedSock> server;
  CGameSock* client = nullptr;  // the main connection Connect made (owned by the network)
  std::vector<std::string> openedPages;  // the addresses the browser was started with
  std::vector<std::string> titles;
  int windowMoves = 0;
  int fullScreenSwitches = 0;
  int creditsRuns = 0;
  std::vector<std::string> warnings;
  std::string log;  // every report line, at every level
};

}  // namespace screentest
