// The test programs' entry: every test process works in a folder of its own and keeps its locks in
// one of its own (ctest runs tests in parallel, one process each; the program writes its report log
// where it runs and numbers it by the instance lock it takes).
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/test_env.h"

int main(int argc, char** argv) {
  if (!testenv::EnterOwnWorkingFolder()) std::fprintf(stderr, "the tests run in the folder they were started in\n");
  testenv::UseOwnLockFolder();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
