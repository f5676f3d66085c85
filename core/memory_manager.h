#pragma once
// The allocation front of the program's own buffers, and the validity check of long-lived objects
// reached through lists, captures and focus pointers.
//
// Every checked object (draw items, world objects, gumps) derives from CheckedObject: its
// constructor sets the validity word and files the object in the PointerRegistry of live objects,
// its destructor clears both. validateRawPointer asks the registry, so a pointer to an object that
// is already gone is refused without reading the freed memory.
#include <cstdint>

#include "core/live_pointer_set.h"

class MemoryManager {
 public:
  static constexpr uint32_t VALID_OBJECT_BIT_PATTERN = 0xfeedbeefu;
  static constexpr uintptr_t FREED_MEMORY_PATTERN = 0xddddddddu;

  static void start();
  static void shutdown();
  static bool IsStarted();

  // size <= 0 is reported and still allocated (as one byte); a failed allocation is fatal.
  static void* GetMem(int32_t size);
  // Ignores null and the freed-memory pattern.
  static void FreeMem(void* p);

  // True when p names a live checked object. Reports the caller's file and line otherwise.
  static bool validateRawPointer(const class CheckedObject* p, const char* file, int line);
};

// The set of live checked objects. Process-wide; Clear empties it (exit, tests).
class PointerRegistry {
 public:
  static PointerRegistry& Instance();
  void Add(const void* p);
  void Remove(const void* p);
  bool Contains(const void* p) const;
  void Clear();
  std::size_t Size() const { return live_.Size(); }

 private:
  LivePointerSet live_;
};

// True when p is neither null nor the freed-memory pattern.
bool IsLivePointer(const void* p);
// Takes one argument and does nothing.
inline void NoOpWithArg(const void*) {}

// Base of every checked object: the validity word first, and the registry entry.
class CheckedObject {
 public:
  CheckedObject() : validity_(MemoryManager::VALID_OBJECT_BIT_PATTERN) { PointerRegistry::Instance().Add(this); }
  CheckedObject(const CheckedObject&) : CheckedObject() {}
  CheckedObject& operator=(const CheckedObject&) { return *this; }
  virtual ~CheckedObject() {
    validity_ = 0;
    PointerRegistry::Instance().Remove(this);
  }
  uint32_t ValidityWord() const { return validity_; }

 private:
  uint32_t validity_;
};

// Checks a pointer taken from a list, capture or focus; reports where the check was made.
#define VALIDATE_PTR(p) MemoryManager::validateRawPointer((p), __FILE__, __LINE__)
