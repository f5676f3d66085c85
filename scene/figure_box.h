#pragma once
// The screen boxes of corpses, mobiles and the player's figure, from their animation frames: the
// box by which the draw grid files, sorts and dirties them, with the foot line and the cell shift
// (and for mobiles the frame count and the effect margins). The program's answer of
// Figures().calcScreenRect.
class CContainerObj;
class CCorpse;
class CMobile;

void CalcFigureScreenRect(CContainerObj& figure);

// The parts, for the figure drawing and the seated figures.
void CalcCorpseScreenRect(CCorpse& corpse);
void CalcMobileScreenRect(CMobile& mobile);
// The box grown by the attached effects, symmetrically by half of each effect frame's excess over
// it (the margins, reset first, sum the halves); nothing without effects.
void GrowBoxForAttachedEffects(CMobile& mobile);
// The attached effects, each frame centred on the figure's box, clipped.
struct ScreenRect;
void DrawAttachedEffects(const CMobile& mobile, const ScreenRect& clip);
