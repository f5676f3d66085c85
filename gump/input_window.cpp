#include "gump/input_window.h"
CInputWindow* g_InputWindow = nullptr;
void FocusMainWindow() {}
