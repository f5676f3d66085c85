#pragma once
// The hardware profile the client reports at login (packet 0xA4) when it differs from the one it
// reported last: processor, memory, disk, display drivers, modem and time zone. The last one sent is
// kept in the settings store as "HWProfile\<field>" values, each the packet's bytes of that field
// in hexadecimal, so a stored profile loads back byte for byte.
#include <cstddef>
#include <cstdint>

struct HWProfile {
  uint8_t processorType = 0;  // 1 for a 386, 2 for a 486, 3 for a 586 or later x86, 4 for another
  uint16_t processorClock = 0;  // MHz; 0 when unknown or above 750
  uint8_t nProcessors = 0;
  char szVideoCardDescrip1[32] = {};
  char szVideoCardDescrip2[32] = {};
  char szModemManufacturer[32] = {};
  char szModemDescrip[32] = {};
  uint16_t totalRAMInMB = 0;          // saturates at 65535
  uint16_t largestPartitionInMB = 0;  // saturates at 65535
  int32_t timeZoneBias = 0;           // minutes
};

constexpr std::size_t kHardwareProfilePacketSize = 149;

// Fills a cleared record from the machine survey; 0 when the time zone is unknown (the fields
// after the processor's then stay 0), else 1. Also sets the time-zone hours.
int GetHWProfile(HWProfile& profile);
// The local time zone in hours, as the last survey found it.
int32_t& TimeZoneHours();
// The processor clock in MHz from the survey, 0 when unknown.
uint32_t ReadProcessorClock();

// Reads the stored values into a 149-byte packet image at their fields' offsets; 0 at the first
// value that is missing or does not fit its field, else 1. The id byte and the reserved bytes are
// not touched.
int LoadHWProfile(uint8_t* packet);
// Stores the same byte ranges of a 149-byte packet image; true when every value was written.
bool SaveHWProfile(const uint8_t* packet);
