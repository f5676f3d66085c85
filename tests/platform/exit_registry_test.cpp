/*
 * Checks that exit operations run newest first and only once, and that an immediate exit skips
 * them. Both tests reset the registry first because it is shared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exit_registry.h"

namespace {

TEST(ExitRegistryTest, RunsLastRegisteredFirstAndOnlyOnce) {
  platform::exit_registry::ResetForTests();
  std::vector<std::string> ran;
  platform::AtExit("a", [&] { ran.push_back("a"); });
  platform::AtExit("b", [&] { ran.push_back("b"); });
  // An operation registered during the run still runs (it is the newest).
  platform::AtExit("c", [&] {
    ran.push_back("c");
    platform::AtExit("d", [&] { ran.push_back("d"); });
  });
  platform::RunExitRegistry();
  platform::RunExitRegistry();
  // c adds d mid-run, so d goes ahead of b and a.
  EXPECT_EQ(ran, (std::vector<std::string>{"c", "d", "b", "a"}));
}

TEST(ExitRegistryTest, ImmediateExitRunsNothing) {
  // The body runs in a child process; "^$" demands empty stderr.
  EXPECT_EXIT(
      {
        platform::exit_registry::ResetForTests();
        platform::AtExit("noisy", [] { std::fprintf(stderr, "ran a shutdown\n"); });
        platform::ExitImmediately(1);
      },
      ::testing::ExitedWithCode(1), "^$");
}

}  // namespace
