#pragma once
// Barks: short-lived texts shown over a world object (speech, names, labels) or, without an owner,
// as system lines in the column at the bottom left of the game area. Every line a bark shows also
// goes to the journal. An object's barks form a chain, newest first (the object holds the newest);
// ownerless barks form the system-message column's chain. Barks stack over their owner (newest
// lowest), follow it when it or the view moves, draw half-blended while a newer bark covers them,
// expire after a time that grows with their line count, and can be clicked: a click on a bark over
// a mobile or a corpse acts on it as a click in the game view would.
//
// CBarkGump shows 8-bit text in a bitmap font; CUnicodeBarkGump 16-bit text in a Unicode font with
// a one-pixel outline. Barks are made only through the factories (and the entry operations of the
// world objects and the system messages that call them): a bark over an item inside a container
// without an open window is never made, though its line is journalled.
#include <cstdint>
#include <string>

#include "gump/click_machine.h"
#include "gump/gump.h"
#include "render/bark_outline.h"
#include "world/object_barks.h"

class CObj;


class CBarkGump : public CGump {
 public:
  static constexpr int kOwnedWrapWidth = 200;
  static constexpr int kSystemWrapWidth = 320;
  static constexpr int kSystemColumnGap = 45;
  static constexpr int kUnicodeSystemColumnGap = 48;
  static constexpr int kHoverHue = 53;
  // The longest text a bark keeps (and the longest journal text after its prefix).
  static constexpr std::size_t kTextLimit = 2048;

  // Journals the line (with the pending prefix) and makes the bark over owner (null: a system
  // line). Answers null when the owner is an item inside a container without an open window.
  static CBarkGump* Create(CObj* owner, const char* text, int hue, int font, CGump* owningWindow, int sticky);
  ~CBarkGump() override;

  void Draw(const ScreenRect& dirty) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseMoveAway() override;
  void HandleMouseTick() override;
  int IsBarkGump() const override { return 1; }
  int IsTransparent() const override { return 1; }
  int IsDisposable() const override { return 0; }
  int IsGameViewRelative() const override { return inContainer ? 0 : 1; }

  // Operations added by the barks.
  virtual void FollowOwner();
  // Draws the text again over the bitmap in another hue (the glyph pixels stay the same).
  virtual void RenderText(int drawHue);
  virtual int IsAsciiText() const { return 1; }

  bool IsSticky() const { return sticky != 0; }
  bool IsNarrow() const { return IsAsciiText() != 0; }
  bool Expired(uint32_t now) const { return now - createdTime > lifetime; }
  // The list the bark is linked in: its owner's chain, or the system-message column.
  CBarkGump*& ListHead();
  CBarkGump* Oldest();

  // Keeps the bark's stack inside its area, closing the oldest barks while it is too tall.
  static void ClampStack(CBarkGump* bark);

  uint32_t createdTime = 0;
  uint32_t lifetime = 0;
  int32_t anchorX = 0, anchorY = 0;
  int32_t freeX = 0, freeY = 0;
  int32_t sticky = 0;
  CBarkGump* nextBark = nullptr;  // older
  CBarkGump* prevBark = nullptr;  // newer
  CGump* owningWindow = nullptr;
  CObj* owner = nullptr;
  ClickMachine clicks;
  std::string text;
  std::u16string wideText;
  int16_t hue = 0;
  int16_t font = 0;
  char language[4] = {};
  bool inContainer = false;  // the owner is an item inside a container: placed over its window
  bool lookAnswer = false;

 protected:
  CBarkGump(CObj* owner, int hue, int font, CGump* owningWindow, int sticky, bool lookAnswer);
  // Measures the text for a wrap width: its width, height and line count.
  virtual void MeasureText(int wrapWidth, int32_t& w, int32_t& h, int32_t& lines);
  // The height of the text's first whole lines that fit in `room` pixels (one line at least).
  virtual int32_t FittingHeight(int32_t room);
  // The gap between the system-message column and the bottom of the game area.
  virtual int SystemColumnGap() const { return kSystemColumnGap; }
  // Links, measures, places, renders, stacks and times a new bark.
  void Place();
  // Every older bark of the chain moves up by a new bark's height, kept inside its area.
  void PushOlderBarksUp(int height);
  // The owner's marking point on the screen (game-view coordinates, or client coordinates for an
  // item inside a container), false when it has none.
  bool OwnerAnchor(int32_t& ax, int32_t& ay) const;

 private:
  void SingleClick();
  bool hoverHued_ = false;
};

class CUnicodeBarkGump : public CBarkGump {
 public:
  // As CBarkGump::Create for 16-bit text with its language code ("enu" for none); never sticky.
  static CUnicodeBarkGump* Create(CObj* owner, const char16_t* text, int hue, int font, const char* language,
                                  CGump* owningWindow);

  void RenderText(int drawHue) override;
  int IsAsciiText() const override { return 0; }

 protected:
  CUnicodeBarkGump(CObj* owner, int hue, int font, CGump* owningWindow, bool lookAnswer);
  void MeasureText(int wrapWidth, int32_t& w, int32_t& h, int32_t& lines) override;
  int32_t FittingHeight(int32_t room) override;
  int SystemColumnGap() const override { return kUnicodeSystemColumnGap; }
};

// The newest ownerless bark (the head of the system-message column), or null.
CBarkGump*& SystemMessageColumn();

// The bark's lifetime: BarkTimeModifier x 40 ms per line (one line without ScaleBarkTimes), at
// least one line, never past the largest unsigned value.
uint32_t BarkLifetime(int32_t lines);

// Whether a bark nearer the front overlaps this one.
bool IsCovered(const CBarkGump* bark);

// Every bark of the object's chain re-places itself and the newest clamps the stack.
void BarksFollow(CObj* object);
// The same for every stack, after the view moved.
void RepositionAllBarks();
// Closes every top-level bark whose lifetime has passed.
void ExpireBarks(uint32_t now);
// Closes every bark (item-property popups included) that names the window as its owning window:
// a closing paperdoll or container window takes its captions and popups with it.
void CloseBarksOwnedBy(const CGump* window);

// The answer of a translation request: the translated text as a new bark over the object of the
// serial (value), in hue 53 and the bark font, journalled with the speaker's name (prefix) when
// one came with it. Nothing when the object has gone meanwhile.
void RequestTranslatedBark(void* userData, int32_t value, const char16_t* prefix, const char16_t* text);

// The program's system-message sinks: an ownerless 8-bit or 16-bit bark.
void DeliverSystemBark(int hue, int font, const char* text);
void DeliverUnicodeSystemBark(int hue, int font, const char16_t* text, const char* language);
