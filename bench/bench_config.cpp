// Reading "ks.cfg" with all 145 directives plus a per-character copy, and rewriting one directive.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/app.h"
#include "core/config.h"
#include "core/config_directives.h"
#include "core/file_manager.h"
#include "platform/settings_store.h"

namespace {

// A plausible value for every directive (numeric addresses, so nothing is looked up).
std::string ValueFor(DirectiveId id) {
  switch (id) {
    case DirectiveId::EditServer:
    case DirectiveId::UserCentral:
    case DirectiveId::LoginServer:
    case DirectiveId::BackupLoginServer:
    case DirectiveId::TranslationServerIPAddress:
      return "127.0.0.1,2593";
    case DirectiveId::CircleTransPos:
      return "320,235";
    case DirectiveId::FileManagerAddSearchPath:
      return "/opt/kestra/extra\\";
    case DirectiveId::JournalSaveFile:
      return "journal.txt";
    case DirectiveId::ChatColorText:
      return "#f8f8f8";
    case DirectiveId::PlayerName:
      return "Bench Player";
    default:
      return "on";
  }
}

// Sets up process-wide state (environment, ExePath setting, file manager) as well as files, so
// each benchmark holds one for its whole run, declared outside the timed loop to keep the set-up
// out of the figures.
struct Folder {
  std::string path;
  Folder() {
    // The program's own cost is measured on a memory file system when there is one; on a disk, every
    // rewrite also waits for the device (KESTRA_BENCH_DIR picks the folder).
    const char* dir = std::getenv("KESTRA_BENCH_DIR");
    // An empty variable counts as unset, and the choice then falls to /dev/shm, or to the system's
    // temporary folder where that is missing.
    std::filesystem::path base = dir && *dir                                ? std::filesystem::path(dir)
                                 : std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                             : std::filesystem::temp_directory_path();
    // The process id keeps two runs at the same time out of each other's folder.
    path = (base / ("kestra-bench-config-" + std::to_string(getpid()))).string();
    // The last three folder names must match the acctId, shardName and name that the read
    // benchmark sets.
    std::filesystem::create_directories(path + "/Desktop/acct/shard/Bench Player");
    setenv("KESTRA_PROGRAM_DIR", path.c_str(), 1);
    platform::SetSetting("ExePath", path + "/kestra");
    std::string all;
    // The cast needs directive ids that run from 0 to kDirectiveCount - 1 without gaps.
    for (int i = 0; i < kDirectiveCount; ++i) {
      DirectiveId id = static_cast<DirectiveId>(i);
      all += std::string(ConfigDirectiveName(id)) + "=" + ValueFor(id) + "\r\n";
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the file manager starts.
    std::ofstream(path + "/ks.cfg", std::ios::binary) << all;
    std::ofstream(path + "/Desktop/acct/shard/Bench Player/ks.cfg", std::ios::binary) << all;
    FileManager::ResetForTests();
    FileManager::startup();
    CApp::Instance().obscenityResetDone = true;
  }
  ~Folder() {
    FileManager::ResetForTests();
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

void BM_ReadBaseAndPerCharacterCopy(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    // The previous pass left "shard" here; clearing it starts every base read from the same state.
    CApp::Instance().shardName.clear();
    CApp::readConfig("ks.cfg", false);
    CApp::Instance().acctId = "acct";
    CApp::Instance().shardName = "shard";
    CApp::Instance().name = "Bench Player";
    CApp::readConfig("ks.cfg", true);
    benchmark::DoNotOptimize(Config().sound);
  }
}
BENCHMARK(BM_ReadBaseAndPerCharacterCopy)->Unit(benchmark::kMicrosecond);

void BM_RewriteOneDirective(benchmark::State& state) {
  Folder folder;
  bool on = false;
  for (auto _ : state) {
    // Flipped before use, so passes write on, off, on: two saves in a row never carry the same
    // value.
    on = !on;
    benchmark::DoNotOptimize(saveBaseConfigDirective(DirectiveId::Footsteps, on ? "on" : "off"));
  }
}
BENCHMARK(BM_RewriteOneDirective)->Unit(benchmark::kMicrosecond);

}  // namespace
