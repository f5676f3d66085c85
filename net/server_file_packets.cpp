/*
 * Unpacks two server packets and hands them on: 0xD0 to ServerFileManager::ReceiveFile, 0xCE as a
 * filled IgrSession to KSIGR::OnServerConfirm. The session's fields are read through one shared
 * offset, so the reads must stay in packet order. A packet too short for its fixed fields is
 * dropped without a message.
 */
#include "net/server_file_packets.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/app.h"
#include "core/config.h"
#include "core/system_message.h"
#include "net/igr_session.h"
#include "net/server_file_manager.h"

namespace {

// A fixed text field: the text up to its NUL or the field's end.
std::string FieldText(const uint8_t* field, std::size_t width) {
  // The field need not hold a NUL: 16 filled bytes give a text of 16 characters.
  const void* nul = std::memchr(field, 0, width);
  return std::string(reinterpret_cast<const char*>(field),
                     nul ? static_cast<const uint8_t*>(nul) - field : static_cast<std::ptrdiff_t>(width));
}

// A NUL-terminated text inside the packet, kept to `limit` characters; empty when unterminated.
std::string BoundedText(PacketBytes packet, uint32_t& off, std::size_t limit) {
  const char* text = nullptr;
  // A missing text does not stop the session; its field is just left empty.
  if (!PacketGetBoundedString(packet, off, text)) return {};
  std::string s(text);
  if (s.size() > limit) s.resize(limit);
  return s;
}

}  // namespace

void HandleConfigFile(PacketBytes packet) {
  uint32_t off = 0;
  uint8_t slot = 0;
  if (!ServerFileManager::IsEnabled() || !PacketGet8(packet, off, slot)) return;
  if (Config().runtimeDebugMsg) {
    char text[64];
    std::snprintf(text, sizeof text, "Got config file packet from server!  File %d.", slot);
    ShowSystemMessage(33, 3, text);
  }
  std::size_t end = PacketLength(packet);
  // The data starts at byte 4, after the id, length and slot, so a packet of 10 bytes holds 6.
  // With nothing behind the slot, ReceiveFile gets null and 0 and takes the file as empty.
  std::size_t size = end > 4 ? end - 4 : 0;
  ServerFileManager::ReceiveFile(slot, size ? packet.data() + 4 : nullptr, static_cast<int32_t>(size));
}

void HandleIgrSession(PacketBytes packet) {
  uint32_t off = 0;
  IgrSession s;
  const uint8_t* id = nullptr;
  const uint8_t* context = nullptr;
  if (!PacketGet32(packet, off, s.serviceNumber) || !PacketGet32(packet, off, s.heartbeatPeriod) ||
      !PacketGetFixed(packet, off, id, 16) || !PacketGetFixed(packet, off, context, 36) ||
      !PacketGet32(packet, off, s.serviceID))
    return;
  s.igrID = FieldText(id, 16);
  s.contextID = FieldText(context, 36);
  s.firstText = BoundedText(packet, off, 256);
  s.secondText = BoundedText(packet, off, 256);
  const std::string& account = CApp::Instance().acctId;
  s.userName = account.empty() ? "default" : account;
  KSIGR::OnServerConfirm(s);
}
