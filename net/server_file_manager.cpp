/*
 * Keeps a character's client files in step with the copies the server holds. Update compares the
 * sum of each exchanged file with the last one recorded and sends what changed through SendFile.
 * ReceiveFile goes the other way: it inflates the data, writes the file, records its sum and makes
 * the file's owner read it again. Both share one State record, whose sums keep a file that has
 * just arrived from being sent back by the next check. SendFile needs SetEnabled to have turned
 * the exchange on; ReceiveFile does not test that itself.
 */
#include "net/server_file_manager.h"

#include <zlib.h>

#include "core/app.h"
#include "core/char_folders.h"
#include "core/config.h"
#include "core/config_file.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/speech_filters.h"
#include "core/system_message.h"
#include "core/tick_source.h"
#include "core/view_state.h"
#include "net/login_packets.h"
#include "net/network.h"
#include "net/program_hooks.h"
#include "platform/files.h"
#include "world/skill_groups.h"

namespace {

// The largest compressed file one 0xD0 carries: the packet less its id, length and slot.
constexpr std::size_t kMaxCompressedBytes = PacketBuffer::kMaxLength - 4;
// Slots 0 and 1 and the odd ones up to 11; SendFile would refuse the even ones from 2 to 10.
constexpr int kExchangedSlots[] = {0, 1, 3, 5, 7, 9, 11};

// A sum of 0 stands for an empty or missing file and is also the starting value, so a file that
// was never there is not sent.
struct State {
  bool checkDue = false;
  uint32_t lastCheck = 0;
  bool enabled = false;
  bool userChoice = false;
  uint32_t sums[ServerFileManager::kSlots] = {};
};
State& S() {
  static State s;
  return s;
}

const char* FileNameOf(int slot) {
  switch (slot) {
    case 0: return "ignore.lst";
    case 1: return "ksbscene.lst";
    case 2: case 3: return "ks.cfg";
    case 4: case 5: return "chardata.mul";
    case 6: case 7: return "skillgrp.mul";
    case 8: case 9: return "desktop.kss";
    case 10: case 11: return "macros.txt";
    default: return "IGRerror.txt";
  }
}

bool InProgramFolder(int slot) { return slot == 0 || slot == 1; }
// From 2 on, two slots share one file name and the even one is ignored: 4 is dropped, 5 is
// exchanged. Slots 0 and 12 fall outside the test.
bool IsIgnoredCopy(int slot) { return slot >= 2 && slot <= 10 && slot % 2 == 0; }
bool HasSum(int slot) { return slot >= 0 && slot < ServerFileManager::kSlots; }

// The slot's file as it is now: empty when missing or empty; false when it is too large to send.
bool LoadSlot(int slot, std::vector<uint8_t>& bytes) {
  bytes.clear();
  std::string name;
  if (!ServerFileManager::GetFilePath(slot, name)) return true;
  std::optional<std::string> found = FileManager::findFile(name.c_str());
  if (!found) return true;
  int64_t size = platform::FileSize(*found, false);
  if (size > static_cast<int64_t>(ServerFileManager::kMaxFileBytes)) {
    KSReport::warning("ServerFileManager: '%s' holds %lld bytes, more than the server keeps; not sent.\n", name.c_str(),
                      static_cast<long long>(size));
    return false;
  }
  if (size > 0) FileManager::load(name.c_str(), bytes, true);
  return true;
}

// Slot 9 has no case, so a new "desktop.kss" is written but not read again from here.
void ReloadOwner(int slot) {
  switch (slot) {
    case 0: case 1: LoadSpeechFilterLists(); break;
    case 3: CApp::readConfig("ks.cfg", true); break;
    case 5: CApp::LoadCharData(); break;
    case 7: LoadSkillGroups(); break;
    case 11: NetProgram().reloadMacros(); break;
    default: break;
  }
}


}  // namespace

// adler32 of no bytes would be 1, so the empty case is answered apart with 0. The single byte 0x61
// gives 0x00620062, both halves being 98.
uint32_t ServerFileSum(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return 0;
  uLong sum = adler32(0L, Z_NULL, 0);
  return static_cast<uint32_t>(adler32_z(sum, bytes.data(), bytes.size()));
}

bool InflateServerFile(std::span<const uint8_t> compressed, std::size_t limit, std::vector<uint8_t>& out) {
  out.clear();
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = const_cast<Bytef*>(compressed.data());
  z.avail_in = static_cast<uInt>(compressed.size());
  uint8_t chunk[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = chunk;
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    std::size_t produced = sizeof chunk - z.avail_out;
    // Tested before the append, so the output never grows past the limit. With a limit of 1048576,
    // 64 full chunks fit exactly and one byte more ends the run as a failure.
    if (out.size() + produced > limit) {
      rc = Z_BUF_ERROR;
      break;
    }
    out.insert(out.end(), chunk, chunk + produced);
    if (rc == Z_OK && produced == 0 && z.avail_in == 0) rc = Z_DATA_ERROR;  // the stream ends early
  }
  inflateEnd(&z);
  // A partial result is dropped, so the caller finds the output empty on every failure.
  if (rc != Z_STREAM_END) out.clear();
  return rc == Z_STREAM_END;
}

