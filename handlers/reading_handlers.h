#pragma once
// The handlers of the text-bearing windows' packets: books (0x93, 0xD4, 0x66), bulletin boards
// (0x71), course maps (0x90, 0x56), tips and notices (0xA6), an object's help text (0xB7), web
// addresses (0xA5) and profiles (0xB8). Each reads its packet field by field, stops at the packet's
// end, bounds every text and hands the windows owned copies (windows/reading_window_calls.h).
#include "net/packet_codec.h"

void HandleBookHeader(PacketBytes packet);    // 0x93
void HandleBookHeaderEx(PacketBytes packet);  // 0xD4
void HandleBookPages(PacketBytes packet);     // 0x66
void HandleBulletinBoard(PacketBytes packet); // 0x71
void HandleMapDetails(PacketBytes packet);    // 0x90
void HandleMapPlot(PacketBytes packet);       // 0x56
void HandleTipWindow(PacketBytes packet);     // 0xA6
void HandleObjectHelp(PacketBytes packet);    // 0xB7
void HandleOpenUrl(PacketBytes packet);       // 0xA5
void HandleProfile(PacketBytes packet);       // 0xB8

// The largest course-map area a 0x90 may ask for, in pixels each way.
constexpr int kMaxCourseMapSide = 2048;
