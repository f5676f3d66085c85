#pragma once
// The ignore list ("ignore.lst": speakers whose speech is dropped) and the obscene-word list
// ("ksbscene.lst": words masked in shown text when the obscenity filter is on), and the masking of
// listed words in speech.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kIgnoreListCapacity = 20;
constexpr int kIgnoreNameBytes = 30;  // a name of at most 29 bytes and its 0
constexpr int kObsceneListCapacity = 80;
constexpr int kObsceneWordUnits = 30;  // a word of at most 29 units and its 0
// Every unit of "ksbscene.lst" is stored increased by this amount (mod 65536).
constexpr uint16_t kObsceneListShift = 0x2F71;
// The characters a masked unit u becomes: index u mod 7.
constexpr char kMaskCharacters[] = "!@#$%&*";

struct IgnoreEntry {
  std::array<char, kIgnoreNameBytes> name{};  // 0-terminated within the field
  uint32_t serial = 0;
};

// A compiled list of words for masking: each word is folded and given its skip table once, when
// the list is built, so masking a line costs one pass per word.
class ObsceneWordFilter {
 public:
  void Build(const std::vector<std::u16string>& words);
  std::size_t size() const { return words_.size(); }
  // Masks every occurrence of every word, in list order, in text[0..length).
  void Mask(char16_t* text, std::size_t length) const;

 private:
  struct Word {
    std::u16string folded;
    std::array<uint8_t, 256> shift{};  // by the low byte of a folded unit
  };
  std::vector<Word> words_;
};

// Pure readers and writers of the two list files.
std::vector<IgnoreEntry> ParseIgnoreList(const uint8_t* data, std::size_t size);
std::vector<uint8_t> EncodeIgnoreList(const std::vector<IgnoreEntry>& entries);
std::vector<std::u16string> ParseObsceneWordList(const uint8_t* data, std::size_t size);
std::vector<uint8_t> EncodeObsceneWordList(const std::vector<std::u16string>& words);

IgnoreEntry MakeIgnoreEntry(const char* name, uint32_t serial);

// Reads both lists from the program folder (missing files leave them empty).
void LoadSpeechFilterLists();
// Rewrites "ksbscene.lst" (0) or "ignore.lst" (1) from memory; false when it cannot be written.
bool SaveSpeechFilterList(int which);

// The lists in memory, for the options window to edit (the capacities above hold: additions past
// them are refused). Changing the obscene words rebuilds the masking tables on the next mask.
const std::vector<IgnoreEntry>& IgnoreList();
bool AddIgnoreEntry(const IgnoreEntry& entry);
void RemoveIgnoreEntry(std::size_t index);
const std::vector<std::u16string>& ObsceneWordList();
bool AddObsceneWord(const std::u16string& word);
void RemoveObsceneWord(std::size_t index);

bool IsIgnoredSerial(uint32_t serial);

// Mask listed obscene words in place (8-bit and 16-bit text).
void MaskObsceneWordsA(char* text);
void MaskObsceneWords(char16_t* text);

namespace speech_filters {
void ResetForTests();
}  // namespace speech_filters
