/*
 * Entering a block checks its header with blockAt, records its start and size with push and moves
 * the position to its contents. Leaving pops that record and computes the position from it,
 * wherever reading had stopped. Tag lookups, header checks and reads are all limited by
 * containerEnd, the end of the innermost open block. Enters and exits must pair up, because an
 * exit closes the innermost block and uses its tag argument only for error text.
 */
#include "core/iff.h"

#include <cstdio>
#include <cstring>

#include "core/ks_report.h"

namespace {

constexpr IffTag kFormTag = MakeIffTag("FORM");

uint32_t LoadBE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
         static_cast<uint32_t>(p[3]);
}

// A tag character as it goes into a report line: control and high bytes show as '?'.
char Printable(uint32_t c) { return (c >= 32 && c < 127) ? static_cast<char>(c) : '?'; }

void TagChars(IffTag tag, char out[5]) {
  out[0] = Printable(tag >> 24 & 0xFF);
  out[1] = Printable(tag >> 16 & 0xFF);
  out[2] = Printable(tag >> 8 & 0xFF);
  out[3] = Printable(tag & 0xFF);
  out[4] = 0;
}

std::string WithTag(const char* text, IffTag tag) {
  char t[5];
  TagChars(tag, t);
  char buf[128];
  std::snprintf(buf, sizeof buf, "%s '%s'", text, t);
  return buf;
}

}  // namespace

// A null buffer gets size 0 whatever size was passed, so haveData refuses it later.
Iff::Iff(const uint8_t* buffer, std::size_t size) : buffer_(buffer), size_(buffer ? size : 0) {
  stack_.reserve(kInitialCapacity);
}

Iff::~Iff() {
  stack_.clear();
  buffer_ = nullptr;
  size_ = 0;
  pos_ = 0;
  capacity_ = 0;
  lastFormSize_ = lastChunkSize_ = 0;
}

void Iff::setFileName(const char* name) { fileName_ = name ? name : ""; }

std::size_t Iff::containerEnd() const {
  if (stack_.empty()) return size_;
  const Level& l = stack_.back();
  // start is the offset of the block's header, and size counts from behind the 8 bytes of tag and
  // size word. A block at offset 12 with size 20 ends at 40. This holds for a FORM too, since its
  // size includes the form type.
  return l.start + 8 + l.size;
}

IffTag Iff::getCurrentTag() const {
  // The position is compared with the end before subtracting, because the unsigned difference
  // would wrap to a huge number if the position lay beyond it.
  if (!buffer_ || pos_ > containerEnd() || containerEnd() - pos_ < 4) return 0;
  return LoadBE32(buffer_ + pos_);
}

bool Iff::haveData() {
  if (buffer_ && size_ > 0) return true;
  KSReport::error("FILE:%s, Function:Iff::isForm: no current data!\n", "Iff");
  failed_ = true;
  return false;
}

bool Iff::isForm(IffTag tag) {
  if (!haveData()) return false;
  std::size_t end = containerEnd();
  // Twelve bytes are the FORM tag, the size word and the form type, all of which are read below.
  if (pos_ > end || end - pos_ < 12) return false;
  if (LoadBE32(buffer_ + pos_) != kFormTag) return false;
  return tag == 0 || LoadBE32(buffer_ + pos_ + 8) == tag;
}

bool Iff::isChunk(IffTag tag) {
  if (!haveData()) return false;
  return tag != 0 && getCurrentTag() == tag;
}

bool Iff::blockAt(std::size_t header, uint32_t& size, const char* function) {
  std::size_t end = containerEnd();
  if (pos_ > end || end - pos_ < 8) {
    reportError(function, "block header runs past the end of its container.", true);
    return false;
  }
  size = LoadBE32(buffer_ + pos_ + 4);
  // The contents (size bytes after the 8-byte header) must lie inside the container; a FORM's
  // size also covers its form type.
  if (size < header - 8 || size > end - pos_ - 8) {
    reportError(function, "block size runs past the end of its container.", true);
    return false;
  }
  return true;
}

