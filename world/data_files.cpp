#include "world/data_files.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/ks_report.h"
#include "platform/message_box.h"

namespace datafiles {
namespace {

struct Folders {
  std::string hd = "./";
  std::string cd;
};
Folders& F() {
  static Folders f;
  return f;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  char last = folder.back();
  return (last == '/' || last == '\\') ? folder + name : folder + "/" + name;
}

}  // namespace

std::string HdPath(const std::string& name) { return Join(F().hd.empty() ? "./" : F().hd, name); }

std::string CdPath(const std::string& name) { return F().cd.empty() ? std::string() : Join(F().cd, name); }

bool CanOpen(const std::string& path) {
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  return static_cast<bool>(in);
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::string& path) {
  if (path.empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return bytes;
}

std::optional<std::vector<uint8_t>> ReadByName(const std::string& name) {
  if (auto b = ReadWhole(HdPath(name))) return b;
  if (!F().cd.empty()) return ReadWhole(CdPath(name));
  return std::nullopt;
}

void SetFoldersForTests(const std::string& hd, const std::string& cd) {
  F().hd = hd;
  F().cd = cd;
}

void ResetForTests() { F() = Folders{}; }

// Mappings. Held as whole-file buffers: the bytes stay put while the mapping is open.
ReadMapping::~ReadMapping() { Close(); }

const uint8_t* ReadMapping::Open(const std::string& path, bool showErrors) {
  Close();
  path_ = path;
  auto bytes = ReadWhole(path);
  if (!bytes || bytes->empty()) {
    if (showErrors) {
      char text[1100];
      std::snprintf(text, sizeof text, "Failed to open mmf %s: Error %d.", path.c_str(), bytes ? 0 : 2);
      platform::ShowMessageBox(text, "MMF Error", platform::MB_OK | platform::MB_ICONERROR);
    }
    return nullptr;
  }
  auto* held = new std::vector<uint8_t>(std::move(*bytes));
  impl_ = held;
  base_ = held->data();
  size_ = static_cast<int64_t>(held->size());
  return base_;
}

void ReadMapping::Close() {
  delete static_cast<std::vector<uint8_t>*>(impl_);
  impl_ = nullptr;
  base_ = nullptr;
  size_ = 0;
}

WriteMapping::~WriteMapping() { Close(); }

uint8_t* WriteMapping::Open(const std::string& path, int64_t size) {
  Close();
  if (size <= 0) return nullptr;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    char text[1100];
    std::snprintf(text, sizeof text, "Failed to open mmf_wr %s: Error %d.", path.c_str(), errno);
    platform::ShowMessageBox(text, "MMF Error", platform::MB_OK | platform::MB_ICONERROR);
    return nullptr;
  }
  std::vector<uint8_t> zero(65536, 0);
  int64_t left = size;
  bool ok = true;
  while (left > 0 && ok) {
    std::size_t piece = static_cast<std::size_t>(left < 65536 ? left : 65536);
    ok = std::fwrite(zero.data(), 1, piece, f) == piece;
    left -= static_cast<int64_t>(piece);
  }
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    KSReport::error("CMMF_Wr::Open: Failed to create mapping for mmf_wr %s: Error %d.\n", path.c_str(), errno);
    return nullptr;
  }
  auto* held = new std::vector<uint8_t>(static_cast<std::size_t>(size), 0);
  impl_ = held;
  path_ = path;
  base_ = held->data();
  size_ = size;
  return base_;
}

void WriteMapping::Close() {
  auto* held = static_cast<std::vector<uint8_t>*>(impl_);
  if (held) {
    if (std::FILE* f = std::fopen(path_.c_str(), "r+b")) {
      std::fwrite(held->data(), 1, held->size(), f);
      std::fclose(f);
    }
  }
  delete held;
  impl_ = nullptr;
  base_ = nullptr;
  size_ = 0;
}

}  // namespace datafiles
