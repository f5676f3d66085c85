#include "tools/sampledata/lib/art_writers.h"

#include <algorithm>

#include "tools/sampledata/lib/installation.h"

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

std::vector<uint8_t> EncodeArtImage(int width, int height, const std::vector<uint16_t>& pixels) {
  std::vector<uint8_t> b;
  Put32(b, 0);
  Put16(b, static_cast<uint32_t>(width));
  Put16(b, static_cast<uint32_t>(height));
  const size_t table = b.size();
  b.resize(b.size() + 2 * static_cast<size_t>(height));
  const size_t runs = b.size();
  for (int y = 0; y < height; ++y) {
    Set16(b, table + 2 * static_cast<size_t>(y), static_cast<uint32_t>((b.size() - runs) / 2));
    int x = 0, column = 0;
    while (x < width) {
      while (x < width && pixels[static_cast<size_t>(y * width + x)] == 0) ++x;
      if (x >= width) break;
      int start = x;
      while (x < width && pixels[static_cast<size_t>(y * width + x)] != 0) ++x;
      Put16(b, static_cast<uint32_t>(start - column));
      Put16(b, static_cast<uint32_t>(x - start));
      for (int i = start; i < x; ++i) Put16(b, pixels[static_cast<size_t>(y * width + i)]);
      column = x;
    }
    Put16(b, 0);
    Put16(b, 0);
  }
  // Byte count of the run data, as the server-sent records carry it.
  Set32(b, 0, static_cast<uint32_t>(b.size() - runs));
  return b;
}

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

IndexedFiles BuildIndexedFiles(const std::vector<IndexedItem>& items, uint32_t entryCount) {
  IndexedFiles f;
  f.index.assign(12 * static_cast<size_t>(entryCount), 0);
  for (uint32_t i = 0; i < entryCount; ++i) {
    Set32(f.index, 12 * static_cast<size_t>(i), 0xFFFFFFFFu);
    Set32(f.index, 12 * static_cast<size_t>(i) + 4, 0);
  }
  for (const IndexedItem& item : items) {
    if (item.id >= entryCount) continue;
    size_t at = 12 * static_cast<size_t>(item.id);
    Set32(f.index, at, static_cast<uint32_t>(f.data.size()));
    Set32(f.index, at + 4, static_cast<uint32_t>(item.bytes.size()));
    Set32(f.index, at + 8, item.extra);
    f.data.insert(f.data.end(), item.bytes.begin(), item.bytes.end());
  }
  return f;
}

std::vector<uint8_t> MakeHuesFile() {
  std::vector<uint8_t> b;
  for (int group = 0; group < 375; ++group) {
    Put32(b, static_cast<uint32_t>(group));
    for (int k = 0; k < 8; ++k) {
      int h = group * 8 + k;
      int r = (h * 7 + 9) % 32, g = (h * 13 + 17) % 32, bl = (h * 23 + 25) % 32;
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

std::vector<IndexedItem> SampleArtItems() {
  std::vector<IndexedItem> items;
  // 0x4001: a crate with an open side; 0x4002: a pillar; 0x4003: a tree-like triangle.
  {
    const int w = 44, h = 44;
    std::vector<uint16_t> p(w * h, 0);
    for (int y = 4; y < h; ++y)
      for (int x = 2; x < w - 2; ++x)
        if (!(x > 30 && y < 20)) p[static_cast<size_t>(y * w + x)] = Rgb(18 + (x + y) % 6, 11, 4);
    items.push_back({0x4001, EncodeArtImage(w, h, p), 0});
  }
  {
    const int w = 20, h = 90;
    std::vector<uint16_t> p(w * h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 3; x < w - 3; ++x) p[static_cast<size_t>(y * w + x)] = Rgb(20, 20, 21 + (x % 3));
    items.push_back({0x4002, EncodeArtImage(w, h, p), 0});
  }
  {
    const int w = 60, h = 80;
    std::vector<uint16_t> p(w * h, 0);
    for (int y = 0; y < h; ++y) {
      int half = std::min(y * 30 / 60, 29);
      for (int x = 30 - half; x < 30 + half; ++x)
        p[static_cast<size_t>(y * w + x)] = y < 62 ? Rgb(2, 14 + (x * y) % 8, 3) : Rgb(12, 8, 2);
    }
    items.push_back({0x4003, EncodeArtImage(w, h, p), 0});
  }
  return items;
}

std::vector<IndexedItem> SampleGumpItems() {
  std::vector<IndexedItem> items;
  auto panel = [&](uint32_t id, int w, int h, uint16_t face, uint16_t edge) {
    std::vector<uint16_t> p(static_cast<size_t>(w * h));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool border = x < 3 || y < 3 || x >= w - 3 || y >= h - 3;
        p[static_cast<size_t>(y * w + x)] = border ? edge : face;
      }
    items.push_back({id, EncodeGumpArt(w, h, p), GumpExtra(w, h)});
  };
  panel(0, 100, 60, Rgb(14, 12, 9), Rgb(6, 5, 3));    // a plain panel
  panel(2600, 260, 140, Rgb(24, 22, 17), Rgb(9, 7, 4));  // the message box's background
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
    items.push_back({0xF7, EncodeGumpArt(w, h, p), GumpExtra(w, h)});
  }
  return items;
}

void RegisterArtWriters() {
  RegisterWriter("hues.mul", [](const std::string& folder) { return WriteFile(folder, "hues.mul", MakeHuesFile()); });
  RegisterWriter("palette.mul",
                 [](const std::string& folder) { return WriteFile(folder, "palette.mul", MakePaletteFile()); });
  RegisterWriter("animinfo.mul",
                 [](const std::string& folder) { return WriteFile(folder, "animinfo.mul", MakeAnimInfoFile()); });
  RegisterWriter("art.mul", [](const std::string& folder) {
    IndexedFiles f = BuildIndexedFiles(SampleArtItems(), 0x10000);
    return WriteFile(folder, "artidx.mul", f.index) && WriteFile(folder, "art.mul", f.data);
  });
  RegisterWriter("gumpart.mul", [](const std::string& folder) {
    IndexedFiles f = BuildIndexedFiles(SampleGumpItems(), 0x10000);
    return WriteFile(folder, "gumpidx.mul", f.index) && WriteFile(folder, "gumpart.mul", f.data);
  });
}

}  // namespace sampledata
