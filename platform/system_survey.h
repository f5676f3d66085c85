#pragma once
// A survey of the machine for the hardware profile the client reports at login. It holds only
// these figures and the display drivers' names: nothing that names the host, the user, the machine
// or its serials, and no path. Tests can put a fixed survey in place of the real one.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct SystemSurvey {
  // The processor family as the system names it: 386, 486, 586 (every later x86), or 0 for another.
  int processorFamily = 0;
  uint32_t processorMHz = 0;  // 0 when unknown
  uint32_t processors = 0;
  std::string displayDriver[2];  // driver names of the first two display adapters, "" when absent
  std::string modemManufacturer;
  std::string modemModel;
  uint64_t totalMemoryBytes = 0;
  uint64_t largestFixedDiskBytes = 0;
  bool timeZoneKnown = false;
  int32_t timeZoneBiasMinutes = 0;  // UTC minus standard local time, in minutes
};

SystemSurvey SurveySystem();

// Tests: SurveySystem answers this survey while set (nullopt: the real survey again).
void SetSystemSurveyForTests(std::optional<SystemSurvey> survey);
// The real survey, whatever a test set (for its own tests and the benchmark).
SystemSurvey SurveyRealSystem();

}  // namespace platform
