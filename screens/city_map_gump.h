#pragma once
// The last step of character creation: CEldmereMapGump shows the nine starting cities on a map (a
// click selects, a double click or OK confirms) with the chosen city's description beside it.
// Confirming gathers every creation choice into LoginInfo and sends the creation request.
#include <cstdint>
#include <functional>
#include <string>

#include "gump/gump.h"

class CButtonGump;
class HTMLBox;
class CCharCreationGump;

constexpr int kCityCount = 9;

struct CityPlace {
  const char* name;
  int x, y;        // where the name is drawn
  int dotX, dotY;  // where the city's dot is drawn
};
extern const CityPlace kCityTable[kCityCount];

// The description of city c from the "citytext" entries (0, 1, ... until a missing one): the
// entries after the (c + 1)-th ".END" marker (any case) up to the next marker, joined with "\n\n";
// empty when there are not enough markers.
std::u16string GetCityText(int city, const std::function<const char16_t*(int32_t)>& entry);

class CEldmereMapGump : public CGump {
 public:
  static constexpr int kFirstCity = 2;

  CEldmereMapGump(CCharCreationGump* page, int art);
  ~CEldmereMapGump() override;

  void Redraw();
  void UpdateDescription();
  // Makes a city the selected one (its name kept), rebuilding the description.
  void SelectCity(int city);
  // The city whose name box holds a point, or -1.
  int CityAt(int x, int y) const;

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override;
  void HandleLButtonDown(int x, int y) override;
  void HandleLButtonUp(int x, int y) override;
  void HandleMouseMove(int x, int y) override;
  void HandleMouseTick() override;

  CCharCreationGump* page;
  uint8_t timedOut = 0;
  uint32_t firstClickTick = 0;
  int32_t clickCount = 0;
  uint8_t repeat = 0;
  uint8_t pressed = 0;
  int32_t selected = kFirstCity;
  int32_t underMouse = kFirstCity;
  HTMLBox* descriptionBox = nullptr;
  int32_t pressX = 0, pressY = 0;
  std::string cityName;
  CButtonGump* backButton = nullptr;
  CButtonGump* okButton = nullptr;
  int32_t tickCounter = 0;
};

void OnCityChoiceDone(CGump* map);
void OnCityChoiceBack(CGump* map);

// The lowest character slot from 0 to 4 that holds none of the listed keys, or -1 when all five
// are taken.
int FreeCharacterSlot(const int32_t* keys, int count);
// The city number the creation request carries for a selected position in the server's list of
// starting cities (255 when the list has no such entry).
uint8_t StartingCityNumber(int selected);
