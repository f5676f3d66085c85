// The periphery's costs: the server-stored files' check when none is due and when seven unchanged
// 8 KB files are read and summed, 1,000 translation requests with their 1,000 buffered replies,
// the messenger splitter over 1,000 messages in 64 KB, and the real machine survey.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/translation_server.h"
#include "core/view_state.h"
#include "net/messenger_lines.h"
#include "net/server_file_manager.h"
#include "platform/named_lock.h"
#include "platform/settings_store.h"
#include "platform/socket.h"
#include "platform/system_survey.h"

namespace {

namespace fs = std::filesystem;

// A program folder on a memory file system when there is one (KESTRA_BENCH_DIR picks another),
// with the seven exchanged files of 8 KB each.
struct FilesFolder {
  std::string path;
  FilesFolder() {
    const char* dir = std::getenv("KESTRA_BENCH_DIR");
    fs::path base = dir && *dir ? fs::path(dir) : fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path = (base / ("kestra-bench-periphery-" + std::to_string(getpid()))).string();
    std::string character = path + "/Desktop/acct/shard/Bench Player";
    fs::create_directories(character);
    setenv("KESTRA_PROGRAM_DIR", path.c_str(), 1);
    platform::SetSetting("ExePath", path + "/kestra");
    std::string bytes(8192, 'k');
    for (const char* name : {"ignore.lst", "ksbscene.lst"}) std::ofstream(path + "/" + name) << bytes;
    for (const char* name : {"ks.cfg", "chardata.mul", "skillgrp.mul", "desktop.kss", "macros.txt"})
      std::ofstream(character + "/" + name) << bytes;
    FileManager::ResetForTests();
    FileManager::startup();
    CApp& app = CApp::Instance();
    app.acctId = "acct";
    app.shardName = "shard";
    app.name = "Bench Player";
    app.obscenityResetDone = true;
    InGame() = true;
    ServerFileManager::ResetForTests();
    ServerFileManager::SetEnabled(1);
    ServerFileManager::Update(true);  // the sums of what is there
  }
  ~FilesFolder() {
    InGame() = false;
    ServerFileManager::ResetForTests();
    FileManager::ResetForTests();
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

void BM_ServerFilesUpdateNoCheckDue(benchmark::State& state) {
  FilesFolder folder;
  for (auto _ : state) ServerFileManager::Update(false);
}
BENCHMARK(BM_ServerFilesUpdateNoCheckDue);

void BM_ServerFilesCheckSevenUnchanged8KBFiles(benchmark::State& state) {
  FilesFolder folder;
  for (auto _ : state) ServerFileManager::Update(true);
  benchmark::DoNotOptimize(ServerFileManager::SumOf(11));
}
BENCHMARK(BM_ServerFilesCheckSevenUnchanged8KBFiles)->Unit(benchmark::kMicrosecond);

std::vector<uint8_t> Reply(int32_t id, const char16_t* text) {
  std::vector<uint8_t> b(12, 0);
  for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * i));
  for (const char16_t* p = text; *p; ++p) {
    b.push_back(static_cast<uint8_t>(*p));
    b.push_back(static_cast<uint8_t>(*p >> 8));
  }
  b.insert(b.end(), {0, 0});
  return b;
}

void Answered(void*, int32_t, const char16_t*, const char16_t* text) { benchmark::DoNotOptimize(text); }

// A client installed against a server found running (its lock is held) that it has not reached:
// the requests wait unsent, the replies are handed in as if received.
void BM_Translation1000RequestsAnd1000BufferedReplies(benchmark::State& state) {
  platform::NamedLock lock;
  lock.Acquire(LanguageTranslationServer::kLockName, nullptr);
  uint16_t port = 0;
  platform::CloseSocket(platform::TcpListenLoopback(0, &port));
  LanguageTranslationServer::ResetForTests();
  Config().translationServer = true;
  Config().translationServerAddress = ServerAddress{"", 0x7F000001u, port, true};
  LanguageTranslationServer::install();
  LanguageTranslationServer::setUserLanguageCode("enu");
  LanguageTranslationServer::setSourceLanguageCode("fra");
  std::vector<int32_t> ids(1000);
  std::vector<uint8_t> replies;
  for (auto _ : state) {
    state.PauseTiming();
    replies.clear();
    state.ResumeTiming();
    for (int32_t& id : ids)
      id = LanguageTranslationServer::requestTranslation(u"Ann: ", u"Bonjour tout le monde", &Answered, nullptr, 0);
    state.PauseTiming();
    for (int32_t id : ids) {
      std::vector<uint8_t> r = Reply(id, u"Hello everybody");
      replies.insert(replies.end(), r.begin(), r.end());
    }
    state.ResumeTiming();
    LanguageTranslationServer::acceptReplyBytesForTests(replies);
  }
  LanguageTranslationServer::ResetForTests();
}
BENCHMARK(BM_Translation1000RequestsAnd1000BufferedReplies)->Unit(benchmark::kMicrosecond);

void BM_MessengerSplitter1000MessagesIn64KB(benchmark::State& state) {
  std::vector<uint8_t> stream;
  std::u16string text = u"/m the bridge is open again.";  // 28 units: 60 bytes with the zero units
  for (int i = 0; i < 1000; ++i) {
    for (char16_t c : text) {
      stream.push_back(static_cast<uint8_t>(c));
      stream.push_back(static_cast<uint8_t>(c >> 8));
    }
    stream.insert(stream.end(), {0, 0, 0, 0});
  }
  stream.resize(65536, 0x41);  // the rest of the buffer: an unterminated tail
  std::size_t messages = 0;
  for (auto _ : state) {
    messages = 0;
    benchmark::DoNotOptimize(SplitMessengerStream(stream.data(), stream.size(), [&](std::u16string_view m) {
      benchmark::DoNotOptimize(m.data());
      ++messages;
    }));
  }
  if (messages != 1000) state.SkipWithError("not 1,000 messages");
}
BENCHMARK(BM_MessengerSplitter1000MessagesIn64KB)->Unit(benchmark::kMicrosecond);

void BM_RealMachineSurvey(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::SurveyRealSystem());
}
BENCHMARK(BM_RealMachineSurvey)->Unit(benchmark::kMicrosecond);

}  // namespace
