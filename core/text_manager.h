#pragma once
// TextManager: process-wide manager; its work is filled in by the subsystem that owns it.

class TextManager {
 public:
  static void startup();
  static void shutdown();
  // Closes the journal file if it is open.
  static void CloseJournalFile();
  static void ResetForTests();
};
