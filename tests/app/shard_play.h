#pragma once
// What the tests that run the program against the test shard in a child process share: the child's
// end and checks, the program's passes with the shard's steps until a condition holds, the login
// through the program's own screens, the start-up question answered, the journal read and the
// presented frame kept.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/main_loop.h"
#include "app/winmain.h"
#include "core/config.h"
#include "gump/gump_manager.h"
#include "gump/html_yes_no_gump.h"
#include "gump/input_control_gump.h"
#include "platform/headless/headless.h"
#include "platform/present.h"
#include "screens/login_screens.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tools/testshard/lib/shard.h"
#include "windows/text_manager.h"

namespace shardplay {

[[noreturn]] inline void EndChild(bool ok) {
  std::fflush(stderr);
  std::_Exit(ok ? 0 : 1);
}

// The program's main-loop passes and the shard's steps, until the condition holds (5 s at most, or
// the time given). A pass that takes the quit message ends the pumping (setting *quitTaken when
// given).
inline bool Pump(testshard::Server& shard, const std::function<bool()>& done, int ms = 5000,
                 bool* quitTaken = nullptr) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  int code = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (!MainLoopPass(&code)) {
      if (quitTaken) *quitTaken = true;
      return quitTaken != nullptr;
    }
    shard.Step();
    if (done()) return true;
  }
  return false;
}

// In the child: the started program logs in through its own screens (the account, the shard's
// list, the character) against the shard, which is made listening here, and enters its world;
// false when a screen did not come or the world was not entered. The tip of the day is turned off.
inline bool LogInThroughTheScreens(testshard::Server& shard, const std::function<bool()>& inTheWorld) {
  if (!shard.Listen(0)) return false;
  // No tip of the day: the shard answers the login's tip request with a window over the middle of
  // the game view, where the plays click.
  Config().showTips = false;
  Config().loginServers = {ServerAddress{"", 0x7F000001u, shard.Port(), true}};
  CAcctLoginGump* login = LoginScreens().accountLogin;
  if (!login) return false;
  login->passwordField->SetText("secret");
  OnAcctLoginOk(login);
  if (!Pump(shard, [] { return LoginScreens().serverList != nullptr; })) return false;
  LoginScreens().serverList->HandleAccept();
  if (!Pump(shard, [] { return LoginScreens().characterSelection != nullptr; })) return false;
  LoginScreens().characterSelection->HandleAccept();
  return Pump(shard, inTheWorld);
}

// The shard's account the login screens log in with.
inline testshard::ShardSettings TestAccount() {
  testshard::ShardSettings settings;
  settings.account = "tester";
  settings.password = "secret";
  return settings;
}

// In the child: the program started headless on a 1024 x 768 desktop; the account the shard takes.
inline testshard::ShardSettings StartProgramForTheShard() {
  testenv::UseFreshHeadlessPlatform();
  platform::headless::SetDesktop({32, 1024, 768});
  StartProgram(1);
  return TestAccount();
}

// Whether the journal holds the line (16-bit lines compared in their ASCII characters).
inline bool InJournal(const std::string& line) {
  for (const TextLine& l : TextManager::Lines()) {
    std::string narrow = l.text;
    if (l.unicode) {
      narrow.clear();
      for (char16_t c : l.wide) narrow.push_back(c < 128 ? static_cast<char>(c) : '?');
    }
    if (narrow == line) return true;
  }
  return false;
}

// The start-up question about context menus (it stands after the first world entry of a new
// installation) answered "Yes", when it stands.
inline void AnswerTheStartUpQuestion() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* question = dynamic_cast<CHTMLYesNoGump*>(g)) {
      question->yesButton->callback(question);
      return;
    }
}

// A few passes to draw what arrived.
inline void Settle(testshard::Server& shard) {
  int code = 0;
  for (int i = 0; i < 5; ++i) {
    MainLoopPass(&code);
    shard.Step();
  }
}

// The frame presented last, kept in a folder beside the test binaries for a look.
inline void KeepFrame(testshard::Server& shard, const std::string& folderName, const std::string& name) {
  Settle(shard);
  const std::string folder = testenv::BinaryDir() + "/" + folderName;
  std::filesystem::create_directories(folder);
  const platform::headless::PresentedFrame& f = platform::headless::LastPresentedFrame();
  golden::Image image;
  image.width = f.width;
  image.height = f.height;
  image.pixels = f.pixels;
  golden::WriteGoldenPng(folder + "/" + name + ".png", image);
}

}  // namespace shardplay

#define CHILD_EXPECT(condition)                                                    \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      shardplay::EndChild(false);                                                  \
    }                                                                              \
  } while (0)
