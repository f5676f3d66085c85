#pragma once
// The shard ping list: a small table of hosts (at most 32) for a pinging worker, guarded by its own
// lock so that a worker thread may read it. Nothing in this program creates one: GetPingList
// answers none, and the server list and its screen skip their ping work.
#include <cstdint>
#include <memory>
#include <mutex>

struct PingHost {
  uint32_t address = 0;  // host order
  // The socket address the worker would use: port 12000 and the address, in network order.
  uint16_t family = 2;
  uint8_t portNetworkOrder[2] = {0x2E, 0xE0};
  uint8_t addressNetworkOrder[4] = {};
  uint32_t requests = 0, replies = 0, totalMs = 0;
  uint32_t timeoutMs = 1000;
  uint32_t value = 0;
  uint32_t createdTick = 0;
};

class PingList {
 public:
  static constexpr int kCapacity = 32;
  using Callback = void (*)();

  void SetCallback(Callback callback);
  void ClearCallback();
  // Appends a host; the new count, or -1 when 32 hosts are listed.
  int AddHost(uint32_t address);
  // A copy of the entry, or false outside 0..31 or at or past the count.
  bool GetHost(int index, PingHost& out) const;
  int Count() const;
  // Frees every entry (count 0) and asks a worker to stop.
  void Clear();
  bool StopRequested() const { return stop_; }

 private:
  mutable std::mutex lock_;
  Callback callback_ = nullptr;
  std::unique_ptr<PingHost> entries_[kCapacity];
  int count_ = 0;
  bool stop_ = false;
};

// The process's ping list, or none.
PingList* GetPingList();
// Makes the list (tests and a future pinging worker).
PingList* CreatePingList();
// Frees every entry, stops the worker and frees the list; GetPingList then gives none.
void ShutdownPingList();
