#pragma once
// How the gump manager makes the item windows by gump id: the paperdoll (10), the buy window (48),
// the stack amount (49) and every container window; and the paperdolls a change of equipment marks
// for repaint.
class CMobile;

void RegisterItemWindowFactories();
// Every paperdoll of the mobile repaints at its next draw (the world's paperdollsDirty).
void MarkPaperdollsDirty(CMobile* mobile);
