/*
 * Asks the player for a line of text or a number and returns it to the server. The constructor
 * paints the caption and description into the bitmap, adds the field and buttons, and claims the
 * focus and the modal place. The buttons, HandleAccept and a permitted HandleCancel all meet in
 * Answer, which replies and deletes the dialog. A style other than 1 or 2 makes no field, and the
 * reply then carries empty text.
 */
#include "windows/string_query_gump.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/control_bitmap.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "net/window_packets.h"
#include "windows/item_actions.h"

namespace {

constexpr int kTextFont = 2, kFieldFont = 1, kTextHue = 902;

void OnQueryOk(CGump* owner) { static_cast<CStringQueryGump*>(owner)->Answer(true); }
void OnQueryCancel(CGump* owner) { static_cast<CStringQueryGump*>(owner)->Answer(false); }

// Takes a screen position and makes it relative to the dialog: 238 becomes 117, and the common row
// 292 becomes 190.
void AddButton(CGump* owner, int screenX, int up, int down, int hover, ButtonCallback callback) {
  auto* b = new CButtonGump(screenX - CStringQueryGump::kScreenX, 292 - CStringQueryGump::kScreenY, owner,
                            CButtonGump::kPush, 0, callback, up, down);
  b->hoverArt = hover;
  b->AddGump(owner);
}

}  // namespace

CStringQueryGump::CStringQueryGump(uint32_t serial, uint16_t id, const std::string& caption, uint8_t cancel,
                                   uint8_t fieldStyle, uint32_t maxLength, const std::string& description)
    : CGump(kScreenX, kScreenY, nullptr, nullptr, 1, 1, 1), querySerial(serial), queryId(id), style(fieldStyle),
      cancelFlag(cancel) {
  debugName = "Stringquery gump";
  const gumpsvc::ArtSize size = gumpsvc::GumpArtSize(kArt);
  width = stride = std::max<int32_t>(size.w, 1);
  height = std::max<int32_t>(size.h, 1);
  FrameBitmap* b = SetFrameBitmap(0, width, height);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  gumpsvc::Get().drawGump(SpanCopyTransparent, kArt, all, 0, 0, t);
  gumpsvc::Get().drawStringWrap(60, 50, kTextFont, kTextHue, caption.c_str(), width - 120, t, all);
  // One line whose baseline row is 125, just above the field.
  gumpsvc::Get().drawString(60, 125, kTextFont, kTextHue, description.c_str(), t, all);

  if (style == 1 || style == 2) {
    // A text field takes at most what it holds; for a number field the maximum is the largest value.
    const int maximum = static_cast<int>(std::min<uint32_t>(maxLength, style == 2 ? INT32_MAX : kMaxLength));
    field = new CInputControlGump(60, 130, this, 1141, 0, style == 2 ? 1 : 0, maximum, kFieldFont, kTextHue, true,
                                  false, 0);
    field->hoverArt = 1142;
    field->activeArt = 1143;
    field->active = 1;
    field->leftMargin = 12;
    field->topMargin = 5;
    field->AddGump(this);
    CGumpManager::SetFocus(field);
    field->Redraw();
  }
  // Only the lowest bit counts. Without it OK stands alone at 282, about midway between the pair's
  // positions.
  if (cancelFlag & 1) {
    AddButton(this, 238, 1147, 1148, 1149, &OnQueryOk);
    AddButton(this, 325, 1144, 1145, 1146, &OnQueryCancel);
  } else {
    AddButton(this, 282, 1147, 1148, 1149, &OnQueryOk);
  }
  CGumpManager::Modal() = this;
}

CStringQueryGump::~CStringQueryGump() {
  if (CGumpManager::Modal() == this) CGumpManager::Modal() = nullptr;
}

void CStringQueryGump::Draw(const ScreenRect& dirty) { DrawClippedToSelf(this, dirty); }

// A right click only releases the mouse and leaves the dialog open, so the server still gets its
// reply through Answer.
void CStringQueryGump::HandleRButtonUp(int, int) { MouseManager::SetCapture(nullptr); }

void CStringQueryGump::HandleCancel() {
  if (cancelFlag & 1) Answer(false);
}

// The field's content is sent on a cancel too; the accepted flag tells the two apart.
void CStringQueryGump::Answer(bool accepted) {
  if (GameConnectionExists()) {
    std::string text;
    if (field && style == 2) {
      // Sixteen bytes hold the longest 32-bit value, -2147483648, with its terminator.
      char number[16];
      std::snprintf(number, sizeof number, "%d", field->editor.number);
      text = number;
    } else if (field) {
      text = field->Text();
    }
    PacketBuffer p;
    BuildStringQueryReply(p, querySerial, queryId, accepted, text.c_str());
    SendWindowPacket(p);
  }
  delete this;
}
