/*
 * Serves bytes in order from either a stdio stream or an owned byte vector, behind one interface.
 * Both sources only move forward, and reads and skips keep the remaining count in step with the
 * position. A skip longer than that count is refused and moves nothing.
 */
#include "media/movie_source.h"

#include <cstdio>
#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace {

class FileSource : public MovieByteSource {
 public:
  // Takes ownership of f. setvbuf has to come before any other operation on the stream.
  FileSource(FILE* f, uint64_t size) : f_(f), remaining_(size) { std::setvbuf(f_, nullptr, _IOFBF, 16 * 1024); }
  ~FileSource() override { std::fclose(f_); }
  int64_t Read(uint8_t* dest, size_t bytes) override {
    size_t got = std::fread(dest, 1, bytes, f_);
    if (got < bytes && std::ferror(f_)) return -1;
    // Clamped because the size was taken at opening, and is 0 when unknown: reads can still
    // deliver bytes then, and the unsigned count must not wrap.
    remaining_ -= std::min<uint64_t>(remaining_, got);
    return static_cast<int64_t>(got);
  }
  bool Skip(uint64_t bytes) override {
    // fseek can succeed past the end of a file, so the count has to catch this.
    if (bytes > remaining_) return false;
    if (std::fseek(f_, static_cast<long>(bytes), SEEK_CUR) != 0) return false;
    remaining_ -= bytes;
    return true;
  }
  uint64_t Remaining() const override { return remaining_; }

 private:
  FILE* f_;
  uint64_t remaining_;
};

class MemorySource : public MovieByteSource {
 public:
  explicit MemorySource(std::vector<uint8_t> b) : b_(std::move(b)) {}
  int64_t Read(uint8_t* dest, size_t bytes) override {
    // pos_ stays at or below the size, so the subtraction cannot wrap.
    size_t n = std::min(bytes, b_.size() - pos_);
    if (n) std::memcpy(dest, b_.data() + pos_, n);
    pos_ += n;
    return static_cast<int64_t>(n);
  }
  bool Skip(uint64_t bytes) override {
    if (bytes > b_.size() - pos_) return false;
    pos_ += static_cast<size_t>(bytes);
    return true;
  }
  uint64_t Remaining() const override { return b_.size() - pos_; }

 private:
  std::vector<uint8_t> b_;
  size_t pos_ = 0;
};

}  // namespace

std::unique_ptr<MovieByteSource> OpenMovieFile(const std::string& path) {
  int64_t size = platform::FileSize(path, true);
  FILE* f = platform::OpenFile(path, "rb", true);
  if (!f) return nullptr;
  return std::make_unique<FileSource>(f, size < 0 ? 0 : static_cast<uint64_t>(size));
}

std::unique_ptr<MovieByteSource> MovieMemorySource(std::vector<uint8_t> bytes) {
  return std::make_unique<MemorySource>(std::move(bytes));
}
