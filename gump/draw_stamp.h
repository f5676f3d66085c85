#pragma once
// What a window's drawing reads, folded into one 64-bit number. Two equal stamps of a window at the
// same place mean that it draws the same pixels over the same world, so a frame can leave such a
// window as the screen shows it. A window class adds everything its PreDraw and Draw read (its own
// fields, its bitmaps' pixels, the objects and texts it shows, the pointer's hover); a class that
// cannot tell answers false and is drawn every frame.
#include <cstddef>
#include <cstdint>
#include <string_view>

struct FrameBitmap;

class DrawStamp {
 public:
  void Add(uint64_t value);
  void AddBytes(const void* data, std::size_t size);
  void AddText(std::string_view text) { Add(text.size()), AddBytes(text.data(), text.size()); }
  void AddText(std::u16string_view text) { Add(text.size()), AddBytes(text.data(), text.size() * 2); }
  // A bitmap's size and every pixel (or that there is none).
  void AddBitmap(const FrameBitmap* bitmap);
  uint64_t Value() const;

 private:
  uint64_t lane_[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, 0x27D4EB2F165667C5ull};
  uint64_t count_ = 0;
};
