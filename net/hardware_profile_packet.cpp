/*
 * Turns a machine survey record, given or freshly taken, into the record that the 0xA4 packet
 * builder takes.
 */
#include "net/hardware_profile_packet.h"

#include <cstring>
#include <string>

#include "core/hardware_profile.h"
#include "net/login_packets.h"

namespace {

// A fixed text field of the record as a text of at most its width.
std::string FieldText(const char (&field)[32]) { return std::string(field, strnlen(field, sizeof field)); }

}  // namespace

void BuildHardwareProfile(PacketBuffer& p, const HWProfile& profile) {
  // These strings supply the terminator that a completely filled 32-byte field lacks. The record
  // below keeps only pointers into them, so they must live until the packet is built.
  std::string video1 = FieldText(profile.szVideoCardDescrip1), video2 = FieldText(profile.szVideoCardDescrip2);
  std::string maker = FieldText(profile.szModemManufacturer), modem = FieldText(profile.szModemDescrip);
  HardwareProfileRecord r;
  r.processorType = profile.processorType;
  r.processorClock = profile.processorClock;
  r.nProcessors = profile.nProcessors;
  r.szVideoCardDescrip1 = video1.c_str();
  r.szVideoCardDescrip2 = video2.c_str();
  r.szModemManufacturer = maker.c_str();
  r.szModemDescrip = modem.c_str();
  r.totalRAMInMB = profile.totalRAMInMB;
  r.largestPartitionInMB = profile.largestPartitionInMB;
  r.timeZoneBias = profile.timeZoneBias;
  // The argument is a HardwareProfileRecord, so this picks another overload and does not call
  // itself.
  BuildHardwareProfile(p, r);
}

void BuildHardwareProfile(PacketBuffer& p) {
  HWProfile profile;
  GetHWProfile(profile);
  BuildHardwareProfile(p, profile);
}
