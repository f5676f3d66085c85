// The hardware profile: the survey's figures in the record's fields, the stored copy that loads
// back byte for byte (and refuses what does not fit), and a real survey that names nobody.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <string>
#include <unistd.h>

#include "core/hardware_profile.h"
#include "platform/settings_store.h"
#include "platform/socket.h"
#include "platform/system_survey.h"
#include "tests/support/program_folder.h"

namespace {

// The baseline that the tests alter one figure at a time. Both sizes are written as a count of
// megabytes shifted left by 20, so the expected record fields are the plain 512 and 40000. The
// second display driver and the modem texts stay unset, which lets the first test check that they
// come out as empty texts.
platform::SystemSurvey SampleSurvey() {
  platform::SystemSurvey s;
  s.processorFamily = 586;
  s.processorMHz = 600;
  s.processors = 4;
  s.displayDriver[0] = "i915";
  s.totalMemoryBytes = 512ull << 20;
  s.largestFixedDiskBytes = 40000ull << 20;
  s.timeZoneKnown = true;
  s.timeZoneBiasMinutes = -120;
  return s;
}

class HardwareProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { testenv::UseFreshProgramFolder("hwprofile"); }
  // Takes the installed survey away again, so that it does not outlive the test that set it.
  void TearDown() override { platform::SetSystemSurveyForTests(std::nullopt); }
  // GetHWProfile takes its figures from the installed survey, so the survey must be set before the
  // call. The return value goes to result, which each further call overwrites: check it before the
  // next Survey.
  HWProfile Survey(const platform::SystemSurvey& s) {
    platform::SetSystemSurveyForTests(s);
    HWProfile p;
    result = GetHWProfile(p);
    return p;
  }
  // Neither of the two answers the tests expect (1 and 0), so a check made before any call to
  // Survey cannot pass by chance.
  int result = -1;
};

TEST_F(HardwareProfileTest, TheSurveyFillsTheRecordAndSaturatesWhatDoesNotFit) {
  HWProfile p = Survey(SampleSurvey());
  EXPECT_EQ(result, 1);
  EXPECT_EQ(p.processorType, 3);
  EXPECT_EQ(p.processorClock, 600);
  EXPECT_EQ(p.nProcessors, 4);
  EXPECT_STREQ(p.szVideoCardDescrip1, "i915");
  EXPECT_STREQ(p.szVideoCardDescrip2, "") << "no second adapter";
  EXPECT_STREQ(p.szModemManufacturer, "");
  EXPECT_EQ(p.totalRAMInMB, 512);
  EXPECT_EQ(p.largestPartitionInMB, 40000);
  EXPECT_EQ(p.timeZoneBias, -120);
  // TimeZoneHours takes no survey; it answers for the one installed last. A bias of -120 minutes
  // gives -2 hours.
  EXPECT_EQ(TimeZoneHours(), -2);

  struct Case {
    int family;
    uint32_t mhz;
    uint8_t type;
    uint16_t clock;
  } cases[] = {{386, 33, 1, 33}, {486, 66, 2, 66}, {586, 750, 3, 750}, {586, 751, 3, 0}, {586, 1200, 3, 0}, {0, 2000, 4, 0}};
  for (const Case& c : cases) {
    platform::SystemSurvey s = SampleSurvey();
    s.processorFamily = c.family;
    s.processorMHz = c.mhz;
    HWProfile q = Survey(s);
    EXPECT_EQ(q.processorType, c.type) << c.family;
    EXPECT_EQ(q.processorClock, c.clock) << c.mhz;
  }

  platform::SystemSurvey big = SampleSurvey();
  // 256 GB is 262144 MB and 4 TB is 4194304 MB, both beyond the 65535 a 16-bit field can hold.
  // Both are multiples of 65536, so merely cutting them to 16 bits would leave 0; the fields must
  // stop at 65535 instead.
  big.totalMemoryBytes = 256ull << 30;
  big.largestFixedDiskBytes = 4ull << 40;
  big.displayDriver[1] = std::string(40, 'x');
  HWProfile q = Survey(big);
  EXPECT_EQ(q.totalRAMInMB, 65535);
  EXPECT_EQ(q.largestPartitionInMB, 65535);
  EXPECT_EQ(std::strlen(q.szVideoCardDescrip2), 31u) << "a text keeps its terminator";
}

TEST_F(HardwareProfileTest, WithoutATimeZoneOnlyTheProcessorIsFilled) {
  platform::SystemSurvey s = SampleSurvey();
  // An unknown time zone makes GetHWProfile answer 0 after the processor fields are set but with
  // memory and video texts still empty. A caller that ignores the answer would therefore take a
  // half-filled record for a full one.
  s.timeZoneKnown = false;
  HWProfile p = Survey(s);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(p.processorType, 3);
  EXPECT_EQ(p.nProcessors, 4);
  EXPECT_EQ(p.totalRAMInMB, 0);
  EXPECT_STREQ(p.szVideoCardDescrip1, "");
}

