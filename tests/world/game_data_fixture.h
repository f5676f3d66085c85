#pragma once
// A fixture for the game-data tests: fresh managers, a scratch program folder and a CD folder (its
// files are in its "client" folder, as the installation CD has them), and the reports written
// while a test runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/winmain.h"
#include "app/wiring.h"
#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/random.h"
#include "platform/settings_store.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/indexed_file_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "world/anim_data.h"
#include "world/data_cache.h"
#include "world/data_file_table.h"
#include "world/data_files.h"
#include "world/def_tables.h"
#include "world/diff_lists.h"
#include "world/skill_names.h"
#include "world/verdata.h"

// Writes every required row of the data file table into `folder` as small valid files (index
// files of 8 records with item 0 present, map blocks of random bytes); tests then replace the
// files they are about.
inline bool WriteRequiredDataFiles(const std::string& folder) {
  bool ok = true;
  for (int row = 0; row < kDataFileCount; ++row) {
    if (!kDataFiles[row].required) continue;
    if (kDataFiles[row].entrySize == kIndexRecordSize) {
      sampledata::IndexedFile f(8);
      f.Set(0, {1, 2, 3, 4}, 7);
      ok = f.Write(folder, kDataFiles[row].fileName, kDataFiles[row + 1].fileName) && ok;
    } else if (kDataFiles[row].entrySize > 0) {
      ok = sampledata::WriteFile(folder, kDataFiles[row].fileName, std::vector<uint8_t>(4 * kMapBlockSize, 0x5A)) && ok;
    }
  }
  return ok;
}

class GameDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    hd_ = testenv::UseFreshProgramFolder("hd");
    cd_ = testenv::MakeScratchFolder("cd") + "/client";
    ASSERT_TRUE(platform::SetSetting("InstCDPath", cd_.substr(0, cd_.size() - 6)));
    std::filesystem::create_directories(cd_);
    FileManager::startup();
    CDHDCache::ResetForTests();
    animCrap::ResetForTests();
    diff_lists::ResetForTests();
    skill_names::ResetForTests();
    random_generator::ResetForTests();
    InstallProgramWiring();
    shutdownSequenceStarted = false;
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) { reports_.push_back({level, text}); });
  }
  void TearDown() override {
    KSReport::SetSinkForTests(nullptr);
    CDHDCache::ResetForTests();
    FileManager::ResetForTests();
    shutdownSequenceStarted = false;
  }

  // Reports of a level (warnings and errors are what a clean installation must not produce).
  std::vector<std::string> Reports(ReportLevel level) const {
    std::vector<std::string> out;
    for (auto& [l, t] : reports_)
      if (l == level) out.push_back(t);
    return out;
  }
  std::vector<std::string> Problems() const {
    std::vector<std::string> out = Reports(ReportLevel::Warning);
    for (auto& e : Reports(ReportLevel::Error)) out.push_back(e);
    return out;
  }
  bool Reported(ReportLevel level, const std::string& part) const {
    for (auto& [l, t] : reports_)
      if (l == level && t.find(part) != std::string::npos) return true;
    return false;
  }
  void ClearReports() { reports_.clear(); }

  // Starts the cache the way the program does.
  void StartCache(bool maxHD, int cacheSize = 0, bool useVerData = true) {
    CApp::Instance().hdUsage = maxHD;
    CApp::Instance().cacheSize = cacheSize;
    Config().useVerData = useVerData;
    CDHDCache::startup();
    CDHDCache::Init();
    LoadVersionFile();
  }

  std::string hd_, cd_;
  std::vector<std::pair<ReportLevel, std::string>> reports_;
};
