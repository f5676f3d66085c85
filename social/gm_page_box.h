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

// What the page box's switches report (the HTML box's page entries): its right press opens the page
// menu, a move and a resize become the next box's place, and a press under the target cursor
// answers it with the customer.
class HTMLBox;
void OpenPageMenu(HTMLBox* box, int x, int y);
void GMPageBoxMoved(int x, int y);
void GMPageBoxResized(int width, int height);
void TargetPageCustomer();
// A choice of the page menu (its ids: social/gm_page_menu.h): the player commands are spoken, an
// outcome stops following and closes the page at the server (or opens the escalation window), Close
// closes the box.
void RunPageMenuChoice(int id);
