/*
 * The level functions all lead to outputText, which formats the text, starts the facility if
 * needed, writes the log line, feeds the sink and ends the process for a fatal report. start, stop
 * and outputText share one ReportState under a recursive mutex, because start itself reports and
 * so enters outputText again on the same thread. start opens the normal log and stop closes it;
 * the first report after that opens the errata log.
 */
#include "core/ks_report.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/exit_registry.h"
#include "platform/message_box.h"
#include "platform/named_lock.h"

namespace {

struct ReportState {
  bool started = false;
  bool stopped = false;
  bool errataOpened = false;
  int instance = 0;
  std::FILE* file = nullptr;
  platform::NamedLock startupLock;
  KSReport::Sink sink;
  std::function<void(const std::string&)> fatalHandler;
  std::recursive_mutex mutex;  // the cursor timer and the audio thread may report too
};

ReportState& R() {
  static ReportState* s = new ReportState;  // never destroyed: reports may come from late shutdowns
  return *s;
}

const char* LevelTag(ReportLevel level) {
  switch (level) {
    case ReportLevel::Fatal: return "fatal";
    case ReportLevel::Error: return "error";
    case ReportLevel::Warning: return "warning";
    case ReportLevel::Message: return "message";
    case ReportLevel::Trace: return "trace";
  }
  return "";
}

// The result of opening is itself reported through outputText, so the caller must already have set
// started or errataOpened.
void OpenReportFile(const char* pattern) {
  ReportState& r = R();
  char name[64];
  std::snprintf(name, sizeof name, pattern, r.instance);
  if (r.file) std::fclose(r.file);
  r.file = std::fopen(name, "w");
  if (r.file)
    KSReport::message("KSReport: created file '%s' for writing.\n", name);
  else
    KSReport::warning("KSReport: cannot open file '%s' for writing.\n", name);
}

void Report(ReportLevel level, const char* prefix, const char* fmt, va_list args) {
  KSReport::outputText(level, prefix, fmt, args);
}

}  // namespace

void KSReport::start() {
  ReportState& r = R();
  std::lock_guard<std::recursive_mutex> g(r.mutex);
  if (!r.started && !r.stopped) {
    // Set before anything is reported: outputText calls start while this is false, so setting it
    // later would recurse.
    r.started = true;
    bool existed = false;
    if (!r.startupLock.Acquire("KSReport::startup", &existed)) {
      platform::ShowMessageBox("Cannot CreateMutex.", "KSReport::startup:", platform::MB_OK);
    } else {
      r.instance = existed ? 1 : 0;
    }
    OpenReportFile("KSReport%d.log");
    message("KSReport: starting up...\n");
  } else if (r.started && r.stopped && !r.errataOpened) {
    // Set first for the same reason as started above: the reports below would otherwise call start
    // again.
    r.errataOpened = true;
    char name[64];
    std::snprintf(name, sizeof name, "KSErrata%d.log", r.instance);
    OpenReportFile("KSErrata%d.log");
    warning("KSReport::start: already started & stopped! look in file '%s' for further information.\n", name);
  } else if (r.started && !r.stopped) {
    warning("KSReport::start: already started!\n");
  } else if (!r.started && r.stopped) {
    fatal("KSReport::start: !started && stopped => freak occurance!\n");
  }
  MonochromeMonitor::clear();
  message("KSReport: started.\n");
}

void KSReport::stop() {
  ReportState& r = R();
  std::lock_guard<std::recursive_mutex> g(r.mutex);
  if (!r.started) {
    warning("KSReport::stop: not started!\n");
    return;
  }
  if (r.stopped) {
    warning("KSReport::stop: already stopped!\n");
    return;
  }
  // Reported while the file is open and stopped is still false, so the line lands in the normal
  // log rather than opening the errata log.
  message("KSReport: stopping...\n");
  if (r.file) {
    std::fclose(r.file);
    r.file = nullptr;
  }
  // The instance number and the startup lock are kept, and the errata file name uses that number.
  r.stopped = true;
}

int KSReport::getInstanceNumber() { return R().instance; }
bool KSReport::IsStarted() { return R().started; }
bool KSReport::IsStopped() { return R().stopped; }

