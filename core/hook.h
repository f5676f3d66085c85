#pragma once
// Hook tables: the replaceable functions through which a lower part of the program asks a higher
// one (the world model asks the network to send, the gump layer asks the world what an object is).
// Every table is a HookTable of named Hook entries, empty until the program's wiring fills them.
// Calling an entry that is still empty logs one warning naming the table and the entry (once per
// entry, until it is installed) and answers the neutral value of its result type, so a gap in the
// wiring shows in the log instead of staying silent. The wiring check walks every table.
//
//   struct WorldActionHooks : HookTable {
//     WorldActionHooks() : HookTable("WorldActions") {}
//     Hook<void(uint32_t serial)> sendDoubleClick{this, "sendDoubleClick"};
//   };
#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class HookTable;

class HookEntry {
 public:
  HookEntry(const HookEntry&) = delete;
  HookEntry& operator=(const HookEntry&) = delete;

  const char* name() const { return name_; }
  const HookTable& table() const { return *table_; }
  virtual bool installed() const = 0;
  virtual void clear() = 0;

 protected:
  HookEntry(HookTable* table, const char* name);
  ~HookEntry() = default;
  // The one warning of an empty entry's call.
  void ReportEmptyCall() const;
  void Rearm() { reported_.store(false, std::memory_order_relaxed); }

 private:
  HookTable* table_;
  const char* name_;
  mutable std::atomic<bool> reported_{false};
};

class HookTable {
 public:
  explicit HookTable(const char* name);
  ~HookTable();
  HookTable(const HookTable&) = delete;
  HookTable& operator=(const HookTable&) = delete;

  const char* name() const { return name_; }
  const std::vector<HookEntry*>& entries() const { return entries_; }
  // Every entry back to empty (tests).
  void ResetForTests();

  // Every table alive, in the order they were made. The program's tables are singletons that
  // live until the process ends (HookTableInstance); the list itself is never destroyed.
  static const std::vector<HookTable*>& All();

 private:
  friend class HookEntry;
  const char* name_;
  std::vector<HookEntry*> entries_;
};

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> final : public HookEntry {
 public:
  using Function = std::function<R(Args...)>;

  Hook(HookTable* table, const char* name) : HookEntry(table, name) {}

  // Installs a function (or, given nullptr or an empty function, empties the entry).
  template <typename F>
  Hook& operator=(F&& f) {
    fn_ = Function(std::forward<F>(f));
    Rearm();
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  const Function& function() const { return fn_; }

  R operator()(Args... args) const {
    if (fn_) return fn_(std::forward<Args>(args)...);
    ReportEmptyCall();
    if constexpr (!std::is_void_v<R>) return R{};
  }

  bool installed() const override { return static_cast<bool>(fn_); }
  void clear() override {
    fn_ = nullptr;
    Rearm();
  }

 private:
  Function fn_;
};

// A table singleton that is never destroyed (a timer thread may still ask it during exit).
template <typename Table>
Table& HookTableInstance() {
  static Table* table = new Table;
  return *table;
}
