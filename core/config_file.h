#pragma once
// The syntax of "ks.cfg" and "login.cfg": one directive a line, a name, "=" and the rest of the line
// as its value. The parser is a pure function of the file's bytes.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config_directives.h"

struct ConfigLine {
  DirectiveId id;
  std::string value;      // the rest of the line after the name's delimiter (spaces kept)
  std::size_t lineStart;  // byte offsets of the line and of the next line
  std::size_t nextStart;
};

// The name token of a line (split at space, tab, LF, CR, FF or "="), and the rest after it.
std::string_view ConfigLineName(std::string_view line, std::string_view* rest = nullptr);

// Every line whose name is a directive and whose value is not empty, in file order.
std::vector<ConfigLine> ParseConfigText(std::string_view text);

// Reads a configuration file through the search paths (capped in size); empty when missing. With
// `cut` given, it says whether the file was longer than the cap (the text is then its first part).
std::optional<std::string> ReadConfigFileText(const char* name, bool* cut = nullptr);
// The whole text of a configuration file that is to be rewritten; empty when it is missing or
// longer than the cap (logged: writing back its first part would lose the rest).
std::optional<std::string> ReadConfigFileForRewrite(const char* name);

// Whether the server-stored client files are in use (set by their manager); a per-character reading
// then starts from the defaults and may set "FullScreen".
extern bool ServerStoredFilesInUse;
// Every saved option back to its default.
void ResetConfigDefaults();
