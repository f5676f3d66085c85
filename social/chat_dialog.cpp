/*
 * Builds a small framed prompt out of text boxes, border strips and buttons, stacked from the
 * measured title height and the art sizes, and delivers its answer from the destructor. Accept
 * clears the cancelled flag before deleting the dialog; a deletion elsewhere leaves the flag set
 * and so counts as a cancel. Keys go to the field that holds the caret, which caretField_ records
 * and CaretTo and ForwardSlot102 change.
 */
#include "social/chat_dialog.h"

#include <algorithm>

#include "core/config.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/chat_border.h"
#include "gump/chat_text_box.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/chat_packets.h"
#include "social/chat_gump.h"
#include "windows/item_actions.h"

namespace {

constexpr int kAcrossArt = 2700, kDownArt = 2701;
constexpr int kCancelArt = 2708, kCancelDownArt = 2709, kOkArt = 2714, kOkDownArt = 2715;
constexpr int32_t kTitleColour = 0x7C1F, kLabelColour = 0x7FE0, kTypedColour = 0x7FFF;
constexpr int kRow = 18;

int ArtWidth(int art) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  return w;
}
int ArtHeight(int art) {
  int32_t w = 0, h = 0;
  gumpsvc::Get().gumpSize(art, w, h);
  return h;
}

ChatTextBox* Box(CGump* parent, std::u16string_view text, int32_t colour) {
  auto* b = new ChatTextBox(parent, true, false, 1, 0, Config().chatColorDialogBackground);
  // Copied because AddLine takes a pointer to terminated text, which a view does not promise.
  const std::u16string t(text);
  b->AddLine(t.c_str(), colour, colour, -1, -1, nullptr);
  return b;
}

}  // namespace

ChatDialog::ChatDialog(ChatGump* owner, int value_, std::u16string_view title, std::u16string_view firstLabel,
                       std::u16string_view secondLabel, bool twoFields)
    : ChatFamilyGump(0, 0, nullptr, nullptr, 1, kWidth, 1), value(value_), owner_(owner) {
  debugName = "ChatDialog";
  const int bw = ArtWidth(kDownArt), bh = ArtHeight(kAcrossArt);
  const int inner = kWidth - 2 * bw;
  const int okHeight = ArtHeight(kOkArt);

  ChatTextBox* titleBox = Box(this, title, kTitleColour);
  // The title is measured at its final width and then given its real height; one row, 18 pixels,
  // is the least.
  titleBox->SetRect(bw, bh, inner, kRow);
  const int h0 = std::max(titleBox->GetTextHeight(), kRow);
  titleBox->SetRect(bw, bh, inner, h0);
  // Four border strips, the title, one row and the buttons. With strips of 4, a title of 18 and
  // buttons of 20 pixels this is 18 + 20 + 16 + 18 = 72; the second field adds 4 + 18 and makes it
  // 94.
  height = h0 + okHeight + 4 * bh + kRow + (twoFields ? bh + kRow : 0);
  stride = width;
  SetFrameBitmap(0, width, height);

  auto row = [&](int y, std::u16string_view label) {
    ChatTextBox* l = Box(this, label, kLabelColour);
    l->SetRect(bw, y, inner, kRow);
    // The label box shrinks to its text and the field takes the rest of the line; the cap at inner
    // - 1 leaves the field at least one pixel.
    const int labelWidth = std::min(l->MeasureText(), inner - 1);
    l->SetRect(bw, y, std::max(labelWidth, 1), kRow);
    ChatTextBox* field = Box(this, u"", kTypedColour);
    field->SetRect(bw + labelWidth, y, inner - labelWidth, kRow);
    return field;
  };
  const int firstY = 2 * bh + h0;
  firstField = row(firstY, firstLabel);
  const int secondY = firstY + kRow + bh;
  if (twoFields) secondField = row(secondY, secondLabel);
  const int buttonsTop = height - bh - okHeight;

  auto border = [this](bool vertical, int art, int x, int y, int length) {
    (new ChatBorder(this))->Build(vertical, art, x, y, length);
  };
  border(false, kAcrossArt, 0, 0, width);
  border(false, kAcrossArt, 0, height - bh, width);
  border(true, kDownArt, 0, bh, height - 2 * bh);
  border(true, kDownArt, width - bw, bh, height - 2 * bh);
  border(false, kAcrossArt, bw, bh + h0, inner);
  border(false, kAcrossArt, bw, buttonsTop - bh, inner);
  if (twoFields) border(false, kAcrossArt, bw, firstY + kRow, inner);

  auto button = [this](int x, int y, int up, int down, int id) {
    auto* b = new CButtonGump(x, y, this, CButtonGump::kPush, 0, &CallHandleButtonPress, up, down);
    b->buttonId = id;
    b->reportFlag = 1;
    b->AddGump(this);
    return b;
  };
  const int cancelX = width - bw - ArtWidth(kCancelArt);
  button(cancelX, buttonsTop, kCancelArt, kCancelDownArt, kCancel);
  button(cancelX - ArtWidth(kOkArt), buttonsTop, kOkArt, kOkDownArt, kOk);

  if (owner) {
    x = (owner->width - width) / 2;
    y = (owner->height - height) / 2;
  } else {
    x = (640 - width) / 2;
    y = (480 - height) / 2;
  }
  AddGump(owner);
  CGumpManager::ReleaseFocus();
  CGumpManager::SetFocus(this);
  CaretTo(firstField);
}

