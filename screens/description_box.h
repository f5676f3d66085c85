#pragma once
// The description beside the creation pages' choices (the profession page and the city map): a
// read-only HTML box with its frame and scroll bar, made in one place so both pages show it alike.
#include <string>

class CGump;
class HTMLBox;

// A new box with the text, a child of the page at (x, y) of the size, drawn at once.
HTMLBox* MakeDescriptionBox(CGump* page, int x, int y, int width, int height, const std::u16string& text);
