// "chardata.mul": the speech and emote hue of each of the five character slots (20 bytes,
// little-endian u16s), read from the character's folder first, then the program folder.
#include "core/char_data.h"

#include <optional>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/file_manager.h"
#include "core/ks_report.h"

namespace {
// The low byte comes first: B2 02 reads as 0x02B2, which is 690. Nothing here checks the range, so
// the caller must ensure that at + 1 lies inside b.
uint16_t ReadLE16(std::span<const uint8_t> b, std::size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
void WriteLE16(std::vector<uint8_t>& b, std::size_t at, uint16_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}
}  // namespace

std::optional<CharDataFile> ParseCharData(std::span<const uint8_t> bytes) {
  // This check keeps the ReadLE16 calls below in range; the last one reads bytes 18 and 19.
  if (bytes.size() < kCharDataFileSize) return std::nullopt;
  CharDataFile out;
  for (int i = 0; i < kCharacterSlots; ++i) {
    // Speech hues fill bytes 0-9 and emote hues bytes 10-19, so slot 3 has its speech hue at 6 and
    // its emote hue at 16.
    out.speechHues[i] = ReadLE16(bytes, static_cast<std::size_t>(i) * 2);
    out.emoteHues[i] = ReadLE16(bytes, 10 + static_cast<std::size_t>(i) * 2);
  }
  return out;
}

std::vector<uint8_t> BuildCharData(const CharDataFile& data) {
  std::vector<uint8_t> out(kCharDataFileSize);
  for (int i = 0; i < kCharacterSlots; ++i) {
    // The offsets must match those in ParseCharData, or saved hues come back in the wrong slots.
    WriteLE16(out, static_cast<std::size_t>(i) * 2, data.speechHues[i]);
    WriteLE16(out, 10 + static_cast<std::size_t>(i) * 2, data.emoteHues[i]);
  }
  return out;
}

namespace {
// The file from the character's folder when known and present, else from the program folder.
std::optional<std::vector<uint8_t>> LoadPerCharacterFile(const char* file) {
  std::vector<uint8_t> bytes;
  if (std::optional<std::string> copy = PerCharacterFileName(file))
    if (FileManager::findFile(copy->c_str()) && FileManager::load(copy->c_str(), bytes, true) > 0) return bytes;
  // Also reached when the character's copy is found but its load gives 0 or less, so such a copy
  // does not hide the program folder's file.
  if (FileManager::findFile(file) && FileManager::load(file, bytes, true) > 0) return bytes;
  return std::nullopt;
}
}  // namespace

std::optional<std::vector<uint8_t>> LoadCharacterFile(const char* file) { return LoadPerCharacterFile(file); }

bool SaveCharacterFile(const char* file, const std::vector<uint8_t>& bytes, bool fallBack) {
  std::span<const uint8_t> span(bytes);
  if (std::optional<std::string> copy = PerCharacterFileName(file)) {
    if (FileManager::writeFileAtomically(copy->c_str(), span)) return true;
    if (!fallBack) return false;
  }
  return FileManager::writeFileAtomically(file, span);
}

void CApp::LoadCharData() {
  CApp& app = Instance();
  // Defaults go in first, so an absent or short file leaves 690 and 549 in the slots, not the
  // values of an earlier load.
  for (int i = 0; i < kCharacterSlots; ++i) {
    app.speechHues[i] = 690;
    app.emoteHues[i] = 549;
  }
  std::optional<std::vector<uint8_t>> bytes = LoadPerCharacterFile("chardata.mul");
  if (!bytes) {
    KSReport::trace("CApp::LoadCharData: cannot open file '%s'.\n", "chardata.mul");
    return;
  }
  std::optional<CharDataFile> data = ParseCharData(*bytes);
  if (!data) {
    KSReport::warning("CApp::LoadCharData: '%s' is %zu bytes, not %zu; ignored.\n", "chardata.mul", bytes->size(),
                      kCharDataFileSize);
    return;
  }
  for (int i = 0; i < kCharacterSlots; ++i) {
    app.speechHues[i] = data->speechHues[i];
    app.emoteHues[i] = data->emoteHues[i];
  }
  // A defaultChar outside 0-4 picks slot 0 and not an index past the arrays.
  int slot = app.defaultChar >= 0 && app.defaultChar < kCharacterSlots ? app.defaultChar : 0;
  app.speechHue = app.speechHues[slot];
  app.emoteHue = app.emoteHues[slot];
}

// Only the per-slot arrays are written; a change to speechHue or emoteHue alone is not saved until
// it is also put in its slot.
void CApp::SaveCharData() {
  const CApp& app = Instance();
  CharDataFile data;
  for (int i = 0; i < kCharacterSlots; ++i) {
    data.speechHues[i] = app.speechHues[i];
    data.emoteHues[i] = app.emoteHues[i];
  }
  if (!SaveCharacterFile("chardata.mul", BuildCharData(data)))
    KSReport::warning("CApp::SaveCharData: cannot open file '%s' with mode '%s'.\n", "chardata.mul", "wb");
}
