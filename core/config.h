#pragma once
// The "ks.cfg" settings the program reads at start-up. The reader fills them; until then they hold
// their defaults.
#include <string>

struct ConfigSettings {
  bool showIntroAnim = false;
  bool clientFirstLaunch = true;
  bool frameSkipping = false;
  int spamLimit = 30;
  bool allowWindowResize = true;
  std::string gamePlayWindowSize = "640x480";
};

ConfigSettings& Config();

// Directive ids used by saveConfigDirective.
enum class DirectiveId { ClientFirstLaunch };

// Rewrites one directive's line in "ks.cfg" (the per-character copy when one is in use).
void saveConfigDirective(DirectiveId id, const char* value);
