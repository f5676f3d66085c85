#pragma once
// A world for the light, circle, effect, sequence, animation and weather tests: the world fixture
// with a 640 x 480 back buffer, the view centred on cell (1000, 1000), the sample installation's
// art, gump art, animation data and light shapes in memory, a seeded random generator, and every
// sound, song and message the effect code sends recorded as a line.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/random.h"
#include "gump/gump_manager.h"
#include "render/back_buffer.h"
#include "render/data_entries.h"
#include "render/dirty_rects.h"
#include "render/graphic_manager.h"
#include "render/hue_manager.h"
#include "render/light_manager.h"
#include "render/pixel_format.h"
#include "render/pixel_tables.h"
#include "scene/circle_trans.h"
#include "scene/effect_factories.h"
#include "scene/effect_outputs.h"
#include "scene/effect_sequence.h"
#include "scene/light_levels.h"
#include "scene/missile_gump.h"
#include "scene/weather_manager.h"
#include "scene/world_redraw.h"
#include "tests/render/golden_png.h"
#include "tests/support/test_env.h"
#include "tests/world/world_fixture.h"
#include "tools/sampledata/lib/animdata_writer.h"
#include "tools/sampledata/lib/art_writer.h"
#include "tools/sampledata/lib/art_writers.h"
#include "tools/sampledata/lib/effect_samples.h"
#include "tools/sampledata/lib/light_writer.h"
#include "world/action_animations.h"
#include "world/anim_data.h"
#include "world/object_pools.h"
#include "world/view_scroll.h"

