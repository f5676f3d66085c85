/*
 * Counts every report but logs only the first 64, the last of them followed by a closing notice;
 * the count keeps rising past the cap.
 */
#include "render/bad_record.h"

#include "core/ks_report.h"

namespace {
constexpr int kReportCap = 64;
int g_reports = 0;
}  // namespace

void ReportBadRecord(const char* kind, const char* fault, const char* outcome) {
  ++g_reports;
  if (g_reports <= kReportCap) KSReport::warning("%s record damaged: %s; %s.\n", kind, fault, outcome);
  if (g_reports == kReportCap) KSReport::warning("further damaged records are not reported.\n");
}

void bad_records::ResetForTests() { g_reports = 0; }
int BadRecordReportCount() { return g_reports; }
