#pragma once
// CItemPropGump: the item-property popup, a two-line tooltip over an object (its name, then a
// bracketed list of properties, all localized message numbers). It lives like a bark: it stands
// over its object (or, for an item in a window, at that window's last press point), goes to the
// journal once, and expires after its lifetime or when the next popup for the object arrives.
#include <cstdint>
#include <string>
#include <vector>

#include "windows/bark_gump.h"

class CItemPropGump : public CBarkGump {
 public:
  static constexpr std::size_t kMaxLines = 10;
  static constexpr int kHue = 1153;

  struct Line {
    uint32_t number = 0;
    uint16_t value = 0xFFFF;  // 0xFFFF: none
  };

  // Use MakeItemPropGump: a popup whose item lies in a container without an open window is never
  // made.
  CItemPropGump(uint32_t titleNumber, CGump* holder, CObj* object);
  ~CItemPropGump() override;

  // Lines beyond ten are dropped.
  void AddLine(uint32_t number, uint16_t value);
  void SetArguments(const char* text, std::size_t length);
  void ClearPropertyList() { propertyList = 0; }
  // Measures, journals, draws and places the popup.
  void BuildFrame();
  // The body line as built (tests read it).
  std::u16string BodyText() const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleRButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void Update() override;
  int IsItemPropGump() const override { return 1; }
  int IsDisposable() const override { return 1; }
  // Placed in screen coordinates over its object or its holder window's press point (its owning
  // window, which closes it when it closes).
  int IsGameViewRelative() const override { return 0; }
  void FollowOwner() override;

  int32_t timed = 1;
  int32_t propertyList = 1;
  int32_t argumentsSet = 0;
  std::vector<Line> lines;
  std::string arguments;
  int32_t frameIndex = -1;
  uint32_t titleNumber = 0;

 private:
  // Where the popup hangs (its bottom centre), in screen coordinates.
  void Anchor(int32_t& x, int32_t& y) const;
};

// The window that holds an item: the paperdoll of its wearer or the container window of its
// container; null for an item in the world or an item whose holder has no window open.
CGump* FindHolderGump(CObj* item);
// A new popup for the object, or null when the object lies in a container or on a mobile whose
// window is not open. An older popup of the object closes first.
CItemPropGump* MakeItemPropGump(uint32_t titleNumber, CObj* object);
