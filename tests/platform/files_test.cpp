// The file layer: case-insensitive resolution of program-relative names, atomic rewrites, the
// settings store and whole-file mappings.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/mapped_file.h"
#include "platform/settings_store.h"
#include "tests/support/test_env.h"

namespace {

// Makes the parent folders first, since ofstream creates none. The stream is a temporary, so it is
// closed, and its bytes written, when the statement ends and the caller can read the file at once.
void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}
// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets a scratch folder with two files whose names mix upper and lower case; the lookups
// below depend on those exact spellings.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testenv::MakeScratchFolder("files");
    Write(root_ + "/Data/Art.MUL", "art");
    Write(root_ + "/Desktop/Acct/Shard/Char/ks.cfg", "x");
  }
  std::string root_;
};

TEST_F(FilesTest, MakeFoldersMakesTheMissingFoldersAndKeepsTheSpellingsOnDisk) {
  // "desktop\ACCT" exist as "Desktop/Acct": only the two new folders are made, beneath them.
  ASSERT_TRUE(platform::MakeFolders(root_ + "\\desktop\\ACCT\\Other Shard\\Hero"));
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/Desktop/Acct/Other Shard/Hero"));
  // On a case-sensitive file system a lower-case "desktop" would be a second folder beside
  // "Desktop", which is what ignoring the existing spelling would leave behind.
  EXPECT_FALSE(std::filesystem::exists(root_ + "/desktop"));
  EXPECT_TRUE(platform::MakeFolders(root_ + "/Desktop/Acct/Other Shard/Hero"));  // already there
  // A file standing where a folder should be.
  EXPECT_FALSE(platform::MakeFolders(root_ + "/Data/Art.MUL/below"));
}

