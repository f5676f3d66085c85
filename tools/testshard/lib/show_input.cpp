#include "tools/testshard/lib/show_input.h"

#include <cctype>
#include <iostream>

namespace testshard {

std::string TypedWord(const std::string& line) {
  std::string word;
  bool blank = false;
  for (char ch : line) {
    const auto c = static_cast<unsigned char>(ch);
    if (std::isspace(c)) {
      blank = true;
      continue;
    }
    if (blank && !word.empty()) word.push_back(' ');
    blank = false;
    word.push_back(static_cast<char>(std::tolower(c)));
  }
  return word;
}

ShowInput::ShowInput() {
  // The reader blocks on the input for the shard's whole run; it is left to end with the process.
  reader_ = std::thread([this] {
    std::string line;
    while (std::getline(std::cin, line)) {
      std::string word = TypedWord(line);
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
