#pragma once
// The nine ".def" alias tables: an id maps to a list of alternative ids and a hue, so content
// missing from the installed data can be shown with a substitute.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct DefEntry {
  uint16_t id = 0;
  std::vector<uint16_t> alternatives;  // in file order; may be empty
  int32_t hue = 0;
};

class DefTable {
 public:
  explicit DefTable(std::string fileName);

  // Parses a whole file's text; malformed lines are skipped.
  void LoadText(std::string_view text);

  // The id itself when there is no entry or its list is empty; otherwise alternative
  // (v mod n), v being the program-wide generator's next value after seeding it with `seed`.
  uint16_t GetAlias(uint16_t id, uint32_t seed) const;
  const DefEntry* FindEntry(uint16_t id) const;
  DefEntry* FindOrInsert(uint16_t id);
  void Rehash(std::size_t count);

  const std::string& FileName() const { return fileName_; }
  int ValidLines() const { return validLines_; }
  std::size_t EntryCount() const { return entries_; }
  std::size_t BucketCount() const { return buckets_.size(); }

 private:
  std::size_t BucketOf(uint16_t id) const { return (static_cast<std::size_t>(id % 8) * 1024) % buckets_.size(); }

  std::string fileName_;
  int validLines_ = 0;
  std::size_t entries_ = 0;
  std::vector<std::vector<std::unique_ptr<DefEntry>>> buckets_;
};

enum class DefKind { Sound, Music, Anim1, Anim2, Anim3, Anim4, Art, Body, Corpse };
constexpr int kDefTableCount = 9;

class DefTableSet {
 public:
  // Builds the nine tables from the program folder; a file that cannot be opened ends the process
  // with exit code 1. Answers 1 when all nine were created.
  static int LoadAll();
  static void FreeAll();
  // The table of a kind, or null before loading.
  static DefTable* Table(DefKind kind);
  // An id through the table of a kind with seed 0 (a fixed choice per id): the id itself without
  // a table, without an entry, or outside 0 to 65535.
  static int Alias(DefKind kind, int id);
  static const char* FileName(DefKind kind);
  static void ResetForTests();
};
