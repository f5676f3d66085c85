#pragma once
// Shared fixture of the renderer tests: a fresh renderer state with the program's wiring, in-memory
// art and gump files, and the report lines written during a test.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "app/wiring.h"
#include "core/config.h"
#include "core/ks_report.h"
#include "gump/gump_services.h"
#include "platform/present.h"
#include "render/back_buffer.h"
#include "render/bad_record.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "render/draw_target.h"
#include "render/graphic_manager.h"
#include "render/hue_manager.h"
#include "render/pixel_format.h"
#include "render/spans.h"
#include "scene/world_redraw.h"
#include "tests/support/test_env.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "world/view_scroll.h"

namespace rendertest {

// Entries of the art and gump files, looked up by (index file, entry).
class FakeDataFiles {
 public:
  FakeDataFiles() {
    DataEntries().lookup = [this](int indexFile, int, uint32_t id) -> DataEntry {
      auto it = entries_.find({indexFile, id});
      if (it == entries_.end() || it->second.first.empty()) return {};
      return DataEntry{it->second.first.data(), it->second.first.size(), it->second.second};
    };
  }
  ~FakeDataFiles() { DataEntries().lookup = &DataEntryFromBlockCache; }
  void Put(int indexFile, uint32_t id, std::vector<uint8_t> bytes, uint32_t extra = 0) {
    entries_[{indexFile, id}] = {std::move(bytes), extra};
  }
  void PutArt(uint32_t id, int w, int h, const std::vector<uint16_t>& px) {
    Put(kArtIndexFile, id, sampledata::EncodeItemArt(w, h, px));
  }
  void PutGump(uint32_t id, int w, int h, const std::vector<uint16_t>& px) {
    Put(kGumpIndexFile, id, sampledata::EncodeGumpArt(w, h, px), sampledata::GumpExtra(w, h));
  }

 private:
  std::map<std::pair<int, uint32_t>, std::pair<std::vector<uint8_t>, uint32_t>> entries_;
};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseFreshHeadlessPlatform();
    config_settings::ResetForTests();
    GraphicManager::ResetForTests();
    HueManager::ResetForTests();
    dirty_rects::ResetForTests();
    world_redraw::ResetForTests();
    // A test's in-memory data files are made with the fixture, before SetUp: they stay in place of
    // the block cache.
    auto dataFiles = DataEntries().lookup.function();
    InstallProgramWiring();
    if (dataFiles) DataEntries().lookup = std::move(dataFiles);
    DeleteBackBuffer();
    TheViewScroll() = {};
    GameViewOffset() = {};
    SetUse565(false);
    CurrentHueIndex = 0;
    SelectBlendTable(1);
    Config().censoredBloodColor = 0x3E0;
    bad_records::ResetForTests();
    platform::headless::presentation::ResetForTests();
    KSReport::SetSinkForTests([this](ReportLevel level, const std::string& text) { reports_.push_back({level, text}); });
  }
  void TearDown() override {
    KSReport::SetSinkForTests(nullptr);
    SetUse565(false);
    DeleteBackBuffer();
    world_redraw::ResetForTests();
    gumpsvc::Get().ResetForTests();
  }
  int CountReports(ReportLevel level) const {
    int n = 0;
    for (auto& r : reports_) n += r.first == level;
    return n;
  }
  bool Reported(const std::string& part) const {
    for (auto& r : reports_)
      if (r.second.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<ReportLevel, std::string>> reports_;
};

// A hue table whose hue i has colour c = (i % 16) << 10 | c (recognisable per hue and index).
inline void FillTestHues() {
  for (int i = 0; i < kHueCount; ++i)
    for (int c = 0; c < kHueColorCount; ++c)
      g_HueTable[static_cast<size_t>(i)].colors[static_cast<size_t>(c)] = static_cast<uint16_t>((i % 16 + 1) << 10 | c);
}

}  // namespace rendertest