// If a fatal handler is set and returns, outputText returns as well, and the ExitProgram call at
// the end runs.
void KSReport::fatal(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  Report(ReportLevel::Fatal, "KSReport::fatal: ", fmt, args);
  va_end(args);
  // Not reached: outputText ends the process for a fatal report.
  platform::ExitProgram(kFatalExitCode);
}

#define KS_REPORT_LEVEL(name, level, prefix) \
  void KSReport::name(const char* fmt, ...) { \
    va_list args;                             \
    va_start(args, fmt);                      \
    Report(level, prefix, fmt, args);         \
    va_end(args);                             \
  }
KS_REPORT_LEVEL(error, ReportLevel::Error, "KSReport::error: ")
KS_REPORT_LEVEL(warning, ReportLevel::Warning, "KSReport::warning: ")
KS_REPORT_LEVEL(message, ReportLevel::Message, "KSReport::message: ")
KS_REPORT_LEVEL(trace, ReportLevel::Trace, "")
#undef KS_REPORT_LEVEL

void KSReport::outputText(ReportLevel level, const char* prefix, const char* fmt, va_list args) {
  if (!prefix && !fmt) return;
  ReportState& r = R();
  std::unique_lock<std::recursive_mutex> g(r.mutex);
  char text[kTextLimit + 1];
  text[0] = 0;
  // Text beyond 2047 characters is cut off. Formatting into a local buffer keeps it intact while
  // start, called below, makes reports of its own.
  if (fmt) std::vsnprintf(text, sizeof text, fmt, args);

  // True before the first start, and after a stop until the errata log has been tried. The lines
  // written by start and the warning therefore come before the text that caused them.
  if (!r.started || (r.started && r.stopped && !r.errataOpened)) {
    start();
    warning("KSReport::outputText: had to call 'start'\n");
  }

  if (r.file) {
    std::fprintf(r.file, "%s: %s", LevelTag(level), text);
    std::size_t n = std::strlen(text);
    if (n == 0 || text[n - 1] != '\n') std::fputc('\n', r.file);
    // Flushing after each report keeps the line from being lost in the stream's buffer if the
    // process dies soon after.
    std::fflush(r.file);
  }
  // The sink runs with the mutex held, and a report made from inside it would call it again.
  if (r.sink) r.sink(level, text);

  if (level == ReportLevel::Fatal) {
    std::fprintf(stderr, "%s%s\n", prefix ? prefix : "", text);
    if (r.fatalHandler) {
      // The handler is copied because another thread may replace the stored one once the mutex is
      // released.
      auto handler = r.fatalHandler;
      g.unlock();
      handler(text);
      return;
    }
    // This call gives up its hold on the mutex first, so that an open message box does not by
    // itself block reports from other threads.
    g.unlock();
    platform::ShowMessageBox(text, prefix ? prefix : "", platform::MB_OK | platform::MB_ICONERROR);
    platform::ExitProgram(kFatalExitCode);
  }
}

void KSReport::SetSinkForTests(Sink sink) {
  std::lock_guard<std::recursive_mutex> g(R().mutex);
  R().sink = std::move(sink);
}

void KSReport::SetFatalHandlerForTests(std::function<void(const std::string&)> handler) {
  std::lock_guard<std::recursive_mutex> g(R().mutex);
  R().fatalHandler = std::move(handler);
}

// The sink and the fatal handler stay installed; only the file, the lock, the flags and the
// instance number are reset.
void KSReport::ResetForTests() {
  ReportState& r = R();
  std::lock_guard<std::recursive_mutex> g(r.mutex);
  if (r.file) std::fclose(r.file);
  r.file = nullptr;
  r.startupLock.Release();
  r.started = r.stopped = r.errataOpened = false;
  r.instance = 0;
}

// Writes straight to stderr without the mutex or the log file, so it does not start the report
// facility.
void DebugTrace(const char* file, int line, const char* text) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%s(%d): %s\n", file ? file : "", line, text ? text : "");
  std::fputs(buf, stderr);
}
