// The texts an object showed when the server deleted it, shown again when an object with the same
// serial comes back within a few seconds.
#include <list>

#include "windows/bark_gump.h"
#include "windows/text_manager.h"
#include "world/object_manager.h"

namespace {
std::list<SavedBark>& Saved() {
  static std::list<SavedBark> l;
  return l;
}
}  // namespace

void CObjectManager::SaveBarks(CObj* object) {
  if (!object || !object->IsDynamic()) return;
  uint32_t serial = static_cast<CDynamicObj*>(object)->serial;
  int guard = 0;
  for (CBarkGump* b = object->barks; b && guard < 1000; b = b->nextBark, ++guard) {
    if (!IsLiveObject(b)) break;
    SavedBark s;
    s.serial = serial;
    s.narrow = b->IsNarrow();
    if (s.narrow) {
      s.text = b->text;
    } else {
      s.wideText = b->wideText;
      s.language = b->language;
    }
    s.hue = b->hue;
    s.font = b->font;
    s.createdTime = b->createdTime;
    s.lifetime = b->lifetime;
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
    // The text was journalled when it was first shown.
    const bool wasSuspended = TextManager::IsSuspended();
    TextManager::SetSuspended(true);
    CBarkGump* before = object->barks;
    if (it->narrow)
      object->AddBark(it->text.c_str(), it->hue, it->font, nullptr, 0);
    else
      object->AddUnicodeBark(it->wideText.c_str(), it->hue, it->font, it->language.c_str(), nullptr);
    TextManager::SetSuspended(wasSuspended);
    // Back with the time it had left.
    if (object->barks && object->barks != before) {
      object->barks->createdTime = it->createdTime;
      object->barks->lifetime = it->lifetime;
    }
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
