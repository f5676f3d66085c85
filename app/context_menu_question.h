#pragma once
// The question a player meets on entering the world once: whether context menus should need Shift
// (localized message 3006160). It is asked when the character list's feature flags have bit 3 and
// bit 0 of "QuestionFlags" is clear; the bit is then set in the saved options, so it is asked once.
// Answers whether it asked.
bool AskContextMenuQuestion();
