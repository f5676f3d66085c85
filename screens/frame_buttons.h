#pragma once
// The frame buttons of the login screens: a column of seven picture buttons (account page, web
// site, quit, registration, support, back, credits) that looks and acts the same on every screen
// of the login road. Each button calls its callback with the screen it sits on.
#include <string>

class CGump;

// Adds the frame buttons to the screen in table order (later buttons lie in front); the back
// button only on a screen whose IsAcctLoginGump answers yes.
void AddLoginFrameButtons(CGump* screen);

void OnAccountPageButton(CGump* screen);
void OnWebSiteButton(CGump* screen);
void OnQuitButton(CGump* screen);
void OnRegistrationButton(CGump* screen);
void OnSupportButton(CGump* screen);
void OnBackButton(CGump* screen);
void OnCreditsButton(CGump* screen);

// The web addresses the buttons open: settings of the installation's settings store
// ("AccountPageHost", "WebSiteAddress", "RegistrationAddress", "SupportAddress") with this
// program's defaults. The account page is always https on that host, path "/cgi-bin/gms_web.pl".
std::string AccountPageAddress();
std::string WebSiteAddress();
std::string RegistrationAddress();
std::string SupportAddress();
