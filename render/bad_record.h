#pragma once
// One warning line for a damaged data record (art, gump art), at most a fixed number per run so a
// broken entry drawn every frame does not flood the log.
void ReportBadRecord(const char* kind, const char* fault);
namespace bad_records {
void ResetForTests();
}  // namespace bad_records
int BadRecordReportCount();