ChatDialog::~ChatDialog() {
  // The texts are read while the dialog is still whole: this body runs before the base class is
  // torn down, so the owner can also still read value.
  const std::u16string first = FirstText(), second = SecondText();
  if (owner_) {
    if (cancelled)
      owner_->DialogCancelled(this);
    else
      owner_->DialogAccepted(this, first, second);
  } else if (!cancelled && !CGumpManager::DeletingChildren() && GameConnectionExists()) {
    // Reached only by OK on a dialog without an owner, and not while children are being deleted or
    // once the game connection is gone.
    PacketBuffer p;
    BuildOpenChat(p, first);
    SendWindowPacket(p);
  }
}

std::u16string ChatDialog::FirstText() const {
  const char16_t* t = firstField ? firstField->GetEditText() : nullptr;
  return t ? t : u"";
}

std::u16string ChatDialog::SecondText() const {
  const char16_t* t = secondField ? secondField->GetEditText() : nullptr;
  return t ? t : u"";
}

void ChatDialog::CaretTo(ChatTextBox* field) {
  if (!field) return;
  // Keeps the caret from staying lit in the field being left.
  if (caretField_ && caretField_ != field) caretField_->CaretOff();
  caretField_ = field;
  field->CaretToEnd();
}

void ChatDialog::Accept() {
  // Must come before the deletion, since the destructor decides by this flag.
  cancelled = false;
  delete this;
}

void ChatDialog::OnInputSubmit(const char16_t* text, CGump*) {
  if (owner_) owner_->OnInputSubmit(text, this);
}

// Enter in a field is OK. The dialog is gone when this answers, so the field is told (0) to leave
// its line alone.
int ChatDialog::SendText(const char16_t*, CGump*) {
  Accept();
  return 0;
}

void ChatDialog::ForwardSlot102() {
  if (caretField_) caretField_->CaretOff();
  // Without a caret field HandleKey drops keys until CaretTo picks one again.
  caretField_ = nullptr;
}

void ChatDialog::HandleLButtonDown(int px, int py) { StartDragMove(this, dragging_, px, py); }
void ChatDialog::HandleMouseDrag(int px, int py) { DragMove(this, dragging_, px, py); }

void ChatDialog::HandleLButtonUp(int, int py) {
  dragging_ = 0;
  if (CGumpManager::Focus() != this) {
    CGumpManager::ReleaseFocus();
    CGumpManager::SetFocus(this);
  }
  // A release above the lower edge of the first field, title and frame included, picks the first
  // field; from there down it picks the second, if there is one.
  const bool second = secondField && firstField && py >= firstField->y + firstField->height;
  CaretTo(second ? secondField : firstField);
  MouseManager::SetCapture(nullptr);
}

void ChatDialog::HandleRButtonUp(int, int) { DeleteOnRButtonUp(this); }

void ChatDialog::HandleMouseTick() {
  if (owner_) owner_->HandleMouseTick();
}

void ChatDialog::HandleKey(int key) {
  if (caretField_) caretField_->HandleKey(key);
}

void ChatDialog::HandleButtonPress(int id) {
  if (id == kOk)
    Accept();
  else if (id == kCancel)
    delete this;
}
