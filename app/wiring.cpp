/*
 * Fills the hook tables area by area; WireRichText and WireSocial each fill part of
 * HtmlBoxActions().
 */
#include "app/wiring.h"

#include "app/wire_gump.h"
#include "app/wire_parts.h"

void InstallProgramWiring() {
  WireSavedOptions();
  WireWorld();
  WireRender();
  WireNet();
  WireMedia();
  WireWindows();
  WireFrame();
  WireScreens();
  WirePeriphery();
  WireDesktopAndMacros();
  WireRichText();
  WireSocial();
  WireGumpServices();
}
