#include "windows/bark_gump.h"

#include "core/memory_manager.h"
#include "world/obj.h"

std::string& PendingBarkName() {
  static std::string name;
  return name;
}

bool& RestoringBarks() {
  static bool b = false;
  return b;
}

CBarkGump::CBarkGump(CObj* o, const char* t, int h, int f, int v1, int v2)
    : text(t ? t : ""), hue(static_cast<int16_t>(h)), font(static_cast<int16_t>(f)), value1(v1), value2(v2) {
  debugName = "bark gump";
  narrow = true;
  LinkToOwner(o);
}

CBarkGump::CBarkGump(CObj* o, const char16_t* t, int h, int f, const char* lang)
    : wideText(t ? t : u""), language(lang ? lang : ""), hue(static_cast<int16_t>(h)), font(static_cast<int16_t>(f)) {
  debugName = "unicode bark gump";
  narrow = false;
  LinkToOwner(o);
}

void CBarkGump::LinkToOwner(CObj* o) {
  owner = o;
  object = o;
  AddGump(nullptr);
  if (!o) return;
  nextBark = o->barks;
  if (nextBark) nextBark->prevBark = this;
  o->barks = this;
}

CBarkGump::~CBarkGump() {
  if (prevBark) prevBark->nextBark = nextBark;
  if (nextBark) nextBark->prevBark = prevBark;
  if (!prevBark && owner && PointerRegistry::Instance().Contains(owner) && owner->barks == this)
    owner->barks = nextBark;
  prevBark = nextBark = nullptr;
  owner = nullptr;
}
