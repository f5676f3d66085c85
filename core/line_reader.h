#pragma once
// The one reader of the client's text files ("ks.cfg", "login.cfg", "macros.txt" and the others).
// A line ends at LF, CR, or the end of the data; CR LF and LF CR end one line, two LFs two lines.
// At most kMaxLineLength characters of a line are kept; the rest of the line is dropped. Any bytes
// at all (binary, NULs, endless lines) are read safely.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

constexpr std::size_t kMaxLineLength = 256;

// Reads lines out of a byte span.
class TextLineReader {
 public:
  explicit TextLineReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  explicit TextLineReader(std::string_view text)
      : bytes_(reinterpret_cast<const uint8_t*>(text.data()), text.size()) {}

  // The next line (cut to kMaxLineLength); false at the end of the data.
  bool Next(std::string& line);
  // Offsets of the line last returned: where it started and where the next one begins.
  std::size_t LineStart() const { return lineStart_; }
  std::size_t NextStart() const { return pos_; }
  bool AtEnd() const { return pos_ >= bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::size_t lineStart_ = 0;
};

// Reads the next line from an open stream; false when the stream was already at its end.
bool ReadTextLine(FILE* stream, std::string& line);

// Splits the first token off at any of the delimiters, as the C runtime's tokenizer does: leading
// delimiters are skipped, the token ends at the next delimiter, which is consumed. Empty when none.
std::string_view NextToken(std::string_view& rest, std::string_view delimiters);
