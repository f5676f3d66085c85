#pragma once
// Shared test helpers: scratch folders and a fresh headless platform.
#include <string>

namespace testenv {

// The source tree (for checked-in fixtures) and the build tree (for the built programs).
std::string SourceDir();
std::string BinaryDir();

// A new empty folder under the build tree, removed by the caller's fixture when it wants.
std::string MakeScratchFolder(const std::string& tag);

// A fresh program folder (see program_folder.h) holding the sample installation: every data file
// the client reads. Defined with the game's test helpers: the ground's tests cannot use it.
std::string MakeSampleInstallation(const std::string& tag);

// How much longer a program run takes in this build: the sanitizer build runs several times slower,
// so waits that a started program must outlast are scaled by this.
constexpr int kSlowBuildFactor =
#if defined(__SANITIZE_ADDRESS__)
    6;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    6;
#else
    1;
#endif
#else
    1;
#endif

// The test process's working folder: a scratch folder of its own, so what the program writes where it
// runs (the report log "KSReport0.log" first) never mixes with what tests running beside it write.
// Like every scratch folder it goes when the process ends with every test passed, and stays for a
// look after a failure. False when it could not be entered (the process stays where it was).
bool EnterOwnWorkingFolder();

// Unless the test set one already, the lock folder is a private scratch folder, so parallel tests
// never see each other's locks (the report log's instance lock among them).
void UseOwnLockFolder();

// Runs a shell command line; returns its exit code (-1 when it could not run or was killed) and
// appends what it wrote to stdout and stderr to *out.
int RunCommand(const std::string& command, std::string* out);

// Headless backend, fake clocks off, empty message queue, no recorded boxes, and the process's own
// lock folder (UseOwnLockFolder).
void UseFreshHeadlessPlatform();

}  // namespace testenv
