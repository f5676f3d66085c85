/*
 * Start-up and shutdown each write one trace line; there is nothing to reset.
 */
#include "net/packet_manager.h"

#include "core/ks_report.h"

void PacketManager::startup() { KSReport::trace("PacketManager::startup: begin.\n"); }
void PacketManager::shutdown() { KSReport::trace("PacketManager::shutdown: begin.\n"); }
void PacketManager::ResetForTests() {}
