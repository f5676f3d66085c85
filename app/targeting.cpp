/*
 * Arms the target cursor and turns the pick that comes back into a text command or an answer for a
 * waiting field. StartTargetedCommand leaves the command in CApp, and SendTargetedCommand reads it
 * there when the pick arrives, so a command started in between replaces the earlier one. A value
 * other than 0 takes the place of the name.
 */
#include "app/targeting.h"

#include <cstdio>

#include "core/app.h"
#include "core/ks_report.h"
#include "gump/input_control_gump.h"
#include "gump/mouse_manager.h"
#include "net/action_packets.h"
#include "net/network.h"
#include "net/window_packets.h"
#include "windows/targeting_state.h"
#include "world/dynamic_obj.h"
#include "world/placement_preview.h"

namespace {
void (*g_textObserver)(uint8_t, const std::string&) = nullptr;
}

void BeginPickPlayer() {
  Targeting().kind = 2;
  ShowTargetCursor();
  Targeting().callback = [](CDrawItem* picked) {
    // A missing pick, or one that is no mobile, is still answered, with serial 0 and false.
    const bool mobile = picked && picked->IsMobile();
    OnPickPlayerTarget(mobile ? static_cast<CDynamicObj*>(picked)->serial : 0, mobile);
  };
}

TargetPick PickOf(const CDrawItem* item) {
  TargetPick pick;
  // The empty pick has no location and serial 0, so neither type 1 nor type 2 sends anything for
  // it.
  if (!item) return pick;
  pick.hasLocation = true;
  pick.x = item->locX;
  pick.y = item->locY;
  pick.z = item->z;
  if (item->IsDynamic()) pick.serial = static_cast<const CDynamicObj*>(item)->serial;
  return pick;
}

void StartTargetedCommand(const char* name, int type, int value) {
  CApp& app = CApp::Instance();
  app.targetedCommandName = name ? name : "";
  app.targetedCommandType = type;
  app.targetedCommandValue = value;
  if (type == 0) {
    // Type 0 never reads the pick, so a default one will do.
    SendTargetedCommand(TargetPick{});
    return;
  }
  ResetCursor(0);
  Targeting().kind = type;
  ShowTargetCursor();
  Targeting().callback = [](CDrawItem* picked) { SendTargetedCommand(PickOf(picked)); };
}

void SendTargetedCommand(const TargetPick& pick) {
  const CApp& app = CApp::Instance();
  char text[300];
  bool byValue = app.targetedCommandValue != 0;
  const char* name = app.targetedCommandName.c_str();
  bool send = true;
  switch (app.targetedCommandType) {
    case 0:
      if (byValue)
        std::snprintf(text, sizeof text, "%d", app.targetedCommandValue);
      else
        std::snprintf(text, sizeof text, "%s", name);
      break;
    case 1:
      // Value 12 picked at 100, 200, height 5 sends "12 100 200 5" as type 0x2F; with value 0 the
      // name leads and the type is 0x27.
      send = pick.hasLocation;
      if (byValue)
        std::snprintf(text, sizeof text, "%d %d %d %d", app.targetedCommandValue, pick.x, pick.y, pick.z);
      else
        std::snprintf(text, sizeof text, "%s %d %d %d", name, pick.x, pick.y, pick.z);
      break;
    case 2:
      send = pick.serial != 0;
      if (byValue)
        std::snprintf(text, sizeof text, "%d %d", app.targetedCommandValue, static_cast<int>(pick.serial));
      else
        std::snprintf(text, sizeof text, "%s %d", name, static_cast<int>(pick.serial));
      break;
    default:
      // The text was never written for an unknown type, so it must not be sent; the cursor is
      // still hidden below.
      send = false;
      break;
  }
  if (send) SendTextCommand(byValue ? 0x2F : 0x27, text);
  HideTargetCursor();
}

void SendTextCommand(uint8_t type, const std::string& text) {
  KSReport::trace("SendTextCommand: type 0x%02X, %zu characters.\n", type, text.size());
  PacketBuffer p;
  BuildTextCommand(p, type, text.c_str());
  SendPacket(p);
  if (g_textObserver) g_textObserver(type, text);
}

void SetTextCommandObserverForTests(void (*observer)(uint8_t, const std::string&)) { g_textObserver = observer; }
