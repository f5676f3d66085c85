#pragma once
// UTF-16 text to UTF-8 for the packets that carry UTF-8 (board posts, book pages).
#include <cstddef>
#include <string>

// The UTF-8 form of count code units, cut at a character boundary to at most maxBytes bytes.
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8Bounded(const char16_t* text, std::size_t count, std::size_t maxBytes);
