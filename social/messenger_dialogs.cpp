/*
 * Builds three small dialogs on one pattern: the constructor adds the text and standard buttons,
 * raises the minimum size to fit them, then Place links and lays out the box. A press of button 3
 * reports the code to the owner, whose answer decides whether the dialog closes. Button 4, where
 * present, closes without a report. The dialogs delete themselves, so no member may be touched
 * afterwards.
 */
#include "social/messenger_dialogs.h"

#include <algorithm>

#include "core/view_state.h"
#include "gump/html_box.h"
#include "gump/html_document.h"
#include "social/window_openers.h"

namespace {

constexpr int32_t kBodyColour = 0x7FFF;

// Links a dialog into its owner (or at the top level) and lays it out.
void Place(HTMLGump* box, HTMLGump* owner) {
  box->AddGump(owner);
  box->Relayout(box->width, box->height);
}

}  // namespace

void CentreIn(CGump* box, int left, int top, int width, int height) {
  if (!box) return;
  // A 150 wide box in a 640 wide area gets an offset of 245. A box larger than the area gets a
  // negative offset and sticks out on both sides.
  box->x = left + (width - box->width) / 2;
  box->y = top + (height - box->height) / 2;
}

void CentreOn(const CGump* window, CGump* box) {
  if (window)
    CentreIn(box, 0, 0, window->width, window->height);
  else
    CentreIn(box, 0, 0, GetScreenWidth(), GetScreenHeight());
}

MessengerQueryBox::MessengerQueryBox(HTMLGump* owner, int x, int y, int w, int h, int code_, std::u16string_view text)
    : HTMLGump(x, y, w, h), code(code_), owner_(owner) {
  debugName = "MessengerQueryBox";
  messageText = std::u16string(text);
  minWidth = 150;
  minHeight = 100;
  AddStandardButton(3, 1);
  AddStandardButton(4, 5);
  RaiseMinimumToFitContents();
  Place(this, owner);
}

void MessengerQueryBox::HandleButtonPress(int id) {
  if (id == 4) {
    delete this;
    return;
  }
  if (id != 3) return;
  if (owner_) {
    // A false result keeps the question open, so the owner can refuse the answer.
    if (owner_->OnDialogResult(code, 0, u"")) delete this;
    return;
  }
  // The code is read before the delete because the member is gone afterwards. The question closes
  // first and the chat opens second.
  const bool gmChat = code == kGMChatRequestCode;
  delete this;
  if (gmChat) OpenGMChat();
}

MessengerNoticeBox::MessengerNoticeBox(HTMLGump* owner, int x, int y, int w, int h, int code_, std::u16string_view text)
    : HTMLGump(x, y, w, h), code(code_), owner_(owner) {
  debugName = "MessengerNoticeBox";
  messageText = std::u16string(text);
  minWidth = 150;
  minHeight = 100;
  AddStandardButton(3, 2);
  RaiseMinimumToFitContents();
  Place(this, owner);
}

void MessengerNoticeBox::HandleButtonPress(int id) {
  if (id != 3) return;
  // Without an owner there is nobody to refuse, so the notice simply closes.
  if (owner_ && !owner_->OnDialogResult(code, 0, u"")) return;
  delete this;
}

EditDescriptionGump::EditDescriptionGump(HTMLGump* owner, int x, int y, int w, int h, int code_, std::u16string_view name,
                                         std::u16string_view description)
    : HTMLGump(x, y, w, h), code(code_), owner_(owner) {
  debugName = "EditDescriptionGump";
  title = u"Edit Description";
  centreTitle = true;
  messageText = std::u16string(name);
  editableMessage = true;
  minWidth = 150;
  minHeight = 75;
  bodyBox = new HTMLBox(this, 0, kHtmlSingleLine, false, true);
  bodyBox->SetText(description, kBodyColour);
  bodyBox->placeholderShown = 0;
  AddStandardButton(3, 1);
  AddStandardButton(4, 5);
  RaiseMinimumToFitContents();
  Place(this, owner);
}

void EditDescriptionGump::HandleButtonPress(int id) {
  if (id == 4) {
    delete this;
    return;
  }
  if (id != 3) return;
  // Only the description in the body box is handed to the owner, as a copy that does not depend on
  // the box staying alive.
  const std::u16string text = bodyBox ? bodyBox->Text() : u"";
  if (owner_ && !owner_->OnDialogResult(code, 0, text)) return;
  delete this;
}
