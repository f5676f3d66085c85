// The file manager: search paths, the open-file table, case-insensitive finds, whole-file loads
// and atomic rewrites, on a scratch program folder.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/file_manager.h"
#include "core/ks_report.h"
#include "platform/settings_store.h"
#include "tests/support/program_folder.h"
#include "tests/support/test_env.h"

namespace {

// Drives the file manager on a scratch program folder and observes it through its open-file table,
// its search paths and the reports it sends. Names are looked up along the search paths in order,
// first as written and then ignoring letter case. A successful open leaves an entry that remembers
// the name found on disk, even after the file is closed. Fatal reports, which would end the
// program, are turned into this exception so that a test can expect them and carry on.
struct FatalReport : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Records every report together with its level. Unlike the other fixtures it does not start the
// file manager, because several tests change settings first or check what happens without a start.
class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    folder_ = testenv::UseFreshProgramFolder("filemanager");
    // Installed before any start, so that messages from the start itself are recorded too.
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) { log_.push_back({level, text}); });
    KSReport::SetFatalHandlerForTests([](const std::string& text) { throw FatalReport(text); });
  }
  // The sink refers to this fixture, so it is removed before the fixture goes away.
  void TearDown() override {
    KSReport::SetSinkForTests(nullptr);
    KSReport::SetFatalHandlerForTests(nullptr);
    FileManager::ResetForTests();
  }
  // Level and text must match exactly, including the line end, so a reworded message fails the
  // test that expects it.
  bool Logged(ReportLevel level, const std::string& text) const {
    for (const auto& [l, t] : log_)
      if (l == level && t == text) return true;
    return false;
  }
  std::string folder_;
  std::vector<std::pair<ReportLevel, std::string>> log_;
};

TEST_F(FileManagerTest, StartupTakesTheProgramFolderFromExePathAndTheCdPathFromInstCDPath) {
  // Set before the start, because the CD path is worked out during it.
  platform::SetSetting("InstCDPath", "/media/cd\\");
  FileManager::startup();
  EXPECT_EQ(std::string(FileManager::getHDPath()), folder_ + "/");
  EXPECT_EQ(std::string(FileManager::getCDPath()), "/media/cd\\client\\");
  // Program folder and CD come first, then the tutorial folder of each. The order matters, as a
  // file in an earlier path hides one of the same name in a later path.
  ASSERT_EQ(FileManager::numSearchPaths(), 4);
  EXPECT_EQ(FileManager::searchPath(0), folder_ + "/");
  EXPECT_EQ(FileManager::searchPath(1), "/media/cd\\client\\");
  EXPECT_EQ(FileManager::searchPath(2), folder_ + "/tutorial\\");
  EXPECT_EQ(FileManager::searchPath(3), "/media/cd\\client\\tutorial\\");
}

TEST_F(FileManagerTest, WithoutACdPathTheErrorIsReportedAndNoCdSearchPathIsAdded) {
  FileManager::startup();
  EXPECT_TRUE(Logged(ReportLevel::Error, "FileManager::setCDPath: CDPath not set\n"));
  EXPECT_EQ(std::string(FileManager::getCDPath()), "");
  ASSERT_EQ(FileManager::numSearchPaths(), 3);
  // The CD's tutorial path is built on the CD path. With that empty, what remains is a relative
  // folder.
  EXPECT_EQ(FileManager::searchPath(2), "tutorial\\");
}

TEST_F(FileManagerTest, AFirstRunRecordsTheProgramFolderAsTheInstallation) {
  platform::RemoveSetting("ExePath");
  FileManager::startup();
  // The setting holds the path of the program file and not of its folder; getHDPath gives the part
  // up to the last separator.
  EXPECT_EQ(platform::GetSetting("ExePath").value_or(""), folder_ + "/kestra");
  EXPECT_EQ(std::string(FileManager::getHDPath()), folder_ + "/");
}

TEST_F(FileManagerTest, TheAccessorsStartTheManagerWhenNobodyDid) {
  // No start came before this call, so the accessor does it and leaves a warning about it.
  EXPECT_EQ(std::string(FileManager::getHDPath()), folder_ + "/");
  EXPECT_TRUE(Logged(ReportLevel::Warning,
                     "FileManager::getHDPath: had to startup FileManager. KS startup code needs to be re-designed!\n"));
}

