// LeakSanitizer (sanitizer build): SDL's audio start-up opens a D-Bus connection (for the audio
// thread's priority) whose buffers libdbus keeps until the process ends. Not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
