#pragma once
// The program-wide report facility: fatal, error, warning, message and trace lines.
// A fatal report shows its text in a message box and ends the process with a non-zero code (the
// registered shutdowns still run). The other levels are written to "KSReport%d.log" (or, after a
// stop, to "KSErrata%d.log"), one line each. The instance number (0 for the first running client,
// 1 while another one runs) comes from the counting lock "KSReport::startup".
#include <cstdarg>
#include <functional>
#include <string>

enum class ReportLevel { Fatal, Error, Warning, Message, Trace };

class KSReport {
 public:
  static constexpr int kTextLimit = 2047;
  static constexpr int kFatalExitCode = 2;

  static void start();
  static void stop();
  static int getInstanceNumber();

  [[noreturn]] static void fatal(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void warning(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void message(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void trace(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

  static void outputText(ReportLevel level, const char* prefix, const char* fmt, va_list args);

  // Tests: every formatted report also goes to this sink (level and text as written).
  using Sink = std::function<void(ReportLevel, const std::string&)>;
  static void SetSinkForTests(Sink sink);
  // Tests: back to the state at load (closes the file, releases the instance lock).
  static void ResetForTests();
  // Tests: a fatal report calls this instead of ending the process when set.
  static void SetFatalHandlerForTests(std::function<void(const std::string&)> handler);

  static bool IsStarted();
  static bool IsStopped();
};

// Formats "%s(%d): %s\n" (at most 255 characters) to the debugger output (stderr here).
void DebugTrace(const char* file, int line, const char* text);

// The in-memory 80 by 25 debug text screen.
class MonochromeMonitor {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kLines = 25;
  static void clear();
  static void setMode(int mode);
  static void putchar(int ch);
  // Tests: the character at a cell, and the cursor.
  static int charAt(int column, int line);
  static int cursorColumn();
  static int cursorLine();
  static void ResetForTests();
};
