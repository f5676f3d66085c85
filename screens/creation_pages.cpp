#include "screens/creation_pages.h"

#include "screens/login_screens.h"

void CloseCreationPages() {
  LoginScreenPointers& screens = LoginScreens();
  // Each page's destructor clears its own pointer; a page without one is cleared here.
  CGump* pages[] = {screens.professionPage, screens.appearancePage, screens.cityMap};
  screens.professionPage = screens.appearancePage = screens.cityMap = nullptr;
  for (CGump* page : pages) delete page;
}