TEST_F(HardwareProfileTest, AStoredProfileLoadsBackByteForByte) {
  uint8_t packet[kHardwareProfilePacketSize];
  // Gives 3, 10, 17 and so on, cut to eight bits. Neighbouring bytes differ, so a field stored at
  // the wrong offset or with its bytes swapped shows up in the comparison.
  for (std::size_t i = 0; i < sizeof packet; ++i) packet[i] = static_cast<uint8_t>(i * 7 + 3);
  ASSERT_TRUE(SaveHWProfile(packet));

  uint8_t loaded[kHardwareProfilePacketSize];
  // A marker for the bytes the load leaves alone. The packet's first byte is 3, so finding 0xEE
  // there afterwards proves that it was not written.
  std::memset(loaded, 0xEE, sizeof loaded);
  ASSERT_EQ(LoadHWProfile(loaded), 1);
  EXPECT_EQ(loaded[0], 0xEE) << "the id byte is not stored";
  EXPECT_EQ(std::memcmp(loaded + 1, packet + 1, 140), 0);
  for (std::size_t i = 141; i < sizeof loaded; ++i) ASSERT_EQ(loaded[i], 0xEE) << "reserved byte " << i;
}

TEST_F(HardwareProfileTest, AMissingMalformedOrOverlongValueFailsTheLoad) {
  uint8_t packet[kHardwareProfilePacketSize] = {};
  uint8_t loaded[kHardwareProfilePacketSize] = {};
  EXPECT_EQ(LoadHWProfile(loaded), 0) << "nothing stored yet";
  struct Case {
    const char* name;
    // An empty value stands for removing the setting. The others each break one rule: "0102ab" and
    // the 66 digits are proper hex but too many bytes (3 and 33), "zz" is not hex, and "012" has
    // an odd number of digits.
    std::string value;
  } cases[] = {{"HWProfile\\timeZoneBias", ""},
               {"HWProfile\\processorClock", "0102ab"},
               {"HWProfile\\szModemDescrip", std::string(66, 'a')},
               {"HWProfile\\nProcessors", "zz"},
               {"HWProfile\\totalRAMInMB", "012"}};
  for (const Case& c : cases) {
    // Saved afresh in each round, and loaded once to prove it is whole, so that the failure below
    // comes from this round's value and not from the one before.
    ASSERT_TRUE(SaveHWProfile(packet));
    ASSERT_EQ(LoadHWProfile(loaded), 1);
    if (c.value.empty())
      platform::RemoveSetting(c.name);
    else
      platform::SetSetting(c.name, c.value);
    EXPECT_EQ(LoadHWProfile(loaded), 0) << c.name << "=" << c.value;
  }
  // A shorter value is read within its field, the rest of the field zero.
  ASSERT_TRUE(SaveHWProfile(packet));
  // The hex digits of "hi". The field begins at byte 5 and ends at byte 36, 32 bytes in all, so
  // the 30 bytes after the two letters must turn from 0xEE to 0.
  platform::SetSetting("HWProfile\\szVideoCardDescrip1", "6869");
  std::memset(loaded, 0xEE, sizeof loaded);
  ASSERT_EQ(LoadHWProfile(loaded), 1);
  EXPECT_EQ(loaded[5], 'h');
  EXPECT_EQ(loaded[6], 'i');
  EXPECT_EQ(loaded[7], 0);
  EXPECT_EQ(loaded[36], 0);
}

TEST(RealSurvey, NamesNoHostNoUserAndOnlyDriverNames) {
  platform::SystemSurvey s = platform::SurveyRealSystem();
  EXPECT_GE(s.processors, 1u);
  EXPECT_GT(s.totalMemoryBytes, 0u);
  std::string host = platform::LocalHostName();
  std::string user;
  if (const passwd* pw = getpwuid(getuid())) user = pw->pw_name;
  // The password entry comes first; USER counts only when that lookup gave no name.
  if (const char* u = std::getenv("USER")) user = user.empty() ? u : user;
  for (const std::string* text : {&s.displayDriver[0], &s.displayDriver[1], &s.modemManufacturer, &s.modemModel}) {
    EXPECT_LE(text->size(), 31u);
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold.
    for (char c : *text) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.') << *text;
    // Names of one or two characters are not searched for, as they can turn up in a driver name by
    // chance: a host called "i9" would be found in "i915".
    if (host.size() >= 3) {
      EXPECT_EQ(text->find(host), std::string::npos) << *text;
    }
    if (user.size() >= 3) {
      EXPECT_EQ(text->find(user), std::string::npos) << *text;
    }
    EXPECT_EQ(text->find('/'), std::string::npos) << "no path";
  }
}

}  // namespace
