#pragma once
// LanguageSection: one section of numbered strings of one language, read from a language file:
// FORM "DATA" / FORM "LANG" holding CHUNK "INFO" (language code, character size, a number, section
// name, a number, string count) and then, in any order, "TEXT" (the strings), "TIME" (first and
// last frame per string), "POSN" (x, y), "COLR" (red, green, blue), "FONT" and "TKEY" (key records:
// a string index and the message numbers that select it). Numbers in the chunks are little-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LanguageSection {
 public:
  static constexpr int kMaxInfoText = 511;
  static constexpr int kMaxKeyNumbers = 1000;
  // Sections hold at most this many strings; a larger count is refused before allocating.
  static constexpr int32_t kMaxStringCount = 1 << 20;

  struct KeyRecord {
    int32_t stringIndex = 0;
    std::vector<int32_t> numbers;
  };

  // Parses a language file image. fileName is the name asked for (kept for lookups and reports).
  // A structural error is reported and answers false; the section then stays not loaded.
  bool loadFromBytes(const uint8_t* data, std::size_t size, const char* fileName);

  bool isLoaded() const { return loaded_; }
  const std::string& fileName() const { return fileName_; }
  const std::string& languageCode() const { return languageCode_; }
  const std::string& sectionName() const { return sectionName_; }
  int32_t charSize() const { return charSize_; }
  int32_t infoNumber1() const { return info1_; }
  int32_t infoNumber2() const { return info2_; }
  int32_t getStringCount() const { return static_cast<int32_t>(strings_.size()); }

  // The string of a number, or null (reported unless quiet).
  const char16_t* getStr(int32_t number, bool quiet) const;
  // The first string shown during the frame, with its number in index (-1 and null for none).
  const char16_t* getStrForFrame(int32_t frame, int32_t* index) const;

  // Per-string tables, empty when the file had none.
  const std::vector<std::pair<int32_t, int32_t>>& frames() const { return frames_; }
  const std::vector<std::pair<int32_t, int32_t>>& positions() const { return positions_; }
  const std::vector<int32_t>& colours() const { return colours_; }
  const std::vector<int32_t>& fonts() const { return fonts_; }
  const std::vector<KeyRecord>& keys() const { return keys_; }

 private:
  bool loaded_ = false;
  std::string fileName_;
  std::string languageCode_;
  std::string sectionName_;
  int32_t charSize_ = 0;
  int32_t info1_ = 0;
  int32_t info2_ = 0;
  std::vector<std::optional<std::u16string>> strings_;
  std::vector<std::pair<int32_t, int32_t>> frames_;
  std::vector<std::pair<int32_t, int32_t>> positions_;
  std::vector<int32_t> colours_;
  std::vector<int32_t> fonts_;
  std::vector<KeyRecord> keys_;
};
