#pragma once
// Which web addresses the program hands to the browser: "http://" or "https://" (either case)
// followed by at least one character, at most 2,048 bytes in all, and only the characters an
// address may hold (letters, digits, "-._~:/?#[]@!$&'()*+,;=" and "%"). Blanks, quotes, control
// bytes and everything above 7 bits are refused, so an address can never pass for an option or
// carry a second argument.
#include <cstddef>
#include <string_view>

constexpr std::size_t kMaxWebAddressBytes = 2048;

bool IsOpenableWebAddress(std::string_view address);
