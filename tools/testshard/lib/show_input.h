#pragma once
// The shard's standard input as words of the show: a reader thread collects the lines, and the
// shard's loop takes them.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testshard {

// A typed line as a word of the shard: lower-cased, without the blanks at its ends, each run of
// blanks inside it one space ("  Party   Invite\r" is "party invite"); empty for a blank line.
std::string TypedWord(const std::string& line);

class ShowInput {
 public:
  ShowInput();
  ~ShowInput();
  ShowInput(const ShowInput&) = delete;
  ShowInput& operator=(const ShowInput&) = delete;
  // The words typed since the last call, one a line (as TypedWord makes them).
  std::vector<std::string> Take();

 private:
  std::mutex lock_;
  std::vector<std::string> lines_;
  std::thread reader_;
};

}  // namespace testshard
