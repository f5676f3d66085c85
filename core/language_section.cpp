/*
 * Turns the image of a language file into one section of numbered strings with optional tables
 * beside them, and answers lookups by number or by frame. Loading reads INFO first, because its
 * string count fixes how many entries the later chunks must hold, then takes the other chunks in
 * any order, a repeated one replacing the earlier. The section counts as loaded only after the
 * whole walk succeeds. String pointers handed out lead into the section and last until it is
 * loaded again or destroyed.
 */
#include "core/language_section.h"

#include "core/iff.h"
#include "core/ks_report.h"

namespace {
constexpr IffTag kData = MakeIffTag("DATA");
constexpr IffTag kLang = MakeIffTag("LANG");
constexpr IffTag kInfo = MakeIffTag("INFO");
constexpr IffTag kText = MakeIffTag("TEXT");
constexpr IffTag kTime = MakeIffTag("TIME");
constexpr IffTag kPosn = MakeIffTag("POSN");
constexpr IffTag kColr = MakeIffTag("COLR");
constexpr IffTag kFont = MakeIffTag("FONT");
constexpr IffTag kTkey = MakeIffTag("TKEY");
constexpr const char* kLoad = "LanguageSection::load:";

// Reads count records of `fields` numbers each from the current chunk into out.
bool ReadRecords(Iff& iff, int32_t count, int fields, std::vector<int32_t>& out) {
  out.clear();
  // The caller's limit on count keeps this product in range: at most 1048576 * 3 = 3145728.
  for (int32_t i = 0; i < count * fields; ++i) {
    int32_t v = 0;
    if (!iff.readInt32(v, false)) return false;
    out.push_back(v);
  }
  return true;
}

bool ReadPairs(Iff& iff, int32_t count, std::vector<std::pair<int32_t, int32_t>>& out) {
  std::vector<int32_t> flat;
  if (!ReadRecords(iff, count, 2, flat)) return false;
  out.clear();
  for (std::size_t i = 0; i + 1 < flat.size(); i += 2) out.emplace_back(flat[i], flat[i + 1]);
  return true;
}

}  // namespace

// Starts from an empty section, so nothing of an earlier load remains. After a failure some fields
// may already be filled; only loaded_ tells the outcome.
bool LanguageSection::loadFromBytes(const uint8_t* data, std::size_t size, const char* fileName) {
  *this = LanguageSection();
  fileName_ = fileName ? fileName : "";
  Iff iff(data, size);
  iff.setFileName(fileName_.c_str());
  if (!iff.enterForm(kData) || !iff.enterForm(kLang) || !iff.enterChunk(kInfo)) return false;

  char code[kMaxInfoText + 1];
  char name[kMaxInfoText + 1];
  int32_t count = 0;
  if (!iff.readString(code, sizeof code) || !iff.readInt32(charSize_, false) || !iff.readInt32(info1_, false) ||
      !iff.readString(name, sizeof name) || !iff.readInt32(info2_, false) || !iff.readInt32(count, false))
    return false;
  if (!iff.atEndOfBlock()) {
    iff.reportError(kLoad, "Extra data in CHUNK INFO.", true);
    return false;
  }
  if (charSize_ != 1 && charSize_ != 2) {
    iff.reportError(kLoad, "Illegal character size.", true);
    return false;
  }
  if (count <= 0) {
    iff.reportError(kLoad, "stringCount <= 0.", true);
    return false;
  }
  // Every string takes at least its terminator in the file, so a count beyond the file's size
  // cannot be honest.
  if (count > kMaxStringCount || static_cast<std::size_t>(count) > size) {
    iff.reportError(kLoad, "stringCount larger than the file.", true);
    return false;
  }
  if (!iff.exitChunk(kInfo, true)) return false;
  languageCode_ = code;
  sectionName_ = name;
  // Entries stay empty until TEXT fills them. A file without TEXT can still load, and getStr then
  // answers null for its numbers.
  strings_.assign(static_cast<std::size_t>(count), std::nullopt);

  while (!iff.atEndOfBlock()) {
    IffTag tag = iff.getCurrentTag();
    // A zero tag names no block to enter or skip, so the walk ends here, and the failed() test
    // below decides whether the load counts.
    if (tag == 0) {
      iff.reportError(kLoad, "Very Strange Error. Maybe Premature EOF?", false);
      break;
    }
    bool known = tag == kText || tag == kTime || tag == kPosn || tag == kColr || tag == kFont || tag == kTkey;
    if (!known) {
      iff.reportError(kLoad, "Ignoring Unexpected FORM or CHUNK.", false);
      if (!iff.skipBlock()) return false;
      continue;
    }
    if (!iff.enterChunk(tag)) return false;
    bool ok = true;
    if (tag == kText) {
      const char* fn = charSize_ == 1 ? "LanguageSection::loadText:" : "LanguageSection::loadWideText:";
      for (int32_t i = 0; i < count && ok; ++i) {
        std::u16string s;
        if (charSize_ == 1) {
          std::string narrow;
          // Testing charsLeft before each read makes a chunk that ends before count strings an
          // error.
          ok = iff.charsLeft() > 0 && iff.readString(narrow);
          // Going through unsigned char keeps the byte's value: 0xE9 becomes 0x00E9, not the
          // sign-extended 0xFFE9.
          for (unsigned char c : narrow) s.push_back(static_cast<char16_t>(c));
        } else {
          ok = iff.charsLeft() > 0 && iff.readWideString(s);
        }
        if (!ok) {
          iff.reportError(fn, "NOT ENOUGH DATA! Check string count.", true);
          return false;
        }
        strings_[static_cast<std::size_t>(i)] = std::move(s);
      }
      if (!iff.atEndOfBlock()) {
        iff.reportError(fn, "TOO MUCH DATA! Check string count.", true);
        return false;
      }
      if (!iff.exitChunk(tag, false)) return false;
      continue;
    }
    if (tag == kTime) {
      ok = ReadPairs(iff, count, frames_);
    } else if (tag == kPosn) {
      ok = ReadPairs(iff, count, positions_);
    } else if (tag == kColr) {
      std::vector<int32_t> rgb;
      ok = ReadRecords(iff, count, 3, rgb);
      colours_.clear();
      // Packs red, green and blue into one number: 255, 128, 0 gives 16711680 + 32768 + 0 =
      // 0xFF8000. Unsigned arithmetic makes outsized file values wrap instead of overflowing a
      // signed type.
      for (std::size_t i = 0; ok && i + 2 < rgb.size(); i += 3)
        colours_.push_back(static_cast<int32_t>(static_cast<uint32_t>(rgb[i]) * 65536u +
                                                static_cast<uint32_t>(rgb[i + 1]) * 256u + static_cast<uint32_t>(rgb[i + 2])));
    } else if (tag == kFont) {
      ok = ReadRecords(iff, count, 1, fonts_);
    } else {  // TKEY
      keys_.clear();
      // The string count is also the number of key records. A record 7, 2, 100, 101 makes messages
      // 100 and 101 both select string 7; the index is range-checked in getStr, not here.
      for (int32_t i = 0; i < count && ok; ++i) {
        KeyRecord k;
        int32_t n = 0;
        ok = iff.readInt32(k.stringIndex, false) && iff.readInt32(n, false);
        // Tested before the loop, so a damaged length cannot drive the reads and allocations
        // below.
        if (ok && (n < 0 || n > kMaxKeyNumbers)) {
          iff.reportError(kLoad, "Too many message numbers in a TKEY record.", true);
          return false;
        }
        for (int32_t j = 0; ok && j < n; ++j) {
          int32_t m = 0;
          ok = iff.readInt32(m, false);
          k.numbers.push_back(m);
        }
        if (ok) keys_.push_back(std::move(k));
      }
    }
    if (!ok || !iff.exitChunk(tag, true)) return false;
  }
  if (iff.failed()) return false;
  iff.exitForm(kLang);
  iff.exitForm(kData);
  loaded_ = true;
  return true;
}

