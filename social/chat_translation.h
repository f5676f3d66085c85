#pragma once
// The chat windows' translation of lines ("TranslationServerAutomatic"): incoming user lines are
// translated on arrival while it is on; with it off a click on a line of the text area asks for
// that line's translation. A translation arrives as "name: text" in the text colour.
class ChatTextBox;

bool AutomaticTranslation();
bool ClickToTranslate();
// Asks for the translation of the text area's line under the mouse, when its language is another.
void TranslateLineUnderMouse(ChatTextBox* textArea);
// Where a translated line goes (the translation client's callback; the box is the user data).
void AddTranslatedLine(void* textArea, int value, const char16_t* prefix, const char16_t* text);
