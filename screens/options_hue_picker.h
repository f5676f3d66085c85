#pragma once
// The hue picker a colour row of the options window opens: its answer goes to
// OptionsGump::OnHuePicked (the hue, or -1 when it was cancelled).
class CGump;
class OptionsGump;

// Opens the picker at (100, 100), linked at the top level; null when none can be opened.
CGump* OpenOptionsHuePicker(OptionsGump& window);
