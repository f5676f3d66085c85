/*
 * Turns bare file names into paths and opens them, either copied whole into memory or mapped.
 * CanOpen and ReadWhole refuse an empty path, so CdPath's empty answer can be handed straight to
 * them. Each mapping object owns one mapping at a time; its base pointer is valid until Close,
 * another Open or destruction.
 */
#include "world/data_files.h"

#include <cstdio>
#include <cstring>

#include "core/app.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/mmf.h"
#include "platform/files.h"

namespace datafiles {

std::string HdPath(const std::string& name) { return std::string(FileManager::getHDPath()) + name; }

std::string CdPath(const std::string& name) {
  const char* cd = FileManager::getCDPath();
  if (!cd || !*cd) return std::string();
  return CApp::get_CDpath(name.c_str());
}

bool CanOpen(const std::string& path) {
  if (path.empty()) return false;
  FILE* f = platform::OpenFile(path, "rb", true);
  if (!f) return false;
  std::fclose(f);
  return true;
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path) {
  if (path.empty()) return std::nullopt;
  auto text = platform::ReadWholeFile(path, true);
  if (!text) return std::nullopt;
  return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::vector<uint8_t>> ReadByName(const std::string& name) {
  if (!FileManager::findFile(name.c_str())) return std::nullopt;  // missing: no warnings from the loader
  std::vector<uint8_t> bytes;
  if (FileManager::load(name.c_str(), bytes, true) <= 0) return std::nullopt;
  return bytes;
}

ReadMapping::ReadMapping() = default;
ReadMapping::~ReadMapping() = default;

const uint8_t* ReadMapping::Open(const std::string& path, bool showErrors) {
  // The old mapping goes first, so a failed Open leaves a null base and size 0, not the previous
  // file's view.
  Close();
  map_ = std::make_unique<CMMF>(path.c_str());
  base_ = map_->Open(showErrors);
  size_ = base_ ? map_->size() : 0;
  return base_;
}

void ReadMapping::Close() {
  map_.reset();
  base_ = nullptr;
  size_ = 0;
}

WriteMapping::WriteMapping() = default;
WriteMapping::~WriteMapping() = default;

uint8_t* WriteMapping::Open(const std::string& path, int32_t size) {
  // This runs before the size test, so even a call with a size of zero or less drops the current
  // mapping.
  Close();
  if (size <= 0) return nullptr;
  // The file is made first, zero-filled in pieces of 64 KiB, then mapped.
  FILE* f = platform::OpenFile(path, "wb", true);
  if (!f) {
    KSReport::error("CDHDCache::Init(): cannot create '%s'.\n", path.c_str());
    return nullptr;
  }
  std::vector<uint8_t> zero(65536, 0);
  bool ok = true;
  for (int32_t left = size; left > 0 && ok;) {
    // The last piece may be short: a size of 100000 is written as 65536 and then 34464 bytes.
    std::size_t piece = static_cast<std::size_t>(left < 65536 ? left : 65536);
    ok = std::fwrite(zero.data(), 1, piece, f) == piece;
    left -= static_cast<int32_t>(piece);
  }
  // fclose stands before "&&" so the stream is closed even after a failed write. Its result counts
  // too, because buffered bytes may fail only when flushed here, and they must be in the file
  // before it is mapped.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    KSReport::error("CDHDCache::Init(): cannot fill '%s' (%s).\n", path.c_str(), std::strerror(errno));
    return nullptr;
  }
  map_ = std::make_unique<CMMF_Wr>(path.c_str(), size);
  base_ = map_->Open();
  return base_;
}

void WriteMapping::Close() {
  map_.reset();  // flushes and unmaps
  base_ = nullptr;
}

}  // namespace datafiles