bool ServerFileManager::GetFilePath(int slot, std::string& out) {
  if (InProgramFolder(slot)) {
    out = FileNameOf(slot);
    return true;
  }
  std::optional<std::string> name = PerCharacterFileName(FileNameOf(slot));
  if (!name) return false;
  out = *name;
  return true;
}

void ServerFileManager::Update(bool forced) {
  State& s = S();
  if (!InGame()) return;
  uint32_t now = TickSource();
  // An unforced check takes two passes: the first one past the interval only sets the flag, the
  // next does the work. With lastCheck at 1000 the flag is set from tick 301001 on. The unsigned
  // difference stays right when the tick counter wraps.
  if (!forced && !s.checkDue) {
    if (now - s.lastCheck > kCheckIntervalMs) s.checkDue = true;
    return;
  }
  s.userChoice = false;
  std::vector<uint8_t> bytes;
  for (int slot : kExchangedSlots) {
    if (!LoadSlot(slot, bytes)) continue;
    uint32_t sum = ServerFileSum(bytes);
    if (sum == s.sums[slot]) continue;
    // The sum is kept only once the file went out, so a file that could not go is tried again.
    if (SendFile(slot)) s.sums[slot] = sum;
    // A periodic check also makes the owner read the changed file again; a forced one only sends.
    if (!forced) ReloadOwner(slot);
  }
  s.checkDue = false;
  s.lastCheck = now;
}

bool ServerFileManager::SendFile(int slot) {
  if (slot < 0 || slot >= kSlots || IsIgnoredCopy(slot) || !S().enabled) return false;
  std::vector<uint8_t> bytes;
  if (!LoadSlot(slot, bytes)) return false;
  std::vector<uint8_t> compressed;
  // An empty or missing file skips compression and goes out as a packet without data.
  if (!bytes.empty()) {
    // compressBound gives the worst case, so compress has room enough; it then sets size to the
    // length really used, which the packet limit is tested against.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    compressed.resize(size);
    if (compress(compressed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK) {
      KSReport::warning("ServerFileManager::SendFile: slot %d does not compress; not sent.\n", slot);
      return false;
    }
    if (size > kMaxCompressedBytes) {
      KSReport::warning("ServerFileManager::SendFile: slot %d compresses to %lu bytes, more than one packet holds; "
                        "not sent.\n",
                        slot, static_cast<unsigned long>(size));
      return false;
    }
    compressed.resize(size);
  }
  PacketBuffer p;
  if (!BuildConfigFile(p, S().enabled, static_cast<uint8_t>(slot), compressed.data(), compressed.size())) return false;
  SendPacket(p);
  return true;
}

void ServerFileManager::ReceiveFile(int slot, const uint8_t* data, int32_t length) {
  State& s = S();
  // Restarts the interval even when the slot turns out to be an ignored one.
  s.lastCheck = TickSource();
  if (IsIgnoredCopy(slot)) return;
  // Stays empty when the packet holds no data, and the file is then written empty.
  std::vector<uint8_t> contents;
  if (length > 0 && data) {
    if (!InflateServerFile({data, static_cast<std::size_t>(length)}, kMaxFileBytes, contents)) {
      KSReport::warning("ServerFileManager::ReceiveFile: slot %d holds %d bytes that do not inflate into %zu bytes; "
                        "the file is left as it was.\n",
                        slot, length, kMaxFileBytes);
      return;
    }
  }
  std::string name;
  if (!GetFilePath(slot, name)) {
    KSReport::warning("ServerFileManager::ReceiveFile: the character's folder is not known; slot %d is dropped.\n", slot);
    return;
  }
  if (!InProgramFolder(slot) && !FileManager::findFile(name.c_str()) && !MakePerCharacterFolders()) {
    KSReport::warning("ServerFileManager::ReceiveFile: the character's folder cannot be made; slot %d is dropped.\n", slot);
    return;
  }
  // A failed write leaves the recorded sum alone and reloads nothing.
  if (!FileManager::writeFileAtomically(name.c_str(), contents)) return;
  if (HasSum(slot)) s.sums[slot] = ServerFileSum(contents);
  s.lastCheck = TickSource();
  ReloadOwner(slot);
  // With the user choice set, the file just written goes straight back to the server. The next
  // check that runs in Update clears the choice.
  if (s.userChoice) SendFile(slot);
}

void ServerFileManager::SetUserChoice(bool choice) { S().userChoice = choice; }
bool ServerFileManager::GetUserChoice() { return S().userChoice; }

void ServerFileManager::SetEnabled(int value) {
  // Only the low byte counts: 0x100 turns the exchange off, 0x101 turns it on.
  S().enabled = (value & 0xFF) != 0;
  ServerStoredFilesInUse = S().enabled;  // the per-character "ks.cfg" is read as the server's then
  if (Config().runtimeDebugMsg) {
    char text[64];
    std::snprintf(text, sizeof text, "Client %s use server config files!", S().enabled ? "WILL" : "WILL NOT");
    ShowSystemMessage(33, 3, text);
  }
}
bool ServerFileManager::IsEnabled() { return S().enabled; }

uint32_t ServerFileManager::SumOf(int slot) { return HasSum(slot) ? S().sums[slot] : 0; }
void ServerFileManager::ResetForTests() {
  S() = State{};
  ServerStoredFilesInUse = false;
}
