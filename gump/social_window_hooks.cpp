#include "gump/social_window_hooks.h"

SocialWindowHooks& SocialWindows() { return HookTableInstance<SocialWindowHooks>(); }
// Made at load, so that the wiring check lists the table before its first use.
[[maybe_unused]] const bool g_tableMadeAtLoad = (SocialWindows(), true);

void social_window_hooks::ResetForTests() { SocialWindows().ResetForTests(); }
