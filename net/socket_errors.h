#pragma once
// Socket error reports: each code is named by the Winsock number and text of the error it stands
// for, written to the debugger output.
#include <string>

// The Winsock-style code of a system error code (0 when there is no counterpart).
int WinsockCodeFor(int systemError);
// The text of a Winsock-style code; "UNKNOWN ERROR." for codes not in the table.
const char* SocketErrorDescription(int winsockCode);
// Writes "csocket(519): <text>" to the debugger output for a system error code.
void ReportSocketError(int systemError);
