#pragma once
// Tests of the program as it starts itself: each runs in a child process (a death test) that goes
// through the program's own start-up, headless on the sample installation, up to its main loop, then
// checks what the started program does. The child reports every failed check on stderr and exits 1
// when any failed.
#include <gtest/gtest.h>

#include <string>

class CPlayerMobile;

namespace programtest {

// The fixture of these tests: a fresh headless platform, a lock folder of its own (the
// single-instance locks are per folder) and, as the current folder, a fresh sample installation
// (folder_).
class StartedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  std::string folder_;
};

// In the child: the program's start-up (a fresh headless platform, a 1024 x 768 desktop).
void StartTheProgram();
// In the child: runs the program's main loop passes until the message queue is empty (the size
// messages of the window, presents asked by the cursor timer).
void PumpMessages();

// In the child: writes the region (x, y, width, height) of the last presented frame to `out` as a
// golden-format image; false when the frame does not hold it or the file cannot be written.
bool WritePresentedRegion(const std::string& out, int x, int y, int width, int height);
// In the parent: "" when the image the child wrote matches tests/app/golden/<name>.png, else why not.
std::string CompareWithAppGolden(const std::string& drawn, const std::string& name);

class ChildChecks;
// In the child: the started program's player, placed at (60, 60) with the map centred there; the
// child ends when the start-up made no player.
CPlayerMobile* PlayerInTheWorld(ChildChecks& check);

class ChildChecks {
 public:
  // Records a failed check when ok is false.
  bool Expect(bool ok, const std::string& what);
  [[noreturn]] void End();

 private:
  bool ok_ = true;
};

}  // namespace programtest