TEST_F(FileManagerTest, OpeningTwiceKeepsOneEntryAndClosesTheFirstStream) {
  testenv::WriteTextFile(folder_, "hues.mul", "0123456789");
  FileManager::startup();
  FILE* first = FileManager::open("hues.mul", "rb");
  ASSERT_NE(first, nullptr);
  // Another letter case leads to the same file and so to the same entry. From here on the first
  // stream is closed and must not be used.
  FILE* second = FileManager::open("HUES.MUL", "rb");
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(FileManager::numOpenFiles(), 1);
  const OpenFileInfo* e = FileManager::openFile(0);
  EXPECT_EQ(e->timesOpened, 2);
  EXPECT_EQ(e->size, 10);
  EXPECT_EQ(e->stream, second);
  EXPECT_TRUE(Logged(ReportLevel::Warning,
                     "FileManager::open: file '" + folder_ + "/hues.mul' currently open. closing.\n"));
  char buf[4];
  EXPECT_EQ(FileManager::read(buf, 1, 4, second), 4u);
  EXPECT_EQ(FileManager::read(buf, 1, 4, second), 4u);
  // Ten bytes were written and eight are gone, so two are left. A short read returns what it got
  // and warns, and it still counts as a read.
  EXPECT_EQ(FileManager::read(buf, 1, 4, second), 2u);
  EXPECT_TRUE(Logged(ReportLevel::Warning, "FileManager::read: items_read(2) != count(4)\n"));
  FileManager::close(second);
  // Closing keeps the entry in the table, so the pointer taken earlier can still be used.
  EXPECT_FALSE(e->open);
  EXPECT_EQ(e->reads, 3);

  log_.clear();
  FileManager::reportOpenFiles();
  char line[512];
  // The expected line uses the report's column widths: not open, opened twice, 10 bytes, three
  // reads, then the name asked for and the name on disk.
  std::snprintf(line, sizeof line, "   no %11d %12d %8d %20s %s\n", 2, 10, 3, "hues.mul", (folder_ + "/hues.mul").c_str());
  EXPECT_TRUE(Logged(ReportLevel::Trace, line));
}

TEST_F(FileManagerTest, ANameInAnotherLetterCaseIsFoundByTheSecondRound) {
  testenv::WriteTextFile(folder_, "Desktop/Acct/Shard/Char/Macros.TXT", "m");
  FileManager::startup();
  // Differs from the file on disk in the case of every folder and uses backslashes, so the search
  // has to match part by part and not just the last name.
  FILE* f = FileManager::open("desktop\\acct\\shard\\char\\macros.txt", "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(FileManager::openFile(0)->actualName, folder_ + "/Desktop/Acct/Shard/Char/Macros.TXT");
  EXPECT_TRUE(Logged(ReportLevel::Warning,
                     "FileManager::open ('fuzzy find'): looking for 'desktop\\acct\\shard\\char\\macros.txt' on "
                     "searchPaths, but ignoring case.\n"));
  FileManager::close(f);
  EXPECT_EQ(FileManager::open("missing.mul", "rb"), nullptr);
}

TEST_F(FileManagerTest, ASearchPathWithoutTrailingSeparatorMissesItsFolder) {
  testenv::WriteTextFile(folder_, "extra/only-here.mul", "x");
  FileManager::startup();
  // A search path is put in front of the name as it stands, so this one looks for
  // "extraonly-here.mul".
  FileManager::addSearchPath((folder_ + "/extra").c_str());
  EXPECT_EQ(FileManager::open("only-here.mul", "rb"), nullptr);
  FileManager::addSearchPath((folder_ + "/extra\\").c_str());
  FILE* f = FileManager::open("only-here.mul", "rb");
  EXPECT_NE(f, nullptr);
  FileManager::close(f);
}

TEST_F(FileManagerTest, SearchPathsAreNotAddedTwiceAndTheTenthIsFatal) {
  FileManager::startup();
  int before = FileManager::numSearchPaths();
  FileManager::addSearchPath("/a\\");
  FileManager::addSearchPath("/a\\");
  EXPECT_EQ(FileManager::numSearchPaths(), before + 1);
  // Fills the list up to nine with paths that all differ, since a repeated one would not be
  // counted.
  for (int i = FileManager::numSearchPaths(); i < 9; ++i) FileManager::addSearchPath(("/p" + std::to_string(i) + "\\").c_str());
  EXPECT_EQ(FileManager::numSearchPaths(), 9);
  EXPECT_THROW(FileManager::addSearchPath("/tenth\\"), FatalReport);
}

TEST_F(FileManagerTest, LoadingAnEmptyFileAnswersZeroAndLeavesTheBufferNull) {
  testenv::WriteTextFile(folder_, "empty.mul", "");
  testenv::WriteTextFile(folder_, "data.mul", "abc");
  FileManager::startup();
  uint8_t* buffer = nullptr;
  // An empty file and a failed load give the same answer, 0. The buffer stays null, so there is
  // nothing for the caller to free.
  EXPECT_EQ(FileManager::load("empty.mul", &buffer, false), 0);
  EXPECT_EQ(buffer, nullptr);
  EXPECT_TRUE(Logged(ReportLevel::Error, "FileManager::load: len=0.\n"));
  EXPECT_TRUE(Logged(ReportLevel::Warning, "FileManager::load: failed to load 'empty.mul'.\n"));

  log_.clear();
  // The last argument makes an empty file acceptable, so the error report is not sent.
  EXPECT_EQ(FileManager::load("empty.mul", &buffer, true), 0);
  EXPECT_FALSE(Logged(ReportLevel::Error, "FileManager::load: len=0.\n"));

  ASSERT_EQ(FileManager::load("data.mul", &buffer, false), 3);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 3), "abc");
  // The buffer comes from the load and belongs to the caller, who frees it with delete[].
  delete[] buffer;
  std::vector<uint8_t> bytes;
  EXPECT_EQ(FileManager::load("DATA.MUL", bytes, false), 3);
  EXPECT_EQ(bytes.size(), 3u);
  // The vector still holds three bytes from the load before, so finding it empty shows that a
  // failed load clears it.
  EXPECT_EQ(FileManager::load("nothing.mul", bytes, true), 0);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(FileManagerTest, UnknownStreamsAreRefusedWithoutTouchingThem) {
  FileManager::startup();
  // Opened without the file manager, so its table has no entry for this stream.
  FILE* f = tmpfile();
  FileManager::close(f);
  EXPECT_TRUE(Logged(ReportLevel::Warning, "FileManager::close: trying to close unopened or unknown file!\n"));
  // Closing an unknown stream only brings a warning, but seeking in one is fatal. The stream stays
  // open throughout, which is why the test can close it itself.
  EXPECT_THROW(FileManager::seek(f, 0, SEEK_SET), FatalReport);
  std::fclose(f);
}

