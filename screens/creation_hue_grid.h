#pragma once
// The colour grids of the appearance page (skin, hair, facial hair, shirt, trousers): each a hue
// control inside the page that tells the page of every change; its value is a hue table entry.
class CGump;

// A hidden grid of a kind (0 skin, 1 hair, 2 facial hair, 3 shirt, 4 trousers) at the page's
// picker place; randomStart picks the first cell at random.
CGump* MakeCreationHueGrid(CGump* page, int kind, int tooltip, bool randomStart);
// The entry the grid holds.
int CreationHueGridValue(const CGump* grid);
// Repaints the grid's cells.
void RedrawCreationHueGrid(CGump* grid);
