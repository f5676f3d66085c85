/*
 * Builds one help request packet and passes it to SendWindowPacket.
 */
#include "windows/help_request.h"

#include "net/action_packets.h"
#include "windows/item_actions.h"

void RequestHelp() {
  PacketBuffer p;
  BuildHelpRequest(p, 0, "");
  SendWindowPacket(p);
}
