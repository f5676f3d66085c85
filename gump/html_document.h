#pragma once
// HTMLDocument: the parsed form of a 16-bit text written in the client's small subset of HTML:
// runs of uniformly styled text and link records. It is parsed once, lays itself out and paints
// itself into a 16-bit bitmap whenever it is asked to (every HTML box redraw), and answers hit tests
// for links and characters. Three font sizes, bold, italic and underline, colours, headings,
// alignment, indented quotations, links and anchors are the whole of the subset.
//
// Colours are 15-bit values written into the bitmap as they are; 0 is see-through when the box is
// drawn. The style word of a run takes the bits of render/unicode_font.h (0x2 small, 0x4 large, 0x8
// italic, 0x10 bold, 0x20 underlined, 0x40 EM, 0x80 STRONG, 0x100..0x2000 H1..H6, 0x4000 right,
// 0x8000 centred, 0x10000 a link).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/screen_rect.h"

// Box flags, given to the HTML box and copied into its document.
enum HtmlFlags : uint32_t {
  kHtmlSingleLine = 0x1,    // line feeds take no room, no wrapping, Up/Down/Enter ignored, 100 characters
  kHtmlReadOnly = 0x2,      // no caret, no selection, no editing
  kHtmlNoScrollBar = 0x4,
  kHtmlNoWrap = 0x8,
  kHtmlEllipsis = 0x10,     // no wrapping; a line that does not fit ends in three dots
  kHtmlPlainText = 0x20,    // no header pass and no tags; link clicks off
  kHtmlLinksOff = 0x40,     // no header pass, A tags skipped, link clicks off
  kHtmlFrameless = 0x80,    // no frame; the content area is filled with the background colour
  kHtmlShrinkToFit = 0x100, // a run wider than the line is drawn one size smaller
  kHtmlReportPress = 0x200, // a press in the content area reports the box's id to the parent
  kHtmlFirstRunOnly = 0x400,
  kHtmlAllBold = 0x800,
  kHtmlAllItalic = 0x1000,
  kHtmlSmallFrame = 0x2000, // frame art set 3000 (also chosen by kHtmlSingleLine); else 3500
};

struct HtmlRun {
  std::u16string text;
  int32_t colour = -1;  // -1: the document's text colour
  uint32_t style = 0;
  int32_t link = -1;    // index of the link the run belongs to
  int32_t indent = 0;   // pixels added at the start of each line that begins in this run
};

struct HtmlLink {
  static constexpr int kMaxRects = 50;
  std::u16string name;     // the NAME value (an anchor), possibly empty
  std::u16string address;  // the HREF value, possibly empty
  bool internal = false;   // INT: asked of the messenger's page server instead of the browser
  bool visited = false;
  int32_t anchorY = 0;     // the top of the line where its first run starts (scroll included)
  std::vector<ScreenRect> rects;  // one per drawn line segment, at most kMaxRects
};

class HTMLDocument {
 public:
  static constexpr int kMaxRuns = 2000;
  static constexpr int kMaxLinks = 500;
  static constexpr int kLineHeight = 18;
  static constexpr int kTitleLength = 255;

  HTMLDocument(std::u16string_view text, uint32_t flags, int32_t textColour);
  // Frees the runs and links and resets margins, colours, counts, flags and the title.
  void Clear();

  // Lays out and paints the document into a width x height bitmap (pixels, pitch = width) within
  // the clip (null: the whole bitmap), scrolled up by scroll pixels, with the caret and the
  // selection; with fill the clip is first filled with the background colour. Every link's
  // rectangles are rebuilt. Answers the document's height (0 without pixels, without runs or when
  // the fonts cannot be loaded).
  int Render(uint16_t* pixels, int width, int height, const ScreenRect* clip, int scroll, int caret, int selectionEnd,
             bool fill);
  // The link under a point of the last render: -1 for none, an anchor that is not found or a link
  // without address; for a link to "#name" the anchor's y; otherwise the link's internal flag (0 or
  // 1) with its address copied out and added to the page history. The link becomes visited.
  int LinkAt(int x, int y, std::u16string& address);
  // The index of the first run's character under a point of a box whose content rectangle is given
  // (-1 for read-only documents and without runs); the end of the text gives its length.
  int CharIndexAt(int x, int y, const ScreenRect& content, int scroll) const;
  // Where character index of the first run begins in the box; false for read-only documents,
  // without runs and for a negative index.
  bool CharPos(int index, int& x, int& y, const ScreenRect& content, int scroll) const;

  // The edited text: the first run's, or null without runs.
  std::u16string* FirstRunText() { return runs.empty() ? nullptr : &runs.front().text; }

  // The layout's measures, each in the styles of the runs it looks at: the advances of the word
  // from a place (up to a space or line feed, or up to and including a character after which a
  // break is allowed; across runs), of the next three characters (stopping at a line feed), where a
  // line starting at a place begins within width (indent, alignment), and whether a run fits in
  // width on one line in a style.
  int WordWidth(int run, int position) const;
  int NextCharsWidth(int run, int position) const;
  int LineStartX(int run, int position, int width) const;
  bool RunFits(int run, uint32_t style, int width) const;

  int32_t topMargin = 0, rightMargin = 0, bottomMargin = 0, leftMargin = 0;
  int32_t textColour = 0;
  int32_t backgroundColour = 0;
  int32_t linkColour = 31;
  int32_t visitedColour = 0x7C00;
  uint32_t flags = 0;
  std::u16string title;
  std::vector<HtmlRun> runs;
  std::vector<HtmlLink> links;

 private:
  void Parse(std::u16string_view text);
};
