// The Linux provider of the machine survey: /proc and /sys, sysconf, sysinfo and statvfs.
#include "platform/system_survey.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace platform {
namespace {

struct FixedSurvey {
  std::mutex mutex;
  std::optional<SystemSurvey> survey;
};
FixedSurvey& Fixed() {
  static FixedSurvey f;
  return f;
}

// The first line of a small file, without its line end; empty when it cannot be read.
std::string FirstLine(const char* path) {
  FILE* f = std::fopen(path, "r");
  if (!f) return {};
  char line[128] = {};
  std::string out;
  if (std::fgets(line, sizeof line, f)) out = line;
  std::fclose(f);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

uint32_t ProcessorMHz() {
  std::string khz = FirstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
  if (!khz.empty()) return static_cast<uint32_t>(std::strtoul(khz.c_str(), nullptr, 10) / 1000u);
  FILE* f = std::fopen("/proc/cpuinfo", "r");
  if (!f) return 0;
  char line[256];
  uint32_t mhz = 0;
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, "cpu MHz", 7) != 0) continue;
    const char* colon = std::strchr(line, ':');
    if (colon) mhz = static_cast<uint32_t>(std::strtod(colon + 1, nullptr));
    break;
  }
  std::fclose(f);
  return mhz;
}

// A driver's name as the kernel gives it, when it is a plain name that fits the profile's field.
std::string DriverName(int card) {
  char link[64];
  std::snprintf(link, sizeof link, "/sys/class/drm/card%d/device/driver", card);
  char target[512];
  ssize_t n = readlink(link, target, sizeof target - 1);
  if (n <= 0) return {};
  target[n] = 0;
  const char* base = std::strrchr(target, '/');
  std::string name = base ? base + 1 : target;
  if (name.empty() || name.size() > 31) return {};
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.') return {};
  return name;
}

// A mount point as /proc/mounts writes it, with its octal escapes (\040 for a blank) undone.
std::string Unescape(const char* field) {
  std::string out;
  for (const char* p = field; *p; ++p) {
    if (p[0] == '\\' && p[1] >= '0' && p[1] <= '7' && p[2] >= '0' && p[2] <= '7' && p[3] >= '0' && p[3] <= '7') {
      out.push_back(static_cast<char>((p[1] - '0') * 64 + (p[2] - '0') * 8 + (p[3] - '0')));
      p += 3;
    } else {
      out.push_back(*p);
    }
  }
  return out;
}

// The fixed disks are the file systems mounted from a block device other than loop and optical ones.
bool IsFixedDisk(const char* device) {
  return std::strncmp(device, "/dev/", 5) == 0 && std::strncmp(device, "/dev/loop", 9) != 0 &&
         std::strncmp(device, "/dev/sr", 7) != 0 && std::strncmp(device, "/dev/fd", 7) != 0;
}

uint64_t LargestFixedDisk() {
  FILE* f = std::fopen("/proc/mounts", "r");
  if (!f) return 0;
  uint64_t largest = 0;
  char line[1024];
  while (std::fgets(line, sizeof line, f)) {
    char device[512], mount[512];
    if (std::sscanf(line, "%511s %511s", device, mount) != 2 || !IsFixedDisk(device)) continue;
    struct statvfs st {};
    if (statvfs(Unescape(mount).c_str(), &st) != 0) continue;
    uint64_t bytes = static_cast<uint64_t>(st.f_blocks) * st.f_frsize;
    if (bytes > largest) largest = bytes;
  }
  std::fclose(f);
  return largest;
}

}  // namespace

SystemSurvey SurveyRealSystem() {
  SystemSurvey s;
#if defined(__x86_64__) || defined(__i386__)
  s.processorFamily = 586;
#endif
  s.processorMHz = ProcessorMHz();
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  s.processors = n > 0 ? static_cast<uint32_t>(n) : 1u;
  int found = 0;
  for (int card = 0; card < 8 && found < 2; ++card) {
    std::string name = DriverName(card);
    if (!name.empty()) s.displayDriver[found++] = name;
  }
  struct sysinfo info {};
  if (sysinfo(&info) == 0) s.totalMemoryBytes = static_cast<uint64_t>(info.totalram) * info.mem_unit;
  s.largestFixedDiskBytes = LargestFixedDisk();
  tzset();
  s.timeZoneKnown = true;
  s.timeZoneBiasMinutes = static_cast<int32_t>(timezone / 60);
  return s;
}

SystemSurvey SurveySystem() {
  {
    std::lock_guard<std::mutex> g(Fixed().mutex);
    if (Fixed().survey) return *Fixed().survey;
  }
  return SurveyRealSystem();
}

void SetSystemSurveyForTests(std::optional<SystemSurvey> survey) {
  std::lock_guard<std::mutex> g(Fixed().mutex);
  Fixed().survey = std::move(survey);
}

}  // namespace platform
