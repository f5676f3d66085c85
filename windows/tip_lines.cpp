#include "windows/tip_lines.h"

#include <algorithm>

namespace {

// How many bytes of the piece fit in the wrap width (at least one, so that a line always moves on).
int FittingBytes(const std::string& piece, const TipMeasure& width) {
  int fit = 0;
  while (fit < static_cast<int>(piece.size()) && width(piece.c_str(), fit + 1) <= kTipWrapWidth) ++fit;
  return std::max(fit, 1);
}

}  // namespace

std::vector<std::string> CutTipLines(std::span<const uint8_t> text, const TipMeasure& width) {
  std::vector<std::string> lines;
  if (text.size() < 2) return lines;
  // Pieces end at every CR or 0 byte.
  std::vector<std::string> pieces(1);
  for (uint8_t b : text) {
    if (b == 13 || b == 0) {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(static_cast<char>(b));
    }
  }
  // A text that ends with a CR or 0 has no piece after it.
  if (pieces.size() > 1 && pieces.back().empty()) pieces.pop_back();
  for (const std::string& whole : pieces) {
    std::string piece = whole;
    do {
      std::string line;
      if (width(piece.c_str(), static_cast<int>(piece.size())) <= kTipWrapWidth) {
        line = piece;
        piece.clear();
      } else {
        const int fit = FittingBytes(piece, width);
        int space = -1;
        for (int i = std::min<int>(fit, static_cast<int>(piece.size()) - 1); i >= 2 && space < 0; --i)
          if (piece[static_cast<std::size_t>(i)] == ' ') space = i;
        if (space >= 0) {
          line = piece.substr(0, static_cast<std::size_t>(space));
          piece.erase(0, static_cast<std::size_t>(space) + 1);
        } else {
          line = piece.substr(0, static_cast<std::size_t>(fit));
          piece.erase(0, static_cast<std::size_t>(fit));
        }
      }
      if (line.size() > kTipLineBytes) {
        piece.insert(0, line.substr(kTipLineBytes));
        line.resize(kTipLineBytes);
      }
      lines.push_back(std::move(line));
      if (lines.size() == kTipLines) return lines;
    } while (!piece.empty());
  }
  return lines;
}
