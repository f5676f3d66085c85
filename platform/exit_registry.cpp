/*
 * Keeps named callbacks in a list behind one recursive mutex and drains it from the back before a
 * normal exit. ExitProgram drains the list, flushes the C streams and calls std::exit;
 * ExitImmediately flushes too, but skips both the list and the handlers std::exit would run. The
 * lock stays held while callbacks run, so another thread that calls in waits for the whole drain.
 */
#include "platform/exit_registry.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Entry {
  std::string name;
  std::function<void()> fn;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
std::recursive_mutex& Lock() {
  static std::recursive_mutex m;
  return m;
}
bool g_running = false;
std::function<void(const std::string&)> g_observer;

}  // namespace

void AtExit(std::string name, std::function<void()> fn) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Entries().push_back({std::move(name), std::move(fn)});
}

void RunExitRegistry() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  if (g_running) return;  // an exit requested from inside a shutdown: the outer run finishes the list
  g_running = true;
  while (!Entries().empty()) {
    // Taken off the list before it runs, so a callback may register more: with A and B listed, a B
    // that adds C gives the order B, C, A.
    Entry e = std::move(Entries().back());
    Entries().pop_back();
    if (g_observer) g_observer(e.name);
    if (e.fn) e.fn();
  }
  g_running = false;
}

void ExitProgram(int code) {
  RunExitRegistry();
  std::fflush(nullptr);
  std::exit(code);
}

void ExitImmediately(int code) {
  std::fflush(nullptr);
  _exit(code);
}

std::size_t ExitRegistrySize() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  return Entries().size();
}

std::string ExitRegistryName(std::size_t index) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  return index < Entries().size() ? Entries()[index].name : std::string();
}

void SetExitObserverForTests(std::function<void(const std::string&)> observer) {
  std::lock_guard<std::recursive_mutex> g(Lock());
  g_observer = std::move(observer);
}

void exit_registry::ResetForTests() {
  std::lock_guard<std::recursive_mutex> g(Lock());
  Entries().clear();
}

}  // namespace platform
