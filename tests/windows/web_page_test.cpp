// Opening a web page: a fake launcher records what would be started. Only http and https addresses
// reach it, always as the last argument of their own; a missing browser says so in the program's
// message box, except for a working folder that cannot be entered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/waiting_gump.h"
#include "platform/process.h"
#include "platform/settings_store.h"
#include "tests/gump/gump_harness.h"
#include "tests/support/program_folder.h"
#include "windows/web_page.h"

namespace {

// Holds a recording launcher and the result it hands back, so a test can see what would have been
// started and choose how the start ends.
class WebPageTest : public gumptest::GumpTest {
 protected:
  void SetUp() override {
    GumpTest::SetUp();
    testenv::UseFreshProgramFolder("webpage");
    // The address takes the place of %1. The first test expects the argument after it to be
    // dropped, so the launcher gets "browser", "--new-tab" and the address.
    ASSERT_TRUE(platform::SetSetting("BrowserCommand", "browser --new-tab \"%1\" --ignored"));
    // The lambda keeps this, so TearDown must take it out before the fixture dies. It reads answer
    // at call time, which lets a test change the outcome between two calls.
    platform::SetProcessStarterForTests([this](const std::vector<std::string>& argv, const std::string&) {
      started.push_back(argv);
      return platform::StartResult{answer.id, answer.error};
    });
  }
  void TearDown() override {
    platform::SetProcessStarterForTests(nullptr);
    GumpTest::TearDown();
  }
  // Gives an empty string both when nothing is modal and when the modal gump is of another type.
  std::string BoxText() const {
    CWaitingGump* box = dynamic_cast<CWaitingGump*>(CGumpManager::Modal());
    return box ? box->Text() : "";
  }
  std::vector<std::vector<std::string>> started;
  platform::StartResult answer{4242, platform::StartError::None};
};

TEST_F(WebPageTest, TheAddressArrivesLiterallyAsTheLastArgumentAfterTheCut) {
  // A shell would act on the semicolon, $(x), ampersand and quotes; arriving as one unchanged
  // argument shows that nothing split or expanded them.
  const char* address = "http://example.org/a;b?c=$(x)&d='y'";
  EXPECT_EQ(OpenWebPage(address), 1);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"browser", "--new-tab", address}));
  EXPECT_EQ(BoxText(), "");
}

TEST_F(WebPageTest, AnythingButAnHttpOrHttpsAddressStartsNothing) {
  // 7 + 2042 = 2049 characters, otherwise well formed, so its length is the reason for refusal.
  const std::string overlong = "http://" + std::string(2042, 'a');
  for (const std::string& address : {std::string("file:///etc/passwd"), std::string("-x"), std::string("--help"),
                                     std::string("http://a b"), std::string("http://a\tb"), std::string("http://a\x1b[2J"),
                                     std::string("javascript:x"), overlong}) {
    EXPECT_EQ(OpenWebPage(address.c_str()), 0) << address.substr(0, 40);
  }
  EXPECT_EQ(OpenWebPage(nullptr), 0);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(BoxText(), "") << "a refused address is no missing browser";
}

TEST_F(WebPageTest, AMissingOrFailingBrowserSaysSoExceptForABadFolder) {
  answer = {platform::kNoProcess, platform::StartError::Failed};
  EXPECT_EQ(OpenWebPage("https://example.org/"), 0);
  EXPECT_EQ(BoxText(), "Web browser not found!");
  // The first failure's box is still modal and would be read again below.
  CGumpManager::ResetForTests();
  CGumpManager::startup();

  answer = {platform::kNoProcess, platform::StartError::BadFolder};
  EXPECT_EQ(OpenWebPage("https://example.org/"), 0);
  EXPECT_EQ(BoxText(), "");

  // No launcher at all: none configured and none on PATH.
  platform::RemoveSetting("BrowserCommand");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const char* path = std::getenv("PATH");
  std::string saved = path ? path : "";
  setenv("PATH", testenv::MakeScratchFolder("empty-path").c_str(), 1);
  // The starter recorded both failed attempts above, so the list must be emptied before checking
  // that nothing starts.
  started.clear();
  EXPECT_EQ(OpenWebPage("https://example.org/"), 0);
  setenv("PATH", saved.c_str(), 1);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(BoxText(), "Web browser not found!");
}

}  // namespace
