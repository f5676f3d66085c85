// The start-up question about Shift and context menus, in the started program: asked on entering
// the world only when the character list's feature flags have bit 3 and "QuestionFlags" bit 0 is
// clear, then never again; its answers set "ShiftForContext".
#include <gtest/gtest.h>

#include <string>

#include "app/main_window.h"
#include "core/app.h"
#include "core/config.h"
#include "gump/gump.h"
#include "gump/gump_manager.h"
#include "gump/html_yes_no_gump.h"
#include "tests/app/program_child.h"

namespace {

using programtest::ChildChecks;
using programtest::StartTheProgram;

using ContextQuestionTest = programtest::StartedProgramTest;

CHTMLYesNoGump* Question() {
  for (CGump* g = CGumpManager::Head(); g; g = g->next)
    if (auto* q = dynamic_cast<CHTMLYesNoGump*>(g)) return q;
  return nullptr;
}

// In the child: enters the world twice with these feature flags and answers the question when it
// shows (yes or no).
[[noreturn]] void EnterTwice(uint32_t featureFlags, bool answerYes) {
  StartTheProgram();
  ChildChecks check;
  programtest::PlayerInTheWorld(check);
  CApp::Instance().characterListFlags = featureFlags;
  Config().shiftForContext = !answerYes;
  const bool asks = (featureFlags & 0x08) != 0;
  ApplyWindowMode();
  CHTMLYesNoGump* q = Question();
  check.Expect((q != nullptr) == asks, asks ? "the question shows" : "no question without bit 3");
  check.Expect((Config().questionFlags & 1) == (asks ? 1 : 0), "bit 0 of QuestionFlags follows the question");
  if (q) {
    check.Expect(q->box->Document() && !q->box->Document()->runs.empty(), "the question has its text");
    (answerYes ? q->yesButton : q->noButton)->callback(q);
    check.Expect(Question() == nullptr, "the answer closes it");
    check.Expect(Config().shiftForContext == !answerYes, "yes turns ShiftForContext off, no turns it on");
  }
  ApplyWindowMode();
  check.Expect(Question() == nullptr, "the second world entry asks nothing");
  check.End();
}

TEST_F(ContextQuestionTest, AskedOnceOnlyWithBit3) {
  EXPECT_EXIT(EnterTwice(0x08, true), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(EnterTwice(0x08 | 0x02, false), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(EnterTwice(0x02, true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
