/*
 * Keeps the process's one host table, which exists from CreatePingList until ShutdownPingList.
 * Hosts are added at the end and removed only all together, so the entries below the count are
 * filled. GetHost copies under the lock, so a caller holds nothing that Clear could free.
 */
#include "net/ping_list.h"

#include "core/tick_source.h"

namespace {
std::unique_ptr<PingList>& TheList() {
  static std::unique_ptr<PingList> list;
  return list;
}
}  // namespace

void PingList::SetCallback(Callback callback) {
  std::lock_guard<std::mutex> hold(lock_);
  callback_ = callback;
}

void PingList::ClearCallback() { SetCallback(nullptr); }

int PingList::AddHost(uint32_t address) {
  std::lock_guard<std::mutex> hold(lock_);
  if (count_ >= kCapacity) return -1;
  auto host = std::make_unique<PingHost>();
  host->address = address;
  // Shifting puts the top byte first whatever the machine's byte order: 0x7F000001 becomes 7F 00
  // 00 01.
  host->addressNetworkOrder[0] = static_cast<uint8_t>(address >> 24);
  host->addressNetworkOrder[1] = static_cast<uint8_t>(address >> 16);
  host->addressNetworkOrder[2] = static_cast<uint8_t>(address >> 8);
  host->addressNetworkOrder[3] = static_cast<uint8_t>(address);
  host->createdTick = TickSource();
  entries_[count_++] = std::move(host);
  return count_;
}

bool PingList::GetHost(int index, PingHost& out) const {
  std::lock_guard<std::mutex> hold(lock_);
  if (index < 0 || index >= kCapacity || index >= count_ || !entries_[index]) return false;
  out = *entries_[index];
  return true;
}

int PingList::Count() const {
  std::lock_guard<std::mutex> hold(lock_);
  return count_;
}

void PingList::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  for (auto& e : entries_) e.reset();
  count_ = 0;
  // Nothing sets this back, so a cleared list still answers that a stop was asked; only a newly
  // made list starts without it.
  stop_ = true;
}

PingList* GetPingList() { return TheList().get(); }

PingList* CreatePingList() {
  if (!TheList()) TheList() = std::make_unique<PingList>();
  return TheList().get();
}

// No worker thread is ever started, so there is nothing to wait for once the stop is asked.
void ShutdownPingList() {
  if (!TheList()) return;
  TheList()->Clear();
  TheList().reset();
}