// With key records, number is a message number, and the first record listing it decides, even if
// its string is absent. Without them it is the string's own index.
const char16_t* LanguageSection::getStr(int32_t number, bool quiet) const {
  if (!keys_.empty()) {
    for (const KeyRecord& k : keys_) {
      for (int32_t m : k.numbers) {
        if (m != number) continue;
        if (k.stringIndex >= 0 && k.stringIndex < getStringCount() && strings_[static_cast<std::size_t>(k.stringIndex)])
          return strings_[static_cast<std::size_t>(k.stringIndex)]->c_str();
        if (!quiet) KSReport::error("LanguageSection::getStr:string number (%d) is NULL !\n", number);
        return nullptr;
      }
    }
    if (!quiet) KSReport::error("LanguageSection::getStr:string number (%d) is NULL !\n", number);
    return nullptr;
  }
  if (number < 0 || number >= getStringCount()) {
    if (!quiet) {
      KSReport::error("FILE:%s, Function:LanguageSection::getStr: given string number (%d) out of range (0-%d)\n",
                      "LanguageSection", number, getStringCount() - 1);
      KSReport::error("FILE:%s, Function:LanguageSection::getStr: string number (%d) is NULL !\n", "LanguageSection",
                      number);
      KSReport::error("LanguageSection::getStr:string number (%d) is NULL !\n", number);
    }
    return nullptr;
  }
  const auto& s = strings_[static_cast<std::size_t>(number)];
  if (!s) {
    if (!quiet) {
      KSReport::error("FILE:%s, Function:LanguageSection::getStr: string number (%d) is NULL !\n", "LanguageSection",
                      number);
      KSReport::error("LanguageSection::getStr:string number (%d) is NULL !\n", number);
    }
    return nullptr;
  }
  return s->c_str();
}

// Walks the TIME ranges in file order with both ends included: with ranges 0-30 and 30-60, frame
// 30 gives string 0. A caller that does not need the index may pass null.
const char16_t* LanguageSection::getStrForFrame(int32_t frame, int32_t* index) const {
  if (index) *index = -1;
  if (frames_.empty()) {
    KSReport::error("FILE:%s, Function:LanguageSection::getStrForFrame: no frame timing information\n",
                    "LanguageSection");
    return nullptr;
  }
  for (std::size_t i = 0; i < frames_.size() && i < strings_.size(); ++i) {
    if (frames_[i].first <= frame && frame <= frames_[i].second) {
      // Set even when the string itself is absent, so a null answer can come with an index other
      // than -1.
      if (index) *index = static_cast<int32_t>(i);
      return strings_[i] ? strings_[i]->c_str() : nullptr;
    }
  }
  return nullptr;
}
