#pragma once
// Iff: walks a buffer of nested, tagged blocks. A FORM ("FORM", big-endian size, form type) holds
// further blocks; any other tag is a CHUNK (tag, big-endian size, data, one pad byte after an odd
// size). The reader never copies or frees the buffer; it keeps a position and a stack of the
// blocks entered.
//
// The buffer comes from a file, so every step is checked against the buffer's length and against
// the block that encloses it: a block whose size runs past its container, a read past the end of
// a chunk or a string without its terminator is a structural error. A structural error is
// reported (file name, path of open blocks, tag at the position) as an error line, the operation
// answers false and the reader stays failed(); nothing outside the buffer is ever read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using IffTag = uint32_t;

// The tag of four characters, the first in the most significant byte ("DATA" is 0x44415441).
constexpr IffTag MakeIffTag(const char (&s)[5]) {
  return static_cast<IffTag>(static_cast<uint8_t>(s[0])) << 24 | static_cast<IffTag>(static_cast<uint8_t>(s[1])) << 16 |
         static_cast<IffTag>(static_cast<uint8_t>(s[2])) << 8 | static_cast<IffTag>(static_cast<uint8_t>(s[3]));
}

class Iff {
 public:
  static constexpr int kInitialCapacity = 64;
  // A FORM or CHUNK nested deeper than this is refused: the stack cannot be grown without bound by
  // a file that is nothing but nested FORM headers.
  static constexpr int kMaxDepth = 4096;

  Iff(const uint8_t* buffer, std::size_t size);
  ~Iff();
  Iff(const Iff&) = delete;
  Iff& operator=(const Iff&) = delete;

  void setFileName(const char* name);
  const std::string& fileName() const { return fileName_; }

  // The tag at the position; 0 when fewer than four bytes of the enclosing block remain.
  IffTag getCurrentTag() const;
  // Offset of the position from the buffer's start.
  std::size_t getCurrentPosition() const { return pos_; }
  int depth() const { return static_cast<int>(stack_.size()); }
  int capacity() const { return capacity_; }
  int32_t lastFormSize() const { return lastFormSize_; }
  int32_t lastChunkSize() const { return lastChunkSize_; }
  // True once a structural error was reported.
  bool failed() const { return failed_; }

  // A FORM at the position whose form type is tag (or any form type for tag 0).
  bool isForm(IffTag tag);
  // A CHUNK (or FORM) at the position whose tag is tag (never for tag 0).
  bool isChunk(IffTag tag);

  bool enterForm(IffTag tag);
  bool enterChunk(IffTag tag);
  // check: the chunk must have been read to its end.
  bool exitChunk(IffTag tag, bool check);
  bool exitForm(IffTag tag);
  // Steps over the block at the position, FORM or CHUNK, without entering it.
  bool skipBlock();

  bool atEndOfBlock() const;
  // Bytes from the position to the end of the innermost block.
  std::size_t charsLeft();

  // Copies a zero-terminated 8-bit string of the current chunk into dest (destSize bytes, the copy
  // cut to destSize - 1 characters and always terminated) and moves past its terminator.
  bool readString(char* dest, std::size_t destSize);
  // The same into a string, however long (the chunk bounds it).
  bool readString(std::string& out);
  // A zero-terminated string of 16-bit little-endian units.
  bool readWideString(std::u16string& out);
  bool readInt32(int32_t& out, bool bigEndian);

  // The composed report: "File:NAME, Path:/DATA/LANG: MESSAGE Tag at current position = 'ABCD'."
  std::string composeError(const char* message) const;
  // Reports "%s %s\n" (composed text, function text); fatal marks the reader failed and writes an
  // error line, otherwise a warning.
  void reportError(const char* function, const char* message, bool fatal);

 private:
  struct Level {
    std::size_t start = 0;
    uint32_t size = 0;
    char tag[5] = {};
  };
  // End of the block that encloses the position (the buffer's end at depth 0).
  std::size_t containerEnd() const;
  // The size word of the block at the position, checked to fit its container; header is 8 or 12.
  bool blockAt(std::size_t header, uint32_t& size, const char* function);
  bool push(uint32_t size, IffTag tag, const char* function);
  bool haveData();

  const uint8_t* buffer_;
  std::size_t size_;
  std::string fileName_;
  std::size_t pos_ = 0;
  int capacity_ = kInitialCapacity;
  int32_t lastFormSize_ = 0;
  int32_t lastChunkSize_ = 0;
  std::vector<Level> stack_;
  bool failed_ = false;
};
