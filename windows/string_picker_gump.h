#pragma once
// CStringPickerGump: the server's item menu without pictures, a modal list of answers with tick
// boxes; exactly one answer is ticked at a time and none can be unticked. OK answers the server
// (0x7D) with the ticked answer (or asks for one), Cancel and a right click with none.
#include <cstdint>
#include <string>
#include <vector>

#include "gump/gump.h"

class CToggleControlGump;

class CStringPickerGump : public CGump {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kFrameArt = 5100;
  static constexpr int kTickOff = 5002, kTickOn = 5003;

  struct Answer {
    uint16_t graphic = 0;
    std::string text;
  };

  // Centred on the screen; the caller makes it the modal gump and links it.
  CStringPickerGump(const std::string& question, uint32_t serial, uint16_t menuId, std::vector<Answer> answers);
  ~CStringPickerGump() override;

  void Ok();
  void Cancel();

  void HandleChildNotify(CGump* child) override;
  int HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < width && y < height; }
  void HandleRButtonUp(int x, int y) override { Cancel(); }

  uint32_t menuSerial = 0;
  uint16_t menuId = 0;
  std::vector<Answer> answers;
  std::vector<CToggleControlGump*> ticks;

 private:
  void SendChoice(int index);
};
