#pragma once
// The description beside the creation pages' choices (the profession page and the city map): a
// box of rich text, made in one place so both pages show it alike.
#include <string>

class CGump;

// A new box with the text, a child of the page at (x, y) of the size.
CGump* MakeDescriptionBox(CGump* page, int x, int y, int width, int height, const std::u16string& text);