namespace effecttest {

namespace effect_art = sampledata::effect_art;
namespace light_tile = sampledata::light_tile;

class EffectWorld : public worldtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    BuildStartupTables();
    config_settings::ResetForTests();
    SetUse565(false);
    GraphicManager::ResetForTests();
    art_ = sampledata::SampleArt();
    gumps_ = sampledata::SampleGumpArt();
    DataEntries().lookup = [this](int indexFile, int, uint32_t id) -> DataEntry {
      const sampledata::IndexedFile* f = indexFile == kArtIndexFile ? &art_ : indexFile == kGumpIndexFile ? &gumps_ : nullptr;
      if (!f || id >= static_cast<uint32_t>(f->Entries())) return {};
      auto& bytes = cache_[{indexFile, id}];
      bytes = f->Item(static_cast<int32_t>(id));
      if (bytes.empty()) return {};
      return DataEntry{bytes.data(), bytes.size(), static_cast<uint32_t>(f->Extra(static_cast<int32_t>(id)))};
    };
    HueFileResult hues = ParseHuesFile(sampledata::MakeHuesFile());
    FixHueColors(hues.table);
    g_HueTable = hues.table;
    animCrap::ResetForTests();
    for (const auto& [id, record] : sampledata::SampleAnimData()) {
      std::array<AnimDataRecord, 8> group{};
      const int first = id / 8 * 8;
      for (int i = 0; i < 8; ++i) {
        auto it = sampledata::SampleAnimData().find(first + i);
        if (it != sampledata::SampleAnimData().end()) group[static_cast<std::size_t>(i)] = it->second;
      }
      animCrap::ApplyGroup(id / 8, group);
    }
    const sampledata::IndexedFile lights = sampledata::SampleLightFiles();
    thelightthingie::UseFileImages(lights.Index(), lights.Data());
    SeedRandom(1);
    effect_sequences::ResetForTests();
    action_animations::ResetForTests();
    WeatherManager::ResetForTests();
    CircleTrans::ResetForTests();
    ResetLightLevels();
    EffectOutputs& o = EffectOutput();
    o.playSoundAt = [this](int id, int16_t x, int16_t y, int16_t z) {
      said_.push_back("sound " + std::to_string(id) + " at " + std::to_string(x) + "," + std::to_string(y) + "," +
                      std::to_string(z));
    };
    o.playSound = [this](int id) { said_.push_back("sound " + std::to_string(id)); };
    o.ambientSound = [this](int id) { said_.push_back("ambient " + std::to_string(id)); };
    o.playSong = [this](int song) { said_.push_back("song " + std::to_string(song)); };
    o.systemMessage = [this](const char* text) { said_.push_back(std::string("message ") + text); };
    o.messageBox = [this](const char* text) { said_.push_back(std::string("box ") + text); };
    CreateBackBuffer(640, 480);
    dirty_rects::ResetForTests();
    CentreViewOn(1000, 1000, 0);
  }

  void TearDown() override {
    CGumpManager::CloseAllGumps();
    effect_sequences::ResetForTests();
    WeatherManager::ResetForTests();
    action_animations::ResetForTests();
    CObjectManager::ResetForTests();
    CGumpManager::CloseAllGumps();
    ResetEffectOutputs();
    thelightthingie::ResetForTests();
    animCrap::ResetForTests();
    CircleTrans::ResetForTests();
    ResetLightLevels();
    HueManager::ResetForTests();
    DeleteBackBuffer();
    TheViewScroll() = {};
    DataEntries().lookup = &DataEntryFromBlockCache;
    config_settings::ResetForTests();
    WorldTest::TearDown();
  }

  // Statics and items are shown only while there is a player: one stands by, out of the world.
  static void AddBystanderPlayer() { new CPlayerMobile(worldtest::Mob(77), 400, 0); }

  // The view scrolled so that the cell's art bottom lies at the middle of the screen.
  static void CentreViewOn(int x, int y, int z) {
    const int32_t mapW = MapManager::Geometry().mapWidth;
    TheViewScroll() = {(x - y + mapW) * 22 - 320, (x + y) * 22 - 4 * z + 43 - 240};
  }

  // Every effect in the gump list, front first.
  static std::vector<CMissileGump*> LiveEffects() {
    std::vector<CMissileGump*> out;
    for (CGump* g = CGumpManager::Head(); g; g = g->next)
      if (g->IsMissileGump()) out.push_back(static_cast<CMissileGump*>(g));
    return out;
  }
  static CMissileGump* OnlyEffect() {
    std::vector<CMissileGump*> e = LiveEffects();
    return e.size() == 1 ? e[0] : nullptr;
  }
  // n gump ticks of 33 ms.
  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) CGumpManager::Update();
  }
  // A mobile of body 400 at a cell.
  CMobile* MakeMobile(uint32_t serial, int x, int y, int z = 0) {
    CDynamicObj* m = Move(serial, 400, x, y, z);
    return m && m->IsMobile() ? static_cast<CMobile*>(m) : nullptr;
  }

  // The golden frames' scenes, drawn by the program's world pass over the patterned ground.
  // Night: a lamp of every colour in two rows of five, 88 pixels apart, and a torch bearer.
  static constexpr ScreenRect kNightFrame{120, 40, 520, 440};
  void DrawNightScene() {
    const std::vector<uint16_t>& lamps = sampledata::SampleLamps();
    for (int i = 0; i < static_cast<int>(lamps.size()); ++i) {
      const int column = i % 5 - 2, row = i / 5 == 0 ? -1 : 1;
      CObj* s = NewStaticObj(lamps[static_cast<std::size_t>(i)]);
      s->direction = light_tile::kLampLight;
      s->PlaceInWorld(1000 + column + 2 * row, 1000 - column + 2 * row, 0);
    }
    CMobile* bearer = MakeMobile(worldtest::Mob(7), 1004, 1004);
    Move(worldtest::Item(8), light_tile::kTorch, 1004, 1004)->EquipOn(bearer, 2);
    GlobalLightLevel() = 20;
    InvalidateScreen();
    PaintGround();
    RedrawWorld();
  }
  // A hued, blended missile four ticks into its flight; answers the frame's rectangle around it.
  ScreenRect DrawFlightScene() {
    EffectRequest r;
    r.kind = effect_kind::kMoving;
    r.graphic = effect_art::kMissile;
    r.sourcePlace = {996, 1000, 0};
    r.targetPlace = {1004, 1003, 10};
    r.speed = 2;
    r.hue = 38;
    r.blendLevel = 4;
    NewHuedEffect(r, nullptr, nullptr);
    CMissileGump* e = OnlyEffect();
    EXPECT_NE(e, nullptr);
    if (!e) return {};
    Tick(4);
    EXPECT_TRUE(IsLiveObject(e));
    EXPECT_NE(e->angle, 0) << "turned toward its flight";
    InvalidateScreen();
    PaintGround();
    RedrawWorld();
    return ScreenRect{e->x - 80, e->y - 70, e->x + 80, e->y + 50};
  }

  // A patterned ground (two greys in 16-pixel squares) over the whole back buffer.
  static void PaintGround() {
    BackBuffer& bb = TheBackBuffer();
    for (int y = 0; y < bb.height; ++y)
      for (int x = 0; x < bb.width; ++x)
        bb.pixels[static_cast<size_t>(bb.PositionOf(y * bb.width + x))] =
            static_cast<uint16_t>(((x / 16 + y / 16) % 2 ? 16 : 11) * 0x421);
  }
  // The back buffer's rectangle against tests/scene/golden/<name>.png (KESTRA_UPDATE_GOLDENS=1
  // writes it anew; a mismatch leaves the drawn picture in the scratch folder).
  static void ExpectGolden(const std::string& name, const ScreenRect& r) {
    BackBuffer& bb = TheBackBuffer();
    golden::Image image;
    image.width = r.Width();
    image.height = r.Height();
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) image.pixels.push_back(bb.pixels[static_cast<size_t>(bb.PositionOf(y * bb.width + x))]);
    const std::string path = testenv::SourceDir() + "/tests/scene/golden/" + name + ".png";
    if (std::getenv("KESTRA_UPDATE_GOLDENS")) {
      ASSERT_TRUE(golden::WriteGoldenPng(path, image)) << path;
    }
    golden::Image want;
    ASSERT_TRUE(golden::ReadGoldenPng(path, want)) << "missing golden " << path;
    ASSERT_EQ(want.width, image.width);
    ASSERT_EQ(want.height, image.height);
    int wrong = 0;
    for (size_t i = 0; i < want.pixels.size(); ++i) wrong += want.pixels[i] != image.pixels[i];
    EXPECT_EQ(wrong, 0) << name;
    if (wrong) golden::WriteGoldenPng(testenv::MakeScratchFolder("golden") + "/" + name + ".png", image);
  }

  bool Said(const std::string& line) const {
    for (const std::string& s : said_)
      if (s == line) return true;
    return false;
  }

  sampledata::IndexedFile art_{1}, gumps_{1};
  std::map<std::pair<int, uint32_t>, std::vector<uint8_t>> cache_;
  std::vector<std::string> said_;
};

}  // namespace effecttest