TEST_F(FileManagerTest, AFileThatWentAwayIsSearchedAgainInsteadOfEndingTheProgram) {
  // Two files of one name with different contents. The program folder comes earlier in the search,
  // so its copy is found first.
  testenv::WriteTextFile(folder_, "tutorial/gone.mul", "1");
  testenv::WriteTextFile(folder_, "gone.mul", "22");
  FileManager::startup();
  FILE* f = FileManager::open("gone.mul", "rb");
  ASSERT_NE(f, nullptr);
  FileManager::close(f);
  std::remove((folder_ + "/gone.mul").c_str());
  // The entry still names the deleted file. The open must notice that and go through the search
  // paths again.
  f = FileManager::open("gone.mul", "rb");
  ASSERT_NE(f, nullptr);
  // The copy in the tutorial folder has another name on disk, so it gets an entry of its own
  // beside the old one.
  EXPECT_EQ(FileManager::numOpenFiles(), 2);
  EXPECT_EQ(FileManager::openFile(1)->actualName, folder_ + "/tutorial/gone.mul");
  FileManager::close(f);
}

TEST_F(FileManagerTest, AtomicRewritesReplaceTheFoundCopyOrCreateOneInTheProgramFolder) {
  testenv::WriteTextFile(folder_, "tutorial/Skillgrp.mul", "old");
  FileManager::startup();
  std::vector<uint8_t> bytes = {'n', 'e', 'w'};
  // The name is found in another letter case in the tutorial folder, and that copy is replaced. A
  // new file in the program folder would have hidden it instead.
  ASSERT_TRUE(FileManager::writeFileAtomically("skillgrp.mul", bytes));
  EXPECT_EQ(testenv::ReadTextFile(folder_ + "/tutorial/Skillgrp.mul"), "new");
  ASSERT_TRUE(FileManager::writeFileAtomically("chardata.mul", bytes));
  EXPECT_EQ(testenv::ReadTextFile(folder_ + "/chardata.mul"), "new");
  // The folder is missing and is not created here, so the write fails. Making folders is left to
  // the caller.
  EXPECT_FALSE(FileManager::writeFileAtomically("Desktop\\none\\x.mul", bytes));
  // A new file in a folder that is there: the program's backslashes name its folders.
  testenv::WriteTextFile(folder_, "Desktop/acct/Shard One/Hero/keep.txt", "");
  ASSERT_TRUE(FileManager::writeFileAtomically("Desktop\\acct\\Shard One\\Hero\\ks.cfg", bytes));
  EXPECT_EQ(testenv::ReadTextFile(folder_ + "/Desktop/acct/Shard One/Hero/ks.cfg"), "new");
}

}  // namespace
