#pragma once
// The server's item menu (0x7C) and text entry request (0xAB): an item menu whose first entry
// carries a graphic opens the object picker, any other (one without entries too) the modal string
// picker; a text entry request opens the modal string query. Each window is linked at the front of
// the top-level list and answers the server itself (0x7D, 0xAC).
#include "windows/packet_window_calls.h"

void OpenItemMenu(const ItemMenuRequest& menu);
void OpenStringQuery(const StringQueryRequest& query);
