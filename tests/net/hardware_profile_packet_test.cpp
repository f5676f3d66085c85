// Packet 0xA4 from the machine survey: exactly 149 bytes in the record's order, and a stored copy
// that gives back the same packet.
#include <gtest/gtest.h>

#include <cstring>

#include "core/hardware_profile.h"
#include "net/hardware_profile_packet.h"
#include "platform/system_survey.h"
#include "tests/net/net_fixture.h"
#include "tests/support/program_folder.h"

namespace {

TEST(HardwareProfilePacket, TheSurveyGoesOutAs149BytesInTheRecordsOrder) {
  testenv::UseFreshProgramFolder("hwpacket");
  platform::SystemSurvey s;
  s.processorFamily = 586;
  s.processorMHz = 1200;  // above 750: sent as 0
  s.processors = 2;
  s.displayDriver[0] = "amdgpu";
  s.totalMemoryBytes = 2048ull << 20;
  s.largestFixedDiskBytes = 100000ull << 20;  // more than 16 bits of MB
  s.timeZoneKnown = true;
  s.timeZoneBiasMinutes = 300;
  platform::SetSystemSurveyForTests(s);
  PacketBuffer p;
  BuildHardwareProfile(p);
  platform::SetSystemSurveyForTests(std::nullopt);

  Bytes expected(149, 0);
  expected[0] = 0xA4;
  expected[1] = 3;                    // processor type
  expected[2] = 0, expected[3] = 0;   // clock
  expected[4] = 2;                    // processors
  std::memcpy(&expected[5], "amdgpu", 6);
  expected[133] = 0x08, expected[134] = 0x00;  // 2048 MB
  expected[135] = 0xFF, expected[136] = 0xFF;  // saturated
  expected[137] = 0, expected[138] = 0, expected[139] = 0x01, expected[140] = 0x2C;  // 300 minutes
  ASSERT_EQ(p.size(), 149u);
  EXPECT_EQ(Bytes(p.data(), p.data() + p.size()), expected);

  ASSERT_TRUE(SaveHWProfile(p.data()));
  uint8_t loaded[kHardwareProfilePacketSize] = {0xA4};
  ASSERT_EQ(LoadHWProfile(loaded), 1);
  EXPECT_EQ(Bytes(loaded, loaded + sizeof loaded), expected) << "the stored profile is the packet sent";
}

}  // namespace