TEST_F(FilesTest, ResolvesBackslashesAndAnyLetterCaseComponentByComponent) {
  struct Case {
    const char* name;
    const char* expected;  // relative to the root; null: unresolvable
  } cases[] = {
      {"/Data/Art.MUL", "/Data/Art.MUL"},
      {"\\data\\art.mul", "/Data/Art.MUL"},
      {"/DATA/art.Mul", "/Data/Art.MUL"},
      {"\\desktop\\ACCT\\shard\\char\\KS.CFG", "/Desktop/Acct/Shard/Char/ks.cfg"},
      // A missing file in an existing folder keeps its spelling, so it can be created.
      {"\\data\\new.mul", "/Data/new.mul"},
      // A missing folder on the way cannot be resolved.
      {"\\nodata\\art.mul", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<std::string> r = platform::ResolvePathIgnoringCase(root_ + c.name);
    if (!c.expected) {
      EXPECT_FALSE(r);
    } else {
      ASSERT_TRUE(r);
      EXPECT_EQ(*r, root_ + c.expected);
    }
  }
  // The last argument turns on the lookup that ignores case. With false the same name, backslashes
  // included, is taken as it stands and matches nothing.
  EXPECT_TRUE(platform::FileExists(root_ + "\\data\\ART.mul", true));
  EXPECT_FALSE(platform::FileExists(root_ + "\\data\\ART.mul", false));
  // "art" is 3 bytes. A folder has no file size and gives -1, which cannot be confused with an
  // empty file's 0.
  EXPECT_EQ(platform::FileSize(root_ + "/data/art.mul", true), 3);
  EXPECT_EQ(platform::FileSize(root_ + "/data", true), -1);
  // A folder never opens as a file.
  EXPECT_EQ(platform::OpenFile(root_ + "/Data", "rb", true), nullptr);
}

TEST_F(FilesTest, AtomicWriteReplacesTheFileKeepsItsModeAndLeavesNoTemporary) {
  std::string path = root_ + "/Data/Art.MUL";
  // The mode is set explicitly so that the later check shows it was carried over to the
  // replacement, whatever mode a new file would get by default.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(platform::AtomicWriteFile(root_ + "\\data\\art.mul", std::string_view("new bytes")));
  EXPECT_EQ(Read(path), "new bytes");
  EXPECT_EQ(platform::FileMode(path), 0640);
  // Forced private mode.
  ASSERT_TRUE(platform::AtomicWriteFile(path, std::string_view("secret"), 0600, true));
  EXPECT_EQ(platform::FileMode(path), 0600);
  // Art.MUL is the only file the fixture puts in this folder, so a temporary left by either write
  // would make the count 2 or more.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(root_ + "/Data")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(FilesTest, AtomicWriteIntoAMissingFolderFailsAndChangesNothing) {
  EXPECT_FALSE(platform::AtomicWriteFile(root_ + "/Missing/x.cfg", std::string_view("x")));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/Missing"));
}

TEST_F(FilesTest, SettingsStoreKeepsValuesPerProgramFolderAndRefusesLineBreaks) {
  // Points the store at this test's own folder before the first settings call, so it starts with
  // no settings.
  setenv("KESTRA_PROGRAM_DIR", root_.c_str(), 1);
  EXPECT_FALSE(platform::GetSetting("ExePath"));
  ASSERT_TRUE(platform::SetSetting("ExePath", "/opt/ks/kestra"));
  ASSERT_TRUE(platform::SetSetting("noid", "42"));
  ASSERT_TRUE(platform::SetSetting("ExePath", "/opt/other/kestra"));
  EXPECT_EQ(platform::GetSetting("ExePath").value_or(""), "/opt/other/kestra");
  EXPECT_EQ(platform::GetSetting("noid").value_or(""), "42");
  // The store is plain name=value lines: a line break in the value would add a second ExePath
  // line, and a "=" in the name would move the split. Both are refused, and the ExePath read
  // afterwards is unchanged.
  EXPECT_FALSE(platform::SetSetting("nourl", "http://a\nExePath=/evil"));
  EXPECT_FALSE(platform::SetSetting("bad=name", "x"));
  EXPECT_EQ(platform::GetSetting("ExePath").value_or(""), "/opt/other/kestra");
  ASSERT_TRUE(platform::RemoveSetting("noid"));
  EXPECT_FALSE(platform::GetSetting("noid"));
  // The whole file is compared: setting ExePath twice leaves one line, not two, and the removed
  // name leaves no trace.
  EXPECT_EQ(Read(platform::SettingsStorePath()), "ExePath=/opt/other/kestra\n");
  unsetenv("KESTRA_PROGRAM_DIR");
}

TEST_F(FilesTest, MappingsSeeTheCurrentSizeAfterReopeningAndWriteBack) {
  std::string path = root_ + "/Data/Art.MUL";
  platform::MappedFile ro;
  ASSERT_TRUE(ro.OpenReadOnly(root_ + "\\DATA\\art.mul"));
  EXPECT_EQ(ro.Size(), 3);
  EXPECT_EQ(std::memcmp(ro.Data(), "art", 3), 0);
  // The first mapping covers 3 bytes. It is closed before the file is rewritten with 10, and the
  // new open must take the size afresh.
  ro.Close();
  Write(path, "longer art");
  ASSERT_TRUE(ro.OpenReadOnly(path));
  EXPECT_EQ(ro.Size(), 10);
  ro.Close();

  Write(root_ + "/empty.mul", "");
  ASSERT_TRUE(ro.OpenReadOnly(root_ + "/empty.mul"));
  EXPECT_EQ(ro.Size(), 0);
  // The system refuses to map zero bytes, yet an empty file must open with size 0 and a pointer
  // that is not null, so callers can tell it from a failure.
  EXPECT_NE(ro.Data(), nullptr);
  ro.Close();

  EXPECT_FALSE(ro.OpenReadOnly(root_ + "/nothing.mul"));
  EXPECT_EQ(ro.LastError(), platform::MapError::NotFound);
  EXPECT_TRUE(ro.FailedWhileOpening());

  {
    // The inner scope destroys the mapping before the file is read back through an ordinary
    // stream.
    platform::MappedFile rw;
    // cache0.ks does not exist yet: opening for writing creates it and gives it the requested 4096
    // bytes, so offset 4000 is inside the mapping.
    ASSERT_TRUE(rw.OpenReadWrite(root_ + "/cache0.ks", 4096));
    std::memcpy(rw.Data() + 4000, "KS", 2);
    ASSERT_TRUE(rw.Flush());
  }
  std::string cache = Read(root_ + "/cache0.ks");
  ASSERT_EQ(cache.size(), 4096u);
  EXPECT_EQ(cache.substr(4000, 2), "KS");

  // A writable mapping shorter than its file leaves the file's length and the bytes beyond it.
  {
    platform::MappedFile rw;
    ASSERT_TRUE(rw.OpenReadWrite(root_ + "/cache0.ks", 100));
    EXPECT_EQ(rw.Size(), 100);
    std::memcpy(rw.Data(), "ab", 2);
    ASSERT_TRUE(rw.Flush());
  }
  cache = Read(root_ + "/cache0.ks");
  // Had the 100-byte mapping cut the file, the size would be 100 and the "KS" at 4000 gone.
  ASSERT_EQ(cache.size(), 4096u);
  EXPECT_EQ(cache.substr(0, 2), "ab");
  EXPECT_EQ(cache.substr(4000, 2), "KS");
}

}  // namespace
