/*
 * Manages the chain of speech windows that hangs off a world object. The head is owner->barks,
 * nextBark leads toward older barks and prevBark back toward newer ones. Creation is left to the
 * window classes, while trimming, clearing and full deletion all go through DeleteBark, which
 * keeps a shared teardown flag set around each delete. Saving copies the chain into plain records;
 * restoring passes a record back through the object's own add calls and then puts the old times on
 * the new bark.
 */
#include "windows/object_barks.h"

#include "windows/bark_gump.h"
#include "windows/text_manager.h"
#include "world/obj.h"
#include "world/object_manager.h"

namespace {

// The cap of 1000 ends the walk even if the links ever form a loop.
int CountBarks(const CObj* o) {
  int n = 0;
  for (CBarkGump* b = o->barks; b && n < 1000; b = b->nextBark) ++n;
  return n;
}

void DeleteBark(CObj* owner, CBarkGump* b) {
  // Read before the delete, since b's links cannot be read afterwards.
  CBarkGump* next = b->nextBark;
  // The earlier value is put back instead of false, so a delete nested in a larger teardown leaves
  // the outer flag set.
  bool wasDeleting = TeardownFlags().deletingBarks;
  TeardownFlags().deletingBarks = true;
  delete b;
  TeardownFlags().deletingBarks = wasDeleting;
  if (owner->barks == b) owner->barks = next;  // the window always unlinks itself; be sure
}

}  // namespace

// Deletes from the old end, passing over sticky barks, until two are left. With four ordinary
// barks n goes 4, 3, 2 and two windows close. When only sticky barks remain it gives up, so a
// chain can stay longer than two.
void TrimObjectBarks(CObj* owner) {
  int n = CountBarks(owner);
  while (n >= 3) {
    CBarkGump* oldest = owner->barks;
    while (oldest && oldest->nextBark) oldest = oldest->nextBark;
    CBarkGump* victim = nullptr;
    for (CBarkGump* b = oldest; b; b = b->prevBark)
      if (!b->IsSticky()) {
        victim = b;
        break;
      }
    if (!victim) return;
    DeleteBark(owner, victim);
    --n;
  }
}

void AddObjectBark(CObj* owner, const char* text, int hue, int font, CGump* owningWindow, int sticky) {
  CBarkGump::Create(owner, text, hue, font, owningWindow, sticky);
}

void AddObjectUnicodeBark(CObj* owner, const char16_t* text, int hue, int font, const char* language,
                          CGump* owningWindow) {
  CUnicodeBarkGump::Create(owner, text, hue, font, language, owningWindow);
}

void ClearObjectBarks(CObj* owner) {
  for (CBarkGump* b = owner->barks; b;) {
    CBarkGump* next = b->nextBark;
    if (!b->IsSticky()) DeleteBark(owner, b);
    b = next;
  }
}

void DeleteAllObjectBarks(CObj* owner) {
  for (int guard = 0; owner->barks && guard < 10000; ++guard) {
    // A dead head can be neither followed nor deleted, so the chain is dropped by clearing the
    // pointer.
    if (!IsLiveObject(owner->barks)) {
      owner->barks = nullptr;
      break;
    }
    DeleteBark(owner, owner->barks);
  }
}

std::vector<SavedBark> SaveObjectBarks(const CObj* owner) {
  std::vector<SavedBark> out;
  int guard = 0;
  for (CBarkGump* b = owner->barks; b && guard < 1000; b = b->nextBark, ++guard) {
    // A dead link ends the copy; the records gathered up to there are still returned, head of the
    // chain first.
    if (!IsLiveObject(b)) break;
    SavedBark s;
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
    out.push_back(std::move(s));
  }
  return out;
}

void RestoreObjectBark(CObj* object, const SavedBark& saved) {
  // The text was journalled when it was first shown.
  const bool wasSuspended = TextManager::IsSuspended();
  TextManager::SetSuspended(true);
  // Comparing heads shows whether the add made a bark. Without it, an add that made none would
  // overwrite the times of an older bark.
  CBarkGump* before = object->barks;
  if (saved.narrow)
    object->AddBark(saved.text.c_str(), saved.hue, saved.font, nullptr, 0);
  else
    object->AddUnicodeBark(saved.wideText.c_str(), saved.hue, saved.font, saved.language.c_str(), nullptr);
  TextManager::SetSuspended(wasSuspended);
  // Back with the time it had left.
  if (object->barks && object->barks != before) {
    object->barks->createdTime = saved.createdTime;
    object->barks->lifetime = saved.lifetime;
  }
}

void InstallObjectBarks(ObjectBarkHooks& hooks) {
  hooks.add = &AddObjectBark;
  hooks.addUnicode = &AddObjectUnicodeBark;
  hooks.trim = &TrimObjectBarks;
  hooks.clear = &ClearObjectBarks;
  hooks.deleteAll = &DeleteAllObjectBarks;
  hooks.save = &SaveObjectBarks;
  hooks.restore = &RestoreObjectBark;
}
