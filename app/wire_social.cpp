// The social windows' tables: what the paperdoll, the macros, the desktop file, the messenger link
// and the world drawing ask of them.
#include "app/wire_parts.h"
#include "gump/html_box.h"
#include "gump/social_window_hooks.h"
#include "net/gm_page_record.h"
#include "net/messenger_services.h"
#include "scene/world_draw_hooks.h"
#include "social/gm_page_box.h"
#include "social/messenger_answers.h"
#include "social/window_openers.h"

void WireSocial() {
  SocialWindowHooks& s = SocialWindows();
  s.raiseChat = &RaiseChatWindow;
  s.openPartyGump = &OpenPartyGump;
  s.openPartyChat = &OpenPartyChat;
  s.openGMChat = &OpenGMChat;
  s.openMessengerHome = &OpenMessengerHome;
  s.openMessageList = &OpenMessageList;

  InstallMessengerAnswers(MessengerWindows());

  // The GM page box's switches.
  HtmlBoxHooks& page = HtmlBoxActions();
  page.openPageMenu = &OpenPageMenu;
  page.pageBoxMoved = &GMPageBoxMoved;
  page.pageBoxResized = &GMPageBoxResized;
  page.targetPageCustomer = &TargetPageCustomer;

  // The customer of the GM page shown is drawn highlighted.
  WorldDraw().gmPageSerial = [] { return PageCustomerSerial(); };
}
