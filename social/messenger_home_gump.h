#pragma once
// MessengerHomeGump: a small browser of the messenger's page server, one at a time. It opens on the
// home page, shows each page the link brings ("/h", or "Cannot load the requested page." for "/f")
// with the page's title as its own, and its back button walks the ring of followed addresses: each
// press asks for the entry at the ring's position, so pressing it again and again alternates
// between the two latest pages. Closed while in the world, it tells the link ("leaving").
#include <string>

#include "social/html_gump.h"

class MessengerHomeGump : public HTMLGump {
 public:
  enum : int { kBack = 5 };

  MessengerHomeGump(int x, int y, int width, int height);
  ~MessengerHomeGump() override;

  void SetPage(std::u16string_view html);
  void UpdateButtons() override;
  void HandleButtonPress(int buttonId) override;
};

MessengerHomeGump*& TheMessengerHome();
