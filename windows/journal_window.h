#pragma once
// What the journal asks of a journal window (the CTextGump kind of gump, IsTextGump): which line
// it shows first, whether the player scrolled it back, and the repaint steps after a new line.
// The journal finds these windows among the top-level gumps.
struct TextLine;

class JournalWindow {
 public:
  virtual ~JournalWindow() = default;
  virtual const TextLine* FirstShownLine() const = 0;
  virtual void SetFirstShownLine(const TextLine* line) = 0;
  virtual bool IsScrolledBack() const = 0;
  // Positions the window so that the newest lines fill it.
  virtual void ScrollToEnd() = 0;
  // Fits the scroll thumb to the journal's length.
  virtual void FitThumbToText() = 0;
  virtual void RedrawLines() = 0;
};
