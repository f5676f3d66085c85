/*
 * Runs a chat window from three text boxes, a scroll bar, border strips and buttons, all made in
 * the constructor and placed by Layout, which runs again on each Resize. Keys reach the input box
 * through HandleKey, SendText passes a line to the messenger link, and AddLine puts a line into
 * the text area. The window registers itself in a global pointer and announces itself once it is
 * built; the destructor undoes both. Layout uses the child pointers unchecked, so the children
 * have to exist before it runs.
 */
#include "social/gm_chat_gump.h"

#include <algorithm>
#include <string>

#include "core/config.h"
#include "core/translation_server.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/mouse_manager.h"
#include "net/gms_socket.h"
#include "social/chat_grips.h"
#include "social/chat_text.h"
#include "social/chat_translation.h"

namespace {

GMChatGump* g_gmChat = nullptr;

constexpr int kRequestOpen = 10, kRequestClosed = 11, kRequestLine = 12;
constexpr int kAcrossArt = 2700, kDownArt = 2701, kHeaderArt = 252, kStripArt = 256, kGripArt = 2703;
constexpr int kPictureArt = 2642;
constexpr int kInputHeight = 120;

// Always fills both sizes, so callers that need one pass a throwaway for the other.
void Size(int art, int32_t& w, int32_t& h) { gumpsvc::Get().gumpSize(art, w, h); }

// Digits are ASCII, so widening them char by char gives valid UTF-16.
std::u16string Decimal(uint32_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

GMChatGump*& TheGMChatGump() { return g_gmChat; }

// The GM name is cut to 256 units. The open request goes last, when the window can already take
// lines.
GMChatGump::GMChatGump(int x, int y, int w, int h, uint32_t sessionId, std::u16string_view gmName)
    : ChatWindowBase(x, y, w, h, kPictureArt), session_(sessionId), gmName_(gmName.substr(0, 256)) {
  debugName = "GMChatGump";
  g_gmChat = this;
  for (ChatBorder*& b : borders_) b = new GMChatBorder(this);
  minimiseButton_ = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &MinimizeOwnerCallback, 2710, 2711);
  minimiseButton_->AddGump(this);
  closeButton_ = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &CloseOwnerCallback, 2708, 2709);
  closeButton_->AddGump(this);
  bar_ = new GMChatScrollBar(this);
  const ConfigSettings& c = Config();
  boxes_[kBanner] = new GMChatTextBox(this, false, false, 1, kBanner, c.chatColorConferenceMenuBackground);
  boxes_[kTextArea] = new GMChatTextBox(this, true, false, 256, kTextArea, c.chatColorTextBackground);
  boxes_[kInputArea] = new GMChatTextBox(this, true, false, 12, kInputArea, c.chatColorInputBackground);
  grip_ = new CButtonGump(0, 0, this, CButtonGump::kPush, 0, &OnGMChatGrip, kGripArt, kGripArt);
  grip_->AddGump(this);
  const int32_t system = c.chatColorSystemMessage;
  boxes_[kBanner]->AddLine(u"KESTRA ONLINE GM CHAT", system, system, -1, -1, nullptr);
  boxes_[kTextArea]->AddLine(u"Welcome to Kestra Online GM chat!", system, system, -1, -1, nullptr);
  boxes_[kInputArea]->AddLine(u"", c.chatColorInput, c.chatColorInput, -1, -1, nullptr);
  Layout();
  AddGump(nullptr);
  GMMessengerSendText(kRequestOpen, Prefix());
}

// The pointer is cleared only if it still names this window, so one made later stays registered.
// Translations asked for on behalf of the text area are cancelled while its pointer is still at
// hand.
GMChatGump::~GMChatGump() {
  if (g_gmChat == this) g_gmChat = nullptr;
  LanguageTranslationServer::cancelRequests(boxes_[kTextArea]);
  GMMessengerSendText(kRequestClosed, Prefix());
}

std::u16string GMChatGump::Prefix() const { return Decimal(session_) + u" " + gmName_; }

