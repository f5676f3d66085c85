// The texts an object showed when the server deleted it, shown again when an object with the same
// serial comes back within a few seconds.
#include <list>

#include "world/object_barks.h"
#include "world/object_manager.h"

namespace {
std::list<SavedBark>& Saved() {
  static std::list<SavedBark> l;
  return l;
}
}  // namespace

void CObjectManager::SaveBarks(CObj* object) {
  if (!object || !object->IsDynamic() || !object->barks) return;
  uint32_t serial = static_cast<CDynamicObj*>(object)->serial;
  for (SavedBark& s : ObjectBarks().save(object)) {
    s.serial = serial;
    Saved().push_back(std::move(s));
  }
}

void CObjectManager::RestoreBarks(CObj* object) {
  if (!object || !object->IsDynamic() || Saved().empty()) return;
  uint32_t serial = static_cast<CDynamicObj*>(object)->serial;
  auto& saved = Saved();
  // Last saved (the oldest bark) first, so the chain comes back in its old order.
  for (auto it = saved.end(); it != saved.begin();) {
    --it;
    if (it->serial != serial) continue;
    ObjectBarks().restore(object, *it);
    it = saved.erase(it);
  }
}

void CObjectManager::AgeSavedBarks() {
  auto& saved = Saved();
  for (auto it = saved.begin(); it != saved.end();) {
    if (++it->age > 4)
      it = saved.erase(it);
    else
      ++it;
  }
}

std::size_t CObjectManager::SavedBarkCount() { return Saved().size(); }
void CObjectManager::ClearSavedBarks() { Saved().clear(); }
