// The options window's gump art: the choice marks (208, 209), the colour swatch (212), the slider's
// track (213 to 215) and thumb (216), the ten tabs (217 to 237, a current and another look each),
// the Apply, Defaults and Close looks the party manifest does not paint (238 to 240, 242, 244 to
// 246), the word lists' backgrounds (2430, 2431; 2433, 2434), the password, key and command fields
// (2440, 2443, 2445, 2446), the OK, Cancel, macro and change-password buttons (2450 to 2474) and
// the drop-down list's pieces (2485 to 2489).
#include <string>

#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/options_art.h"

namespace sampledata {
namespace {

constexpr uint16_t kParchment = Rgb555(25, 22, 15), kParchmentDark = Rgb555(16, 13, 8), kInk = Rgb555(6, 4, 2);
constexpr uint16_t kLight = Rgb555(30, 28, 20);

// Up, pressed and hovered looks of a labelled button, by their ids (-1: not painted here).
void Button(IndexedFile& gumps, int up, int down, int hover, int w, const char* label) {
  const int ids[3] = {up, down, hover};
  for (int look = 0; look < 3; ++look) {
    if (ids[look] < 0) continue;
    ItemCanvas c(w, 22);
    const uint16_t face = look == 1 ? kParchmentDark : look == 2 ? Rgb555(29, 26, 18) : kParchment;
    c.Bevel(0, 0, w, 22, face, kLight, kInk, look == 1);
    c.CentredText(look == 1 ? 1 : 0, look == 1 ? 1 : 0, w, 22, label, kInk);
    c.PutGump(gumps, ids[look]);
  }
}

void Field(IndexedFile& gumps, int id, int w, int h) {
  ItemCanvas c(w, h, Rgb555(28, 26, 20));
  c.Outline(0, 0, w, h, kInk);
  c.PutGump(gumps, id);
}

void Tabs(IndexedFile& gumps) {
  struct Tab {
    int current, other;
    const char* label;
  };
  const Tab tabs[] = {{217, 218, "GEN"}, {219, 220, "SND"}, {221, 222, "DSP"}, {223, 224, "CHT"}, {236, 237, "MAC"},
                      {225, 226, "HUE"}, {227, 228, "LNG"}, {229, 230, "SAF"}, {231, 232, "REP"}, {234, 235, "FLT"}};
  for (const Tab& t : tabs)
    for (int look = 0; look < 2; ++look) {
      ItemCanvas c(44, 62);
      c.Bevel(0, 0, 44, 62, look == 0 ? Rgb555(30, 27, 18) : Rgb555(19, 15, 9), kLight, kInk);
      c.CentredText(0, 0, 44, 62, t.label, kInk);
      c.PutGump(gumps, look == 0 ? t.current : t.other);
    }
}

}  // namespace

void AddOptionsArt(IndexedFile& gumps) {
  for (int id : {208, 209}) {
    ItemCanvas mark(16, 16);
    mark.Disc(7, 7, 7, kInk);
    mark.Disc(7, 7, 6, Rgb555(28, 26, 20));
    if (id == 209) mark.Disc(7, 7, 3, kInk);
    mark.PutGump(gumps, id);
  }
  ItemCanvas swatch(24, 16, kInk);
  swatch.Fill(2, 2, 20, 12, 0);  // the see-through middle takes the row's colour
  swatch.PutGump(gumps, 212);
  ItemCanvas left(8, 12, kParchmentDark), middle(40, 12, kParchmentDark), right(8, 12, kParchmentDark);
  for (ItemCanvas* piece : {&left, &middle, &right}) piece->Fill(0, 5, piece->Width(), 2, kInk);
  left.Fill(0, 0, 2, 12, kInk);
  right.Fill(6, 0, 2, 12, kInk);
  left.PutGump(gumps, 213);
  middle.PutGump(gumps, 214);
  right.PutGump(gumps, 215);
  ItemCanvas thumb(10, 12);
  thumb.Bevel(0, 0, 10, 12, Rgb555(28, 22, 8), kLight, kInk);
  thumb.PutGump(gumps, 216);
  Tabs(gumps);
  Button(gumps, 239, 240, 238, 80, "APPLY");
  Button(gumps, -1, -1, 242, 80, "CLOSE");
  Button(gumps, 246, 244, 245, 80, "DEFAULTS");
  // Both lists start at y 141 and end above the lock box and the change-password button at y 242.
  for (int id : {2430, 2431}) Field(gumps, id, 160, 100);
  for (int id : {2433, 2434}) Field(gumps, id, 160, 100);
  Field(gumps, 2440, 140, 24);
  Field(gumps, 2443, 66, 24);  // ends before the "with" label at x 212
  Field(gumps, 2445, 120, 20);
  Field(gumps, 2446, 140, 20);
  Button(gumps, 2450, 2451, 2452, 50, "OK");
  Button(gumps, 2455, 2454, 2453, 60, "CANCEL");
  Button(gumps, 2460, 2461, 2462, 50, "NEW");
  Button(gumps, 2463, 2464, 2465, 60, "DELETE");
  Button(gumps, 2466, 2467, 2468, 80, "PREVIOUS");
  Button(gumps, 2469, 2470, 2471, 50, "NEXT");
  Button(gumps, 2472, 2473, 2474, 130, "CHANGE PASSWORD");
  const int heights[5] = {4, 14, 14, 14, 4};
  for (int i = 0; i < 5; ++i) {
    ItemCanvas piece(130, heights[i], Rgb555(28, 26, 20));
    piece.Fill(0, 0, 1, heights[i], kInk);
    piece.Fill(129, 0, 1, heights[i], kInk);
    if (i == 0) piece.Fill(0, 0, 130, 1, kInk);
    if (i == 4) piece.Fill(0, 3, 130, 1, kInk);
    piece.PutGump(gumps, 2485 + i);
  }
}

}  // namespace sampledata
