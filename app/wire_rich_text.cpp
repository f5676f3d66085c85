// The HTML boxes' table: a followed web link leaves full screen and opens the browser; an internal
// link asks the messenger's page server. The GM page box's entries are the social windows' part.
#include <string>

#include "app/main_window.h"
#include "app/wire_parts.h"
#include "gump/html_box.h"
#include "net/gms_socket.h"
#include "windows/web_page.h"

void WireRichText() {
  HtmlBoxHooks& h = HtmlBoxActions();
  h.openWebPage = [](const std::string& address) {
    LeaveFullScreen();
    OpenWebPage(address.c_str());
  };
  h.askPageServer = [](const std::u16string& address) { GMMessengerSendText(1, address); };
  // The GM page box's entries: app/wire_social.cpp.
}
