/*
 * Records which watchers look at which world object and tells them when that object goes away. The
 * registry is one map from object to watcher list plus a running total, which must equal the
 * summed length of the lists. An object without watchers has no entry, so every removal that
 * empties a list also erases it.
 */
#include "world/object_windows.h"

#include <iterator>
#include <unordered_map>
#include <vector>

#include "core/memory_manager.h"

namespace {

struct Registry {
  std::unordered_map<const CObj*, std::vector<ObjectWatcher*>> byObject;
  std::size_t total = 0;
};
Registry& R() {
  static Registry r;
  return r;
}

}  // namespace

// The derived part is already gone here, so UnwatchAll may only compare the pointer and not call
// through it.
ObjectWatcher::~ObjectWatcher() { ObjectWindows::UnwatchAll(this); }

void ObjectWindows::Watch(const CObj* obj, ObjectWatcher* watcher) {
  if (!obj || !watcher) return;
  auto& v = R().byObject[obj];
  // A repeated registration is ignored, so a single Unwatch undoes it.
  for (ObjectWatcher* w : v)
    if (w == watcher) return;
  v.push_back(watcher);
  ++R().total;
}

void ObjectWindows::Unwatch(const CObj* obj, ObjectWatcher* watcher) {
  auto it = R().byObject.find(obj);
  if (it == R().byObject.end()) return;
  auto& v = it->second;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] == watcher) {
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
      --R().total;
      break;
    }
  // This ends the life of the list that v refers to, so it has to come last.
  if (v.empty()) R().byObject.erase(it);
}

void ObjectWindows::UnwatchAll(ObjectWatcher* watcher) {
  if (R().total == 0) return;
  for (auto it = R().byObject.begin(); it != R().byObject.end();) {
    auto& v = it->second;
    for (std::size_t i = 0; i < v.size();)
      if (v[i] == watcher) {
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        --R().total;
      } else {
        ++i;
      }
    // Erasing answers the next entry, which keeps the loop's iterator valid.
    it = v.empty() ? R().byObject.erase(it) : std::next(it);
  }
}

void ObjectWindows::ObjectGone(const CObj* obj) {
  if (R().total == 0) return;
  auto it = R().byObject.find(obj);
  if (it == R().byObject.end()) return;
  // Take the list out first: a watcher may close (and unregister) while forgetting.
  std::vector<ObjectWatcher*> watchers = std::move(it->second);
  R().byObject.erase(it);
  // Entry and count are settled before the calls below, so a watcher that unregisters meanwhile
  // finds nothing and is not counted down twice.
  R().total -= watchers.size();
  for (ObjectWatcher* w : watchers) w->ForgetObject(obj);
}

std::size_t ObjectWindows::WatcherCount(const CObj* obj) {
  auto it = R().byObject.find(obj);
  return it == R().byObject.end() ? 0 : it->second.size();
}

std::size_t ObjectWindows::TotalWatches() { return R().total; }

void ObjectWindows::ResetForTests() {
  R().byObject.clear();
  R().total = 0;
}

ObjectWindowServices& WindowServices() { return HookTableInstance<ObjectWindowServices>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (WindowServices(), true);
