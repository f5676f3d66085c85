#pragma once
// The shard's standard input as words of the show: a reader thread collects the lines, and the
// shard's loop takes them.
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testshard {

class ShowInput {
 public:
  ShowInput();
  ~ShowInput();
  ShowInput(const ShowInput&) = delete;
  ShowInput& operator=(const ShowInput&) = delete;
  // The words typed since the last call, lower-cased, one a line.
  std::vector<std::string> Take();

 private:
  std::mutex lock_;
  std::vector<std::string> lines_;
  std::thread reader_;
};

}  // namespace testshard