bool Iff::push(uint32_t size, IffTag tag, const char* function) {
  if (static_cast<int>(stack_.size()) >= kMaxDepth) {
    reportError(function, "blocks nested too deeply.", true);
    return false;
  }
  // capacity_ is only a number reported by capacity(); the vector manages its own storage. It goes
  // from 64 to 128 when the 65th block is entered.
  if (static_cast<int>(stack_.size()) >= capacity_) capacity_ *= 2;
  Level l;
  // The position must still be at the block's header here, so callers advance it only after push
  // succeeds.
  l.start = pos_;
  l.size = size;
  l.tag[0] = static_cast<char>(tag >> 24 & 0xFF);
  l.tag[1] = static_cast<char>(tag >> 16 & 0xFF);
  l.tag[2] = static_cast<char>(tag >> 8 & 0xFF);
  l.tag[3] = static_cast<char>(tag & 0xFF);
  l.tag[4] = 0;
  stack_.push_back(l);
  return true;
}

bool Iff::enterForm(IffTag tag) {
  static const char* kFunction = "bool Iff::enterForm (IffTag tag)";
  if (!haveData()) return false;
  if (!isForm(tag)) {
    reportError(kFunction, WithTag("Cannot enter FORM", tag).c_str(), true);
    return false;
  }
  uint32_t size = 0;
  if (!blockAt(12, size, kFunction)) return false;
  // The form type, not "FORM", is stored as the level's tag, so error paths read like /DATA/LANG.
  IffTag formType = LoadBE32(buffer_ + pos_ + 8);
  if (!push(size, formType, kFunction)) return false;
  lastFormSize_ = static_cast<int32_t>(size);
  pos_ += 12;
  return true;
}

bool Iff::enterChunk(IffTag tag) {
  static const char* kFunction = "bool Iff::enterChunk (IffTag tag)";
  if (!haveData()) return false;
  if (tag == 0 || getCurrentTag() != tag) {
    reportError(kFunction, WithTag("Cannot enter CHUNK", tag).c_str(), true);
    return false;
  }
  uint32_t size = 0;
  if (!blockAt(8, size, kFunction)) return false;
  if (!push(size, tag, kFunction)) return false;
  lastChunkSize_ = static_cast<int32_t>(size);
  pos_ += 8;
  return true;
}

bool Iff::exitChunk(IffTag tag, bool check) {
  static const char* kFunction = "bool Iff::exitChunk (IffTag tag)";
  if (stack_.empty()) {
    reportError(kFunction, tag ? WithTag("depth <= 0. Cannot exit CHUNK", tag).c_str() : "depth <= 0. Cannot exit CHUNK",
                true);
    return false;
  }
  const Level l = stack_.back();
  std::size_t end = l.start + 8 + l.size;
  // With check set, a chunk not read exactly to its end stays open and the position does not move.
  if (check && pos_ != end) {
    reportError(kFunction, "extra data in CHUNK", true);
    return false;
  }
  // Popping before the pad test makes containerEnd answer for the parent, which is where the pad
  // byte lies. A chunk at offset 12 with size 5 ends at 25, and the position becomes 26 if the
  // parent reaches that far.
  stack_.pop_back();
  pos_ = end;
  // The pad byte after an odd size, when the container still holds it.
  if ((l.size & 1) && pos_ < containerEnd()) ++pos_;
  return true;
}

bool Iff::exitForm(IffTag tag) {
  static const char* kFunction = "bool Iff::exitForm (IffTag tag)";
  if (stack_.empty()) {
    reportError(kFunction, tag ? WithTag("depth <= 0. Cannot exit FORM", tag).c_str() : "depth <= 0. Cannot exit FORM",
                true);
    return false;
  }
  const Level l = stack_.back();
  stack_.pop_back();
  // Blocks of the FORM that were not read are passed over, because the new position depends only
  // on its header.
  pos_ = l.start + 8 + l.size;
  if ((l.size & 1) && pos_ < containerEnd()) ++pos_;
  return true;
}

bool Iff::skipBlock() {
  static const char* kFunction = "bool Iff::skipBlock (void)";
  if (!haveData()) return false;
  uint32_t size = 0;
  // A header of 8 serves a FORM as well: its size already covers the form type, so 8 plus size
  // passes the whole block.
  if (!blockAt(8, size, kFunction)) return false;
  pos_ += 8 + static_cast<std::size_t>(size);
  if ((size & 1) && pos_ < containerEnd()) ++pos_;
  return true;
}

// False at depth 0 even at the end of the buffer, so a loop over top-level blocks needs another
// end condition.
bool Iff::atEndOfBlock() const { return !stack_.empty() && pos_ >= containerEnd(); }

