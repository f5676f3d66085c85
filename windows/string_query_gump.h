#pragma once
// CStringQueryGump: the server's modal text entry request: a caption, a description, a text field
// (of at most the server's length, and at most 183 characters) or a number field (up to the server's
// maximum value) and OK (and Cancel when the server allows it). Either answers the server (0xAC)
// with the field's text (a number written in decimal) and closes the dialog.
#include <cstdint>
#include <string>

#include "gump/gump.h"

class CInputControlGump;

class CStringQueryGump : public CGump {
 public:
  static constexpr int kArt = 1140;
  static constexpr int kScreenX = 121, kScreenY = 102;
  static constexpr int kMaxLength = 183;

  // At (121, 102); it takes the focus into its field and makes itself the modal gump; the caller
  // links it.
  CStringQueryGump(uint32_t serial, uint16_t queryId, const std::string& caption, uint8_t cancelFlag, uint8_t style,
                   uint32_t maxLength, const std::string& description);
  ~CStringQueryGump() override;

  void Answer(bool accepted);

  void Draw(const ScreenRect& dirty) override;
  int HitTest(int x, int y) override { return x >= 0 && y >= 0 && x < width && y < height; }
  void HandleRButtonUp(int x, int y) override;
  void HandleAccept() override { Answer(true); }
  void HandleCancel() override;

  uint32_t querySerial = 0;
  uint16_t queryId = 0;
  uint8_t style = 0;
  uint8_t cancelFlag = 0;
  CInputControlGump* field = nullptr;
};
