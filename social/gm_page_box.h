#pragma once
// The GM page box: one movable, resizable rich-text box showing the page shown last, with the page
// menu on its right button.
#include <string>

class CGump;

// Makes the page box at the saved rectangle, or refills the open one in place (its scroll back at
// the top).
void ShowGMPage(const std::u16string& html);
// The open page box, or null.
CGump* GMPageBox();