std::size_t Iff::charsLeft() {
  if (stack_.empty()) {
    reportError("unsigned int Iff::charsLeft (void)", "depth <= 0", true);
    return 0;
  }
  std::size_t end = containerEnd();
  return pos_ < end ? end - pos_ : 0;
}

bool Iff::readString(std::string& out) {
  out.clear();
  static const char* kFunction = "void Iff::readString";
  std::size_t left = charsLeft();
  if (stack_.empty()) {
    reportError(kFunction, "At end of CHUNK. Not enough data ?", true);
    return false;
  }
  // The search stops at the end of the block, so a missing terminator is an error and the position
  // stays where it was.
  const void* z = left ? std::memchr(buffer_ + pos_, 0, left) : nullptr;
  if (!z) {
    reportError(kFunction, "At end of CHUNK. Not enough data ?", true);
    return false;
  }
  std::size_t n = static_cast<const uint8_t*>(z) - (buffer_ + pos_);
  out.assign(reinterpret_cast<const char*>(buffer_ + pos_), n);
  pos_ += n + 1;
  return true;
}

bool Iff::readString(char* dest, std::size_t destSize) {
  std::string s;
  if (!readString(s)) {
    if (dest && destSize) dest[0] = 0;
    return false;
  }
  if (!dest || destSize == 0) return true;
  // Only the copy is shortened; the position is already past the whole string. With destSize 4,
  // "hello" arrives as "hel".
  std::size_t n = s.size() < destSize - 1 ? s.size() : destSize - 1;
  std::memcpy(dest, s.data(), n);
  dest[n] = 0;
  return true;
}

bool Iff::readWideString(std::u16string& out) {
  out.clear();
  static const char* kFunction = "void Iff::readWideString";
  std::size_t left = charsLeft();
  if (stack_.empty()) {
    reportError(kFunction, "At end of CHUNK. Not enough data ?", true);
    return false;
  }
  std::size_t i = 0;
  // The position moves only once the zero unit is found, and a single odd byte at the end is never
  // read. The bytes 41 00 give the unit 0x0041.
  while (i + 2 <= left) {
    char16_t u = static_cast<char16_t>(buffer_[pos_ + i] | buffer_[pos_ + i + 1] << 8);
    i += 2;
    if (u == 0) {
      pos_ += i;
      return true;
    }
    out.push_back(u);
  }
  out.clear();
  reportError(kFunction, "At end of CHUNK. Not enough data ?", true);
  return false;
}

bool Iff::readInt32(int32_t& out, bool bigEndian) {
  out = 0;
  static const char* kFunction = "int Iff::readInt32";
  std::size_t left = charsLeft();
  if (stack_.empty() || left < 4) {
    reportError(kFunction, "At end of CHUNK. Not enough data ?", true);
    return false;
  }
  const uint8_t* p = buffer_ + pos_;
  // The byte order is the caller's choice, unlike block sizes, which are big-endian. The bytes 01
  // 00 00 00 give 1 as little-endian and 16777216 as big-endian.
  uint32_t v = bigEndian ? LoadBE32(p)
                         : static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  out = static_cast<int32_t>(v);
  pos_ += 4;
  return true;
}

std::string Iff::composeError(const char* message) const {
  std::string text = "File:" + fileName_ + ", Path:";
  for (const Level& l : stack_) {
    char t[5];
    // Each character goes through uint8_t first, since a signed char of 0x80 or more would spread
    // its sign bits over the other bytes.
    TagChars(static_cast<IffTag>(static_cast<uint8_t>(l.tag[0])) << 24 |
                 static_cast<IffTag>(static_cast<uint8_t>(l.tag[1])) << 16 |
                 static_cast<IffTag>(static_cast<uint8_t>(l.tag[2])) << 8 | static_cast<uint8_t>(l.tag[3]),
             t);
    text += "/";
    text += t;
  }
  char here[5];
  uint32_t tag = 0;
  if (buffer_ && pos_ <= size_ && size_ - pos_ >= 4) tag = LoadBE32(buffer_ + pos_);
  TagChars(tag, here);
  text += ": ";
  text += message ? message : "";
  text += " Tag at current position = '";
  text += here;
  text += "'.";
  return text;
}

void Iff::reportError(const char* function, const char* message, bool fatal) {
  std::string text = composeError(message);
  if (fatal) {
    failed_ = true;
    KSReport::error("%s %s\n", text.c_str(), function ? function : "");
  } else {
    KSReport::warning("%s %s\n", text.c_str(), function ? function : "");
  }
}
