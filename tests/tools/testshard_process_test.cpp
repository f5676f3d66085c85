// The test shard as a program on an ephemeral port: it reports its port, reads the seed, answers a
// login-stream account login with a plain server list, and ends cleanly on SIGTERM.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "net/client_packets.h"
#include "net/stream_ciphers.h"
#include "platform/socket.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

// Runs the shard as a child process and reads its output through a pipe. Start returns true once
// the child has printed its port; Stop ends and reaps it. The destructor calls Stop too, so a
// failed assertion leaves no child running.
struct ShardProcess {
  pid_t pid = -1;
  FILE* out = nullptr;
  uint16_t port = 0;

  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::string program = testenv::BinaryDir() + "/tools/testshard/testshard";
    const std::string folder = testenv::MakeScratchFolder("testshard-settings");
    testenv::WriteTextFile(folder, "testshard.ini", "Account=tester\nPassword=secret\n");
    const std::string settings = folder + "/testshard.ini";
    pid = fork();
    if (pid == 0) {
      dup2(fds[1], 1);
      close(fds[0]);
      close(fds[1]);
      const std::string option = "--settings=" + settings;
      execl(program.c_str(), program.c_str(), "0", option.c_str(), static_cast<char*>(nullptr));
      // Reached only if execl failed. _exit leaves without running the exit handlers copied from
      // the test program.
      _exit(127);
    }
    // The parent must drop its copy of the write end: otherwise, if the child died early, fgets
    // would wait for ever instead of seeing the end of the output.
    close(fds[1]);
    out = fdopen(fds[0], "r");
    char line[256] = {};
    if (!out || !std::fgets(line, sizeof line, out)) return false;
    unsigned p = 0;
    if (std::sscanf(line, "testshard: listening on 127.0.0.1:%u", &p) != 1) return false;
    port = static_cast<uint16_t>(p);
    return p != 0;
  }

  int Stop() {
    int status = -1;
    // A failed fork leaves pid at -1, and kill(-1) would signal every process the user may signal.
    // Resetting pid makes a second Stop harmless.
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
      pid = -1;
    }
    if (out) std::fclose(out);
    out = nullptr;
    return status;
  }
  ~ShardProcess() { Stop(); }
};

TEST(TestShardProgram, AnswersALoginOnAnEphemeralPort) {
  ShardProcess shard;
  ASSERT_TRUE(shard.Start());
  int error = 0;
  platform::SocketHandle s = platform::TcpConnect(0x7F000001u, shard.port, 5000, &error);
  ASSERT_NE(s, platform::kNoSocket) << error;

  // The same four bytes go out first, in plain form; the cipher must start from this value or the
  // shard cannot read the login.
  const uint32_t seed = 0xC0A80102u;
  std::vector<uint8_t> wire = {0xC0, 0xA8, 0x01, 0x02};
  PacketBuffer login;
  BuildAccountLogin(login, "tester", "secret", 0);
  LoginStreamCipher cipher;
  cipher.Init(seed, ProtocolKeys());
  std::vector<uint8_t> enc(login.size());
  cipher.Crypt(enc.data(), login.data(), login.size());
  wire.insert(wire.end(), enc.begin(), enc.end());
  ASSERT_TRUE(platform::SocketSendAll(s, wire.data(), wire.size(), 5000));

  std::vector<uint8_t> reply;
  // TCP may deliver the answer in pieces: three bytes are needed to read the length, then as many
  // as it names.
  while (reply.size() < 3 || reply.size() < static_cast<std::size_t>((reply[1] << 8) | reply[2])) {
    ASSERT_TRUE(platform::WaitReadable(s, 5000)) << "no answer";
    uint8_t buf[512];
    platform::IoResult r = platform::SocketReceive(s, buf, sizeof buf);
    ASSERT_EQ(r.status, platform::IoStatus::Ok);
    reply.insert(reply.end(), buf, buf + r.bytes);
  }
  EXPECT_EQ(reply[0], 0xA8);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + 8)), "Test Shard");
  platform::CloseSocket(s);

  int status = shard.Stop();
  // True only if the shard ended by itself; death by the unhandled signal would fail here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
