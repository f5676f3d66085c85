#pragma once
// The GM page box: one movable, resizable rich-text box showing the page shown last, with the page
// menu on its right button.
#include <cstdint>
#include <string>

class CGump;

// Makes the page box at the saved rectangle, or refills the open one in place (its scroll back at
// the top).
void ShowGMPage(const std::u16string& html);
// The open page box, or null.
CGump* GMPageBox();
// The number of the open page box (each box made gets the next one; 0: none), so a window opened
// from a box can tell whether that box is still the open one.
uint32_t GMPageBoxNumber();
void CloseGMPageBox();
