// The shard's kept client files on disk: what it saved comes back after a restart (empty and
// binary files too), a missing or empty folder leaves the starter files in charge, and a file too
// large for a client file is left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/test_env.h"
#include "tools/testshard/lib/server_file_folder.h"

namespace {

using testshard::ServerFileStore;

TEST(KeptFilesTest, WhatTheShardSavedComesBackAfterARestart) {
  const std::string folder = testenv::MakeScratchFolder("kept-files") + "/shard-files";
  ServerFileStore before;
  before.Put(3, std::string("AlwaysRun=on\r\n"));
  before.Put(11, std::vector<uint8_t>{});
  before.Put(255, std::vector<uint8_t>{0, 1, 0xFF, 0x0D, 0x0A});
  ASSERT_TRUE(testshard::SaveKeptFiles(folder, before));
  before.Put(3, std::string("AlwaysRun=off\r\n"));
  ASSERT_TRUE(testshard::SaveKeptFiles(folder, before)) << "a second save replaces the first";

  ServerFileStore after;
  after.Put(7, std::string("starter"));
  ASSERT_TRUE(testshard::LoadKeptFiles(folder, after));
  ASSERT_NE(after.Get(3), nullptr);
  EXPECT_EQ(std::string(after.Get(3)->begin(), after.Get(3)->end()), "AlwaysRun=off\r\n");
  ASSERT_NE(after.Get(11), nullptr);
  EXPECT_TRUE(after.Get(11)->empty());
  EXPECT_EQ(*after.Get(255), (std::vector<uint8_t>{0, 1, 0xFF, 0x0D, 0x0A}));
  EXPECT_FALSE(std::filesystem::exists(folder + "/slot-3.new")) << "no temporary is left";
}

TEST(KeptFilesTest, AFolderWithoutKeptFilesLeavesTheStoreAndAnOversizedFileIsLeftOut) {
  const std::string folder = testenv::MakeScratchFolder("kept-files-none");
  ServerFileStore store;
  store.Put(3, std::string("starter"));
  EXPECT_FALSE(testshard::LoadKeptFiles(folder + "/missing", store));
  EXPECT_FALSE(testshard::LoadKeptFiles(folder, store));
  {
    std::ofstream big(folder + "/slot-4", std::ios::binary);
    big << std::string(testshard::kMaxKeptFileBytes + 1, 'x');
    std::ofstream other(folder + "/slot-300", std::ios::binary);
    other << "not a slot";
  }
  EXPECT_FALSE(testshard::LoadKeptFiles(folder, store));
  EXPECT_EQ(store.Files().size(), 1u);
  EXPECT_EQ(std::string(store.Get(3)->begin(), store.Get(3)->end()), "starter");
}

}  // namespace
