/*
 * Splits text into lines, from a byte span or an open stream by the same rules, and splits lines
 * into tokens; both line readers clear the caller's string first, so an answer of false leaves it
 * empty.
 */
#include "core/line_reader.h"

bool TextLineReader::Next(std::string& line) {
  line.clear();
  if (pos_ >= bytes_.size()) return false;
  lineStart_ = pos_;
  while (pos_ < bytes_.size()) {
    uint8_t c = bytes_[pos_++];
    if (c == '\n' || c == '\r') {
      uint8_t other = c == '\n' ? '\r' : '\n';
      if (pos_ < bytes_.size() && bytes_[pos_] == other) ++pos_;
      return true;
    }
    if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
  }
  return true;
}

bool ReadTextLine(FILE* stream, std::string& line) {
  line.clear();
  if (!stream) return false;
  int c = std::fgetc(stream);
  if (c == EOF) return false;
  while (c != EOF) {
    if (c == '\n' || c == '\r') {
      int other = c == '\n' ? '\r' : '\n';
      int next = std::fgetc(stream);
      // A character that does not complete the pair belongs to the next line, so it is pushed
      // back.
      if (next != other && next != EOF) std::ungetc(next, stream);
      return true;
    }
    if (line.size() < kMaxLineLength) line.push_back(static_cast<char>(c));
    c = std::fgetc(stream);
  }
  return true;
}

std::string_view NextToken(std::string_view& rest, std::string_view delimiters) {
  std::size_t start = rest.find_first_not_of(delimiters);
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  std::size_t end = rest.find_first_of(delimiters, start);
  std::string_view token = rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  // Only the one delimiter that ended the token is dropped: "a,,b" split at commas gives "a" and
  // leaves ",b".
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return token;
}
