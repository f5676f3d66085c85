#include "tools/testshard/lib/show_input.h"

#include <cctype>
#include <iostream>

namespace testshard {

ShowInput::ShowInput() {
  // The reader blocks on the input for the shard's whole run; it is left to end with the process.
  reader_ = std::thread([this] {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::string word;
      for (char ch : line)
        if (!std::isspace(static_cast<unsigned char>(ch))) word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
      if (word.empty()) continue;
      std::lock_guard<std::mutex> g(lock_);
      lines_.push_back(word);
    }
  });
  reader_.detach();
}

ShowInput::~ShowInput() = default;

std::vector<std::string> ShowInput::Take() {
  std::lock_guard<std::mutex> g(lock_);
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

}  // namespace testshard
