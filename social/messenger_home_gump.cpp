/*
 * Shows pages in a single HTML box and asks the link for earlier ones. The constructor seeds an
 * empty history with the home page and shows a loading text; SetPage later replaces that text. The
 * shared PageHistory outlives the window, so its position carries over to the next one.
 */
#include "social/messenger_home_gump.h"

#include "core/view_state.h"
#include "gump/html_box.h"
#include "gump/html_document.h"
#include "gump/page_history.h"
#include "net/gms_socket.h"
#include "net/messenger_settings.h"

namespace {

MessengerHomeGump* g_home = nullptr;

constexpr int32_t kPageColour = 0x7FFF;
constexpr int kRequestPage = 1;
constexpr int kEcho = 0;
constexpr const char16_t* kLoading = u"<TITLE>LOADING</TITLE><BODY>Loading page, please wait...</BODY>";

// Widens char by char without decoding, so only ASCII text is sure to come through unchanged.
std::u16string Widened(const std::string& s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

MessengerHomeGump*& TheMessengerHome() { return g_home; }

MessengerHomeGump::MessengerHomeGump(int x, int y, int w, int h) : HTMLGump(x, y, w, h) {
  debugName = "MessengerHomeGump";
  centreTitle = true;
  bodyBox = new HTMLBox(this, 0, kHtmlReadOnly, false, true);
  PageHistory& history = PageHistory::Instance();
  if (history.Count() == 0) {
    history.Add(Widened(MessengerHomePage()));
    history.Position() = 0;
  }
  AddStandardButton(kClose, 0);
  AddStandardButton(kGrip, 0);
  AddStandardButton(kBack, 5);
  g_home = this;
  SetPage(kLoading);
  AddGump(nullptr);
}

MessengerHomeGump::~MessengerHomeGump() {
  if (g_home == this) g_home = nullptr;
  if (InGame()) GMMessengerSendAscii(kEcho, "leaving");
}

void MessengerHomeGump::SetPage(std::u16string_view html) {
  bodyBox->SetText(html, kPageColour);
  if (const HTMLDocument* d = bodyBox->Document()) title = d->title;
  Relayout(width, height);
}

void MessengerHomeGump::UpdateButtons() { EnableButton(kBack, PageHistory::Instance().Position() >= 0); }

void MessengerHomeGump::HandleButtonPress(int id) {
  if (id != kBack) return;
  PageHistory& history = PageHistory::Instance();
  int32_t& position = history.Position();
  if (position < 0) return;
  GMMessengerSendText(kRequestPage, history.At(position));
  // With three entries and position 2, a press asks for entry 2 and moves to 1, and the next asks
  // for entry 1 and returns to 2. With a single entry the position drops to -1, which disables the
  // button and makes further presses do nothing.
  position += position == history.Count() - 1 ? -1 : 1;
}
