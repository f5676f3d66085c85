#include "tools/sampledata/lib/art_writers.h"

#include <algorithm>

#include "tools/sampledata/lib/acct_login_art.h"
#include "tools/sampledata/lib/char_select_art.h"
#include "tools/sampledata/lib/control_art.h"
#include "tools/sampledata/lib/creation_art.h"
#include "tools/sampledata/lib/credits_art.h"
#include "tools/sampledata/lib/options_art.h"
#include "tools/sampledata/lib/effect_samples.h"
#include "tools/sampledata/lib/game_area_edge_art.h"
#include "tools/sampledata/lib/installation.h"
#include "tools/sampledata/lib/item_window_art.h"
#include "tools/sampledata/lib/social_art.h"
#include "tools/sampledata/lib/main_menu_art.h"
#include "tools/sampledata/lib/message_box_art.h"
#include "tools/sampledata/lib/reading_art.h"
#include "tools/sampledata/lib/server_list_art.h"
#include "tools/sampledata/lib/server_window_art.h"
#include "tools/sampledata/lib/status_bar_art.h"
#include "tools/sampledata/lib/target_bar_art.h"
#include "tools/sampledata/lib/yes_no_art.h"

namespace sampledata {
namespace {

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
void Set16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
void Set32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  Set16(b, at, v & 0xFFFF);
  Set16(b, at + 2, v >> 16);
}

uint16_t Rgb(int r, int g, int b) { return static_cast<uint16_t>((r & 31) << 10 | (g & 31) << 5 | (b & 31)); }

}  // namespace

std::vector<uint8_t> EncodeGumpArt(int width, int height, const std::vector<uint16_t>& pixels) {
  std::vector<uint8_t> b(4 * static_cast<size_t>(height), 0);
  for (int y = 0; y < height; ++y) {
    Set32(b, 4 * static_cast<size_t>(y), static_cast<uint32_t>(b.size() / 4));
    int x = 0;
    while (x < width) {
      uint16_t c = pixels[static_cast<size_t>(y * width + x)];
      int start = x;
      while (x < width && pixels[static_cast<size_t>(y * width + x)] == c) ++x;
      Put32(b, static_cast<uint32_t>(x - start) << 16 | c);
    }
  }
  return b;
}

// Hues that colour text where the sample's art lies behind it, in colours that read there (the
// top of a ramp from black): 902, the controls' default text on their dark frames and boxes; the
// shop's and the bill's rows on their beige lists; the login screens' labels and account field on
// their dark plates; and over the world the player's own speech and emotes (the character's
// default hues) and 946 (0x3B2), the grey of labels, speech and highlights.
struct TextHue {
  int hue, r, g, b;
};
constexpr TextHue kTextHues[] = {{902, 27, 27, 24}, {543, 8, 5, 2},    {847, 30, 27, 19},
                                 {690, 18, 28, 31}, {549, 31, 22, 12}, {946, 28, 28, 28}};

std::vector<uint8_t> MakeHuesFile() {
  std::vector<uint8_t> b;
  for (int group = 0; group < 375; ++group) {
    Put32(b, static_cast<uint32_t>(group));
    for (int k = 0; k < 8; ++k) {
      int h = group * 8 + k;
      int r = (h * 7 + 9) % 32, g = (h * 13 + 17) % 32, bl = (h * 23 + 25) % 32;
      // Hue 995 shows hidden figures and the world a ghost sees: a grey ramp.
      if (h + 1 == 995) r = g = bl = 26;
      for (const TextHue& t : kTextHues)
        if (h + 1 == t.hue) r = t.r, g = t.g, bl = t.b;
      for (int c = 0; c < 32; ++c) Put16(b, Rgb(r * c / 31, g * c / 31, bl * c / 31));
      Put16(b, Rgb(r, g, bl));  // tableStart
      Put16(b, Rgb(r / 2, g / 2, bl / 2));
      std::string name = "Hue " + std::to_string(h + 1);
      name.resize(20, '\0');
      b.insert(b.end(), name.begin(), name.end());
    }
  }
  return b;
}

std::vector<uint8_t> MakePaletteFile() {
  std::vector<uint8_t> b;
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 7; ++g)
      for (int bl = 0; bl < 6; ++bl) {
        b.push_back(static_cast<uint8_t>(r * 51));
        b.push_back(static_cast<uint8_t>(g * 42));
        b.push_back(static_cast<uint8_t>(bl * 51));
      }
  while (b.size() < 768) {
    uint8_t v = static_cast<uint8_t>((b.size() / 3 - 252) * 64);
    b.insert(b.end(), {v, v, v});
  }
  return b;
}

std::vector<uint8_t> MakeAnimInfoFile() {
  std::vector<uint8_t> b;
  for (int body = 0; body < 1000; ++body) {
    bool monster = body < 400 && body % 50 == 1;
    b.push_back(monster ? 8 : 4);
    b.push_back(monster ? 4 : 2);
  }
  return b;
}

IndexedFile SampleGumpArt() {
  IndexedFile gumps(0x10000);
  auto panel = [&](int32_t id, int w, int h, uint16_t face, uint16_t edge) {
    std::vector<uint16_t> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
        p[static_cast<size_t>(y * w + x)] = border ? edge : face;
      }
    gumps.Set(id, EncodeGumpArt(w, h, p), static_cast<int32_t>(GumpExtra(w, h)));
  };
  panel(0, 100, 60, Rgb(14, 12, 9), Rgb(6, 5, 3));    // a plain panel
  panel(5000, 640, 480, Rgb(8, 8, 12), Rgb(20, 18, 10));  // the login screen's backdrop
  {
    // 0x00F7 (a round button): transparent corners.
    const int w = 24, h = 24;
    std::vector<uint16_t> p(w * h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int dx = 2 * x - w + 1, dy = 2 * y - h + 1;
        if (dx * dx + dy * dy < w * w) p[static_cast<size_t>(y * w + x)] = Rgb(26, 4 + (y / 3), 4);
      }
    gumps.Set(0xF7, EncodeGumpArt(w, h, p), static_cast<int32_t>(GumpExtra(w, h)));
  }
  AddMessageBoxArt(gumps);
  // The login screens (the character selection's boxes relabel the busy box's button "Cancel").
  AddMainMenuArt(gumps);
  AddAccountLoginArt(gumps);
  AddServerListArt(gumps);
  AddCharacterSelectionArt(gumps);
  AddCreationArt(gumps);
  AddCreditsArt(gumps);
  AddOptionsArt(gumps);
  AddWeatherGumpArt(gumps);
  AddStatusBarArt(gumps);
  AddTargetBarArt(gumps);
  AddYesNoArt(gumps);
  AddGameAreaEdgeArt(gumps);
  AddItemWindowGumpArt(gumps);
  AddTooltipFrameArt(gumps);
  AddEditListArt(gumps);
  AddServerWindowArt(gumps);
  AddSocialArt(gumps);
  AddReadingArt(gumps);
  return gumps;
}

void RegisterArtWriters() {
  RegisterWriter("hues.mul", [](const std::string& folder) { return WriteFile(folder, "hues.mul", MakeHuesFile()); });
  RegisterWriter("palette.mul",
                 [](const std::string& folder) { return WriteFile(folder, "palette.mul", MakePaletteFile()); });
  RegisterWriter("animinfo.mul",
                 [](const std::string& folder) { return WriteFile(folder, "animinfo.mul", MakeAnimInfoFile()); });
}

}  // namespace sampledata
