#pragma once
// The parts of InstallProgramWiring, one per area of the program. Each fills every entry of the
// tables of its area.

void WireWorld();         // world actions, world data, figures
void WireRender();        // data entries, draw grid, world pass, art updates, patch receivers
void WireNet();           // network, connection loss
void WireMedia();         // audio world, audio aliases, sound data
void WireWindows();       // window services, system messages
void WireSavedOptions();  // saved option effects
void WireFrame();         // the frame's hooks
void WireScreens();       // the login screens' table
void WirePeriphery();     // the translation client's system message
void WireDesktopAndMacros();  // the desktop file's and the macros' calls
void WireRichText();      // the HTML boxes' links
void WireSocial();        // social windows: openers, messenger link, page highlight
