#pragma once
// CBarkGump: a text shown over a world object. An object's barks form a chain, newest first,
// linked by the bark windows themselves (the object holds the newest). The bark windows of the
// game view place and draw themselves; this is the part the world objects rely on: the chain,
// stickiness and the texts kept when an object is deleted.
#include <cstdint>
#include <string>

#include "gump/gump.h"

class CObj;

class CBarkGump : public CGump {
 public:
  // An 8-bit bark over owner, linked at the head of its chain (and at the front of the gumps).
  CBarkGump(CObj* owner, const char* text, int hue, int font, int value1, int value2);
  // A 16-bit bark with its language code.
  CBarkGump(CObj* owner, const char16_t* text, int hue, int font, const char* language);
  ~CBarkGump() override;

  int IsBarkGump() const override { return 1; }
  bool IsSticky() const { return sticky; }
  bool IsNarrow() const { return narrow; }

  CObj* owner = nullptr;
  CBarkGump* nextBark = nullptr;  // older
  CBarkGump* prevBark = nullptr;  // newer
  bool sticky = false;
  bool narrow = true;
  std::string text;
  std::u16string wideText;
  std::string language;
  int16_t hue = 0;
  int16_t font = 0;
  int32_t value1 = 0;
  int32_t value2 = 0;

 private:
  void LinkToOwner(CObj* o);
};

// Set while saved barks are shown again over a returning object.
bool& RestoringBarks();
// The speaker name the next bark is journalled with.
std::string& PendingBarkName();
