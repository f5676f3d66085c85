/*
 * Loads the alias files into hash tables and answers an id with one of its listed alternatives.
 * LoadAll reads each file and LoadText inserts its parsed lines; g_tables then owns the tables
 * until FreeAll or a reload. Lookups through Alias before loading, or after freeing, return the id
 * unchanged.
 */
#include "world/def_tables.h"

#include "core/ks_report.h"
#include "core/random.h"
#include "platform/exit_registry.h"
#include "world/data_files.h"
#include "world/def_parser.h"

namespace {

constexpr std::size_t kPrimes[] = {53,      97,      193,      389,      769,      1543,      3079,      6151,
                                   12289,   24593,   49157,    98317,    196613,   393241,    786433,    1572869,
                                   3145739, 6291469, 12582917, 25165843, 50331653, 100663319, 201326611};

// Picks the smallest listed prime that is at least n, so 100 gives 193. Beyond the list the
// largest prime is used and the buckets simply grow longer.
std::size_t PrimeNotBelow(std::size_t n) {
  for (std::size_t p : kPrimes)
    if (p >= n) return p;
  return kPrimes[std::size(kPrimes) - 1];
}

// Indexed by the DefKind value cast to int, so both orders must agree.
const char* const kFileNames[kDefTableCount] = {"sound.def", "music.def", "anim1.def", "anim2.def", "anim3.def",
                                                "anim4.def", "art.def",   "body.def",  "corpse.def"};
std::unique_ptr<DefTable> g_tables[kDefTableCount];

}  // namespace

DefTable::DefTable(std::string fileName) : fileName_(std::move(fileName)), buckets_(PrimeNotBelow(100)) {}

void DefTable::LoadText(std::string_view text) {
  for (std::string_view line : SplitDefLines(text)) {
    auto parsed = ParseDefLine(line);
    if (!parsed) continue;
    ++validLines_;
    // The first line for an id wins. A later duplicate is dropped, though validLines_ has already
    // counted it.
    if (FindEntry(parsed->id)) continue;
    DefEntry* e = FindOrInsert(parsed->id);
    e->alternatives = std::move(parsed->alternatives);
    e->hue = parsed->hue;
  }
}

const DefEntry* DefTable::FindEntry(uint16_t id) const {
  for (const auto& e : buckets_[BucketOf(id)])
    if (e->id == id) return e.get();
  return nullptr;
}

DefEntry* DefTable::FindOrInsert(uint16_t id) {
  if (const DefEntry* found = FindEntry(id)) return const_cast<DefEntry*>(found);
  // Keeps at most one entry per bucket on average: the 194th entry in 193 buckets grows the table
  // to 389. This must come before the bucket is chosen, since growing moves entries to other
  // buckets.
  if (entries_ + 1 > buckets_.size()) Rehash(entries_ + 1);
  auto e = std::make_unique<DefEntry>();
  e->id = id;
  DefEntry* raw = e.get();
  buckets_[BucketOf(id)].push_back(std::move(e));
  ++entries_;
  return raw;
}

void DefTable::Rehash(std::size_t count) {
  std::vector<std::vector<std::unique_ptr<DefEntry>>> old(PrimeNotBelow(count));
  // The new array is swapped in first so that BucketOf works on it below. Only the owning pointers
  // move, so DefEntry addresses handed out earlier stay valid.
  old.swap(buckets_);
  for (auto& bucket : old)
    for (auto& e : bucket) buckets_[BucketOf(e->id)].push_back(std::move(e));
}

uint16_t DefTable::GetAlias(uint16_t id, uint32_t seed) const {
  const DefEntry* e = FindEntry(id);
  if (!e || e->alternatives.empty()) return id;
  // Seeding on each lookup makes the choice depend on the seed and the list, not on earlier random
  // draws.
  SeedRandom(seed);
  int v = NextRandom();
  return e->alternatives[static_cast<std::size_t>(v) % e->alternatives.size()];
}

int DefTableSet::LoadAll() {
  KSReport::trace("DefTableSet::LoadAll: begin.\n");
  for (int i = 0; i < kDefTableCount; ++i) {
    std::string path = datafiles::HdPath(kFileNames[i]);
    auto bytes = datafiles::ReadWhole(path);
    if (!bytes) {
      // A missing alias file ends the program before the main window exists.
      KSReport::error("DefTableSet::LoadAll: cannot open '%s'.\n", path.c_str());
      platform::ExitProgram(1);
    }
    auto table = std::make_unique<DefTable>(kFileNames[i]);
    // The view borrows bytes only during this call; the entries keep numbers, not text.
    table->LoadText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Replaces and frees any earlier table, so pointers obtained from Table before a reload become
    // invalid.
    g_tables[i] = std::move(table);
  }
  for (const auto& t : g_tables)
    if (!t) return 0;
  return 1;
}

void DefTableSet::FreeAll() {
  KSReport::trace("DefTableSet::FreeAll: begin.\n");
  for (auto& t : g_tables) t.reset();
}

DefTable* DefTableSet::Table(DefKind kind) { return g_tables[static_cast<int>(kind)].get(); }
const char* DefTableSet::FileName(DefKind kind) { return kFileNames[static_cast<int>(kind)]; }

int DefTableSet::Alias(DefKind kind, int id) {
  DefTable* t = Table(kind);
  // Ids outside 16 bits come back unchanged; without this test the cast below would turn 65536
  // into 0.
  if (!t || id < 0 || id > 0xFFFF) return id;
  return t->GetAlias(static_cast<uint16_t>(id), 0);
}

void DefTableSet::ResetForTests() {
  for (auto& t : g_tables) t.reset();
}
