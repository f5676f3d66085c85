// CDHDCache::GetCacheItem on its three roads: an item used in place from its mapping, a hit in the
// cache file, and a miss that evicts and copies the item from the CD file into the cache, measured
// beside a plain pread of the same bytes from the same file.
//
//   ./build/bench/bench_data_cache --benchmark_repetitions=5 --benchmark_min_time=0.2
// Targets: in place under 20 ns; a cache hit under 100 ns; misses at least half the bytes per
// second of pread.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "platform/settings_store.h"
#include "tools/sampledata/lib/indexed_file_writer.h"
#include "tools/sampledata/lib/installation.h"
#include "world/data_cache.h"
#include "world/data_file_table.h"

namespace {

constexpr int32_t kItems = 2000;
constexpr int32_t kItemSize = 4096;  // 2000 items of 4 KiB: 8 MB, far more than a cache of 1 MB

struct Installation {
  std::string hd;
  std::string cd;  // its "client" folder holds the CD's files
  sampledata::IndexedFile art{kItems};
};

// A program folder with every required file, the art pair in the program folder and a copy of it
// on the CD path; the files are made once per run.
Installation& Files() {
  static Installation* inst = [] {
    auto* i = new Installation;
    std::filesystem::path base = std::filesystem::temp_directory_path() / ("kestra-bench-cache-" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    i->hd = (base / "hd").string();
    i->cd = (base / "cd").string();
    std::filesystem::create_directories(i->hd);
    std::filesystem::create_directories(i->cd + "/client");
    for (int row = 0; row < kDataFileCount; ++row) {
      if (!kDataFiles[row].required) continue;
      if (kDataFiles[row].entrySize == kIndexRecordSize) {
        sampledata::IndexedFile f(4);
        f.Set(0, {1, 2, 3, 4});
        f.Write(i->hd, kDataFiles[row].fileName, kDataFiles[row + 1].fileName);
      } else if (kDataFiles[row].entrySize > 0) {
        sampledata::WriteFile(i->hd, kDataFiles[row].fileName, std::vector<uint8_t>(4 * kMapBlockSize, 1));
      }
    }
    std::mt19937 rng(7);
    for (int32_t id = 0; id < kItems; ++id) {
      std::vector<uint8_t> b(kItemSize);
      for (auto& x : b) x = static_cast<uint8_t>(rng());
      i->art.Set(id, b, id);
    }
    i->art.Write(i->hd, "artidx.mul", "art.mul");
    i->art.Write(i->cd + "/client", "artidx.mul", "art.mul");
    std::atexit([] { std::filesystem::remove_all(std::filesystem::path(Files().hd).parent_path()); });
    return i;
  }();
  return *inst;
}

// Starts the cache: in place (every file from the program folder), or with the art pair only on
// the CD path and a cache file of `cacheSize` million bytes.
void StartCache(bool artOnCD, int32_t cacheSize) {
  Installation& f = Files();
  CDHDCache::ResetForTests();
  FileManager::ResetForTests();
  CApp::ResetForTests();
  setenv("KESTRA_PROGRAM_DIR", f.hd.c_str(), 1);
  platform::SetSetting("ExePath", f.hd + "/kestra");
  platform::SetSetting("InstCDPath", f.cd + "/");
  std::string hdArt = f.hd + "/art.mul", hdIdx = f.hd + "/artidx.mul";
  if (artOnCD) {
    std::filesystem::remove(hdArt);
    std::filesystem::remove(hdIdx);
  } else {
    f.art.Write(f.hd, "artidx.mul", "art.mul");
  }
  FileManager::startup();
  CApp::Instance().hdUsage = !artOnCD;
  CApp::Instance().cacheSize = cacheSize;
  CDHDCache::startup();
  CDHDCache::Init();
}

void Consume(benchmark::State& state, const uint8_t* p, int32_t length) {
  if (!p || length != kItemSize) state.SkipWithError("item missing");
  benchmark::DoNotOptimize(p);
}

void BM_GetCacheItemInPlace(benchmark::State& state) {
  StartCache(false, 0);
  std::vector<int32_t> ids(1024);
  std::mt19937 rng(1);
  for (auto& id : ids) id = static_cast<int32_t>(rng() % kItems);
  std::size_t n = 0;
  for (auto _ : state) {
    int32_t length = 0, extra = 0;
    const uint8_t* p = CDHDCache::GetCacheItem(kArtIdx, kArt, ids[n++ & 1023], &length, &extra);
    Consume(state, p, length);
  }
  CDHDCache::ResetForTests();
}
BENCHMARK(BM_GetCacheItemInPlace);

void BM_GetCacheItemCacheHit(benchmark::State& state) {
  StartCache(true, 4);
  // 64 items of 4 KiB stay in a cache of 4 MB: after the first pass every lookup hits.
  std::vector<int32_t> ids(1024);
  std::mt19937 rng(2);
  for (auto& id : ids) id = static_cast<int32_t>(rng() % 64);
  for (int32_t id = 0; id < 64; ++id) CDHDCache::GetCacheItem(kArtIdx, kArt, id, nullptr, nullptr);
  std::size_t n = 0;
  for (auto _ : state) {
    int32_t length = 0, extra = 0;
    const uint8_t* p = CDHDCache::GetCacheItem(kArtIdx, kArt, ids[n++ & 1023], &length, &extra);
    Consume(state, p, length);
  }
  CDHDCache::ResetForTests();
}
BENCHMARK(BM_GetCacheItemCacheHit);

void BM_GetCacheItemCacheMiss(benchmark::State& state) {
  StartCache(true, 1);
  // Cycling through 8 MB with a cache of 1 MB: least recently used first, every lookup misses and
  // evicts.
  for (int32_t id = 0; id < kItems; ++id) CDHDCache::GetCacheItem(kArtIdx, kArt, id, nullptr, nullptr);
  int32_t id = 0;
  for (auto _ : state) {
    int32_t length = 0, extra = 0;
    const uint8_t* p = CDHDCache::GetCacheItem(kArtIdx, kArt, id, &length, &extra);
    Consume(state, p, length);
    id = id + 1 == kItems ? 0 : id + 1;
  }
  state.SetBytesProcessed(state.iterations() * kItemSize);
  CDHDCache::ResetForTests();
}
BENCHMARK(BM_GetCacheItemCacheMiss);

// The same bytes read with pread from the same CD file, into one buffer.
void BM_PreadSameBytes(benchmark::State& state) {
  Installation& f = Files();
  std::string path = f.cd + "/client/art.mul";
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) {
    state.SkipWithError("cannot open the art file");
    return;
  }
  std::vector<uint8_t> buffer(kItemSize);
  int32_t id = 0;
  for (auto _ : state) {
    // The item's record, as the cache reads it.
    const uint8_t* rec = f.art.Index().data() + static_cast<std::size_t>(id) * 12;
    off_t offset = static_cast<off_t>(rec[0] | rec[1] << 8 | rec[2] << 16 | static_cast<uint32_t>(rec[3]) << 24);
    if (pread(fd, buffer.data(), kItemSize, offset) != kItemSize) state.SkipWithError("short read");
    benchmark::DoNotOptimize(buffer.data());
    id = id + 1 == kItems ? 0 : id + 1;
  }
  state.SetBytesProcessed(state.iterations() * kItemSize);
  close(fd);
}
BENCHMARK(BM_PreadSameBytes);

}  // namespace
