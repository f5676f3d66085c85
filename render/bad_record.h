#pragma once
// One warning line for a damaged data record (art, gump art, animation frames, textures), at most a
// fixed number per run so a broken entry drawn every frame does not flood the log. `outcome` says
// what is drawn instead.
void ReportBadRecord(const char* kind, const char* fault, const char* outcome = "drawn up to the damage");
namespace bad_records {
void ResetForTests();
}  // namespace bad_records
int BadRecordReportCount();
