#pragma once
// The two answers of the context-menu question, until the shared callbacks of the settings screens
// (SetShiftForContextOff and SetShiftForContextOn) take their place: "Yes" turns "ShiftForContext"
// off, "No" turns it on, the saved option and its run-time flag together; then the box goes.
class CGump;

void ContextQuestionYes(CGump* box);
void ContextQuestionNo(CGump* box);
