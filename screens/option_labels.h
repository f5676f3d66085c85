#pragma once
// The still pictures of text the options window lays on its macro and filter pages: the labels of
// a tab's first option rows, and a wrapped, centred caption in a bitmap font.
class CDumbGump;
class OptionsGump;

// One picture per label of the first `count` rows of the tab, at the given places, on a page.
void AddRowLabels(OptionsGump& window, int tab, const int (*places)[2], int count, int page);
// A caption in bitmap font 1, hue 902, wrapped to wrapWidth and centred, its width rounded up to an
// even number.
CDumbGump* AddBitmapFontLabel(OptionsGump& window, int x, int y, const char* text, int wrapWidth, int page);
