#pragma once
// The one handler of every server packet id, as this client handles them: the program's wiring
// installs the table into the network's dispatcher (net/dispatch_table.h).

// Installs every handler as the dispatcher's table (and the table its test reset returns to).
void InstallPacketHandlers();
