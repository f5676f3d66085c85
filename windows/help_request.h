#pragma once
// The help request of the help menu (window command 40140).
void RequestHelp();
