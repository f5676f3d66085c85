#pragma once
// The line syntax of the ".def" alias files: an id, a list of alternative ids between braces, and
// a hue, with "#" comments.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DefLine {
  uint16_t id = 0;
  std::vector<uint16_t> alternatives;
  int32_t hue = 0;
};

// One line (without or with its line end). Nullopt for a comment, an empty line or a line that
// breaks the syntax.
std::optional<DefLine> ParseDefLine(std::string_view line);

// Cuts a file's text into the lines the parser sees: a line ends after its line feed, and a line
// longer than 254 characters goes on as the next line.
std::vector<std::string_view> SplitDefLines(std::string_view text);