// T is the y of the border between the lines and the input. At height 400 it is 280; at height 200
// it would be 80 and is held at 90, so below 210 the input area gives up the room instead of the
// lines.
void GMChatGump::Layout() {
  int32_t bw = 0, bh = 0, hw = 0, hh = 0, unused = 0, cw = 0, mw = 0, gw = 0, gh = 0;
  Size(kDownArt, bw, unused);
  Size(kAcrossArt, unused, bh);
  Size(kHeaderArt, hw, hh);
  Size(2708, cw, unused);
  Size(2710, mw, unused);
  Size(kGripArt, gw, gh);
  const int T = std::max(height - kInputHeight, 90);
  borders_[0]->Build(false, kAcrossArt, 0, 0, width);
  borders_[1]->Build(false, kAcrossArt, 0, height - bh, width);
  borders_[2]->Build(false, kAcrossArt, bw, bh + hh, width - 2 * bw);
  borders_[3]->Build(false, kAcrossArt, bw, T, width - 2 * bw);
  borders_[4]->Build(true, kDownArt, 0, bh, height - 2 * bh);
  borders_[5]->Build(true, kDownArt, width - bw, bh, height - 2 * bh);
  borders_[6]->Build(true, kStripArt, bw, bh, hh);
  // Placed from the right edge inwards: close, minimise against it, then the banner takes what is
  // left, at least 1 pixel wide.
  closeButton_->x = width - bw - cw;
  closeButton_->y = bh;
  minimiseButton_->x = closeButton_->x - mw;
  minimiseButton_->y = bh;
  boxes_[kBanner]->SetRect(bw, bh, std::max(minimiseButton_->x - bw, 1), hh);
  // The lines start below the top border, the header row and the second border, hence two border
  // heights. The bar has the same top and height as the text area, which starts 2 pixels past a
  // column as wide as the header art.
  const int top = 2 * bh + hh;
  bar_->SetRect(bw, top, T - top);
  boxes_[kTextArea]->SetRect(bw + hw + 2, top, width - 2 * bw - hw - 2, T - top);
  boxes_[kInputArea]->SetRect(bw, T + bh, width - 2 * bw, height - 2 * bh - T);
  grip_->x = width - bw - gw;
  grip_->y = height - bh - gh;
}

void GMChatGump::Resize(int w, int h, int) {
  width = w;
  height = h;
  Layout();
}

// The view need not end in a NUL, so it is copied to a string before c_str() is taken.
void GMChatGump::AddLine(std::u16string_view text, int colourClass, int32_t start, int32_t end, const char* tag) {
  const ChatColours colours = ChatClassColours(colourClass);
  const std::u16string line(text);
  boxes_[kTextArea]->AddLine(line.c_str(), colours.text, colours.name, start, end, tag);
}

// A null text is sent as an empty one: the prefix and its trailing space still go out. Nothing is
// added to the text area here.
int GMChatGump::SendText(const char16_t* text, CGump*) {
  GMMessengerSendText(kRequestLine, Prefix() + u" " + (text ? text : u""));
  return 1;
}

// The text is appended to the input box, not sent. Focus then returns to the window, whose
// HandleKey feeds the input box, with the caret after the new text.
void GMChatGump::OnInputSubmit(const char16_t* text, CGump*) {
  boxes_[kInputArea]->AppendEditText(text ? text : u"");
  CGumpManager::ReleaseFocus();
  CGumpManager::SetFocus(this);
  boxes_[kInputArea]->CaretToEnd();
}

void GMChatGump::ForwardSlot102() { boxes_[kInputArea]->ForwardSlot102(); }
void GMChatGump::HandleKey(int key) { boxes_[kInputArea]->HandleKey(key); }
void GMChatGump::Restored() { SetMinimisedPicture(kPictureArt); }

// A release that CommonRelease turns down only drops the mouse capture; both paths must drop it,
// or the window would keep the mouse. The banner test leaves out the far edges: x 10 with width
// 100 covers 10 to 109.
void GMChatGump::HandleLButtonUp(int px, int py) {
  if (!CommonRelease()) {
    MouseManager::SetCapture(nullptr);
    return;
  }
  ChatTextBox* banner = boxes_[kBanner];
  const bool onBanner = px >= banner->x && px < banner->x + banner->width && py >= banner->y &&
                        py < banner->y + banner->height;
  if (onBanner) {
    HandleButtonPress(0);  // nothing
  } else {
    CGumpManager::ReleaseFocus();
    CGumpManager::SetFocus(this);
    boxes_[kInputArea]->CaretToEnd();
  }
  TranslateLineUnderMouse(boxes_[kTextArea]);
  MouseManager::SetCapture(nullptr);
}
