/*
 * Makes, frees and reads 16-bit pictures that live with their header in one memory block.
 */
#include "gump/frame_bitmap.h"

#include <cstring>
#include <new>

#include "core/memory_manager.h"

FrameBitmap* AllocFrameBitmap(int width, int height) {
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  // The header stores 16-bit sizes, so larger values are held to 65535 before the block is
  // measured; 65536 would otherwise be stored as 0.
  if (width > 0xFFFF) width = 0xFFFF;
  if (height > 0xFFFF) height = 0xFFFF;
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  const std::size_t bytes = sizeof(FrameBitmap) + pixels * sizeof(uint16_t);
  void* block = MemoryManager::GetMem(static_cast<int32_t>(bytes));
  std::memset(block, 0, bytes);
  auto* bitmap = new (block) FrameBitmap();
  bitmap->width = static_cast<uint16_t>(width);
  bitmap->height = static_cast<uint16_t>(height);
  bitmap->pixels = reinterpret_cast<uint16_t*>(static_cast<unsigned char*>(block) + sizeof(FrameBitmap));
  return bitmap;
}

void FreeFrameBitmap(FrameBitmap* bitmap) {
  if (!bitmap) return;
  // The object was built inside a raw block, so it is destroyed by hand and the block goes back to
  // MemoryManager; the pixels go with it, and delete must not be used.
  bitmap->~FrameBitmap();
  MemoryManager::FreeMem(bitmap);
}

uint16_t FramePixel(const FrameBitmap* bitmap, int x, int y) {
  if (!bitmap || !bitmap->pixels || x < 0 || y < 0 || x >= bitmap->width || y >= bitmap->height) return 0;
  return bitmap->pixels[static_cast<std::size_t>(y) * bitmap->width + static_cast<std::size_t>(x)];
}
