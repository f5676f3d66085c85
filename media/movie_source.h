#pragma once
// Where the movie player reads its bytes from: a file (through a 16 KB buffer) or memory (tests
// and fuzzing). Reads answer the bytes read, 0 at the end, -1 on a read error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class MovieByteSource {
 public:
  virtual ~MovieByteSource() = default;
  virtual int64_t Read(uint8_t* dest, size_t bytes) = 0;
  // Skips bytes; false when fewer remain.
  virtual bool Skip(uint64_t bytes) = 0;
  // Bytes left to read.
  virtual uint64_t Remaining() const = 0;
};

// Null when the file cannot be opened.
std::unique_ptr<MovieByteSource> OpenMovieFile(const std::string& path);
std::unique_ptr<MovieByteSource> MovieMemorySource(std::vector<uint8_t> bytes);
