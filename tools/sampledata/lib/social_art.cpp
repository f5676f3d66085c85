// The social windows' art: the chat window's minimised pictures (2642, 2643 with a new message),
// its window and split grip (2703), close (2708, 2709 pressed), minimise (2710, 2711) and OK
// (2714, 2715) buttons; the mailbag's minimised pictures (4000 with mail waiting, 4001) and the
// messenger's standard buttons (4002 to 4031, up, down and hover in threes); the party manifest's
// side pieces (202, 203), close (243, 241 pressed) and OK (249 up, 248 pressed) buttons. Art other
// writers paint serves these windows too: the message box's frame (2600 to 2608) frames the
// messenger windows and the manifest, the server list's (3500 to 3508) the messenger's lists, the
// password field (1141) is the manifest's row plate and the round button (247) its hovered OK.
#include "tools/sampledata/lib/gump_canvas.h"
#include "tools/sampledata/lib/social_art.h"

namespace sampledata {

namespace {

const uint16_t kInk = Rgb555(30, 28, 20);
const uint16_t kWood = Rgb555(15, 10, 5), kLight = Rgb555(22, 16, 9), kDark = Rgb555(7, 4, 2);
const uint16_t kSlate = Rgb555(6, 8, 12), kSlateLight = Rgb555(12, 14, 20), kSlateDark = Rgb555(2, 3, 5);

// A small square button: a face and a mark, sunken when pressed.
void SquareButton(IndexedFile& gumps, int id, bool pressed, bool cross) {
  ItemCanvas c(16, 16);
  c.Bevel(0, 0, 16, 16, pressed ? kDark : kWood, kLight, kDark, pressed);
  if (cross) {
    c.Line(4, 4, 11, 11, kInk);
    c.Line(11, 4, 4, 11, kInk);
  } else {
    c.Fill(4, 10, 8, 2, kInk);
  }
  c.PutGump(gumps, id);
}

// A labelled button of the standard row: up, pressed and hovered looks (no hover look for -1).
void LabelButton(IndexedFile& gumps, int up, int down, int hover, const std::string& label, uint16_t face) {
  const int w = 56, h = 20;
  for (int look = 0; look < 3; ++look) {
    if (look == 2 && hover < 0) break;
    ItemCanvas c(w, h);
    const uint16_t f = look == 2 ? Rgb555(((face >> 10) & 31) + 4, ((face >> 5) & 31) + 4, (face & 31) + 4) : face;
    c.Bevel(0, 0, w, h, look == 1 ? kDark : f, kLight, kDark, look == 1);
    if (label == "<") {
      // An arrow to the left (back, reply, leave).
      c.Line(w / 2 - 10, h / 2, w / 2 + 10, h / 2, kInk);
      c.Line(w / 2 - 10, h / 2, w / 2 - 4, h / 2 - 5, kInk);
      c.Line(w / 2 - 10, h / 2, w / 2 - 4, h / 2 + 5, kInk);
    } else {
      c.CentredText(0, 0, w, h, label, kInk);
    }
    c.PutGump(gumps, look == 0 ? up : look == 1 ? down : hover);
  }
}

// A check box: empty or ticked.
void CheckBox(IndexedFile& gumps, int id, bool ticked, bool hovered) {
  ItemCanvas c(16, 16);
  c.Bevel(0, 0, 16, 16, hovered ? Rgb555(26, 24, 16) : Rgb555(22, 20, 14), kDark, kLight, true);
  if (ticked) {
    c.Line(3, 8, 6, 12, Rgb555(4, 20, 4));
    c.Line(6, 12, 12, 3, Rgb555(4, 20, 4));
    c.Line(4, 8, 7, 12, Rgb555(4, 20, 4));
  }
  c.PutGump(gumps, id);
}

void Mailbag(IndexedFile& gumps, int id, bool mail) {
  ItemCanvas c(40, 36);
  c.Disc(20, 22, 13, Rgb555(16, 11, 5));
  c.Fill(12, 4, 16, 8, Rgb555(16, 11, 5));
  c.Fill(10, 10, 20, 3, kDark);
  if (mail) {
    c.Fill(14, 14, 14, 9, Rgb555(31, 31, 28));
    c.Line(14, 14, 21, 19, kDark);
    c.Line(27, 14, 21, 19, kDark);
  }
  c.PutGump(gumps, id);
}

void ChatPicture(IndexedFile& gumps, int id, bool newMessage) {
  ItemCanvas c(80, 28);
  c.Bevel(0, 0, 80, 28, kSlate, kSlateLight, kSlateDark);
  c.Text(8, 10, "CHAT", kInk);
  if (newMessage) c.Text(44, 10, "NEW", Rgb555(31, 24, 4));
  c.PutGump(gumps, id);
}

}  // namespace

void AddSocialArt(IndexedFile& gumps) {
  ChatPicture(gumps, 2642, false);
  ChatPicture(gumps, 2643, true);
  {
    // A corner triangle with three ridges.
    ItemCanvas grip(12, 12);
    for (int y = 0; y < 12; ++y) grip.Fill(11 - y, y, y + 1, 1, kDark);
    for (int k = 0; k < 3; ++k) grip.Line(11 - 4 * k, 11, 11, 11 - 4 * k, kLight);
    grip.PutGump(gumps, 2703);
  }
  SquareButton(gumps, 2708, false, true);
  SquareButton(gumps, 2709, true, true);
  SquareButton(gumps, 2710, false, false);
  SquareButton(gumps, 2711, true, false);
  for (int look = 0; look < 2; ++look) {
    ItemCanvas ok(36, 18);
    ok.Bevel(0, 0, 36, 18, look ? kDark : kWood, kLight, kDark, look == 1);
    ok.CentredText(0, 0, 36, 18, "OK", kInk);
    ok.PutGump(gumps, 2714 + look);
  }

  Mailbag(gumps, 4000, true);
  Mailbag(gumps, 4001, false);
  // The standard buttons: the delete-card button's and the manifest's loot toggle share 4002
  // (an empty box) and 4009 (a ticked one, also the hovered address-book button).
  CheckBox(gumps, 4002, false, false);
  CheckBox(gumps, 4003, false, true);
  CheckBox(gumps, 4004, true, true);
  LabelButton(gumps, 4005, 4007, 4006, "FWD", kWood);
  LabelButton(gumps, 4008, 4010, -1, "+", kWood);
  CheckBox(gumps, 4009, true, false);
  LabelButton(gumps, 4011, 4013, 4012, "NEW", kWood);
  LabelButton(gumps, 4014, 4016, 4015, "<", kWood);
  LabelButton(gumps, 4017, 4019, 4018, "DEL", Rgb555(18, 6, 4));
  LabelButton(gumps, 4020, 4022, 4021, "NO", kWood);
  LabelButton(gumps, 4023, 4025, 4024, "OK", kWood);
  LabelButton(gumps, 4026, 4028, 4027, "EDIT", kWood);
  LabelButton(gumps, 4029, 4031, 4030, "SEND", Rgb555(6, 14, 6));

  for (int id : {202, 203}) {
    ItemCanvas side(4, 480, kDark);
    side.PutGump(gumps, id);
  }
  for (int look = 0; look < 2; ++look) {
    ItemCanvas close(60, 22);
    close.Bevel(0, 0, 60, 22, look ? kDark : kWood, kLight, kDark, look == 1);
    close.CentredText(0, 0, 60, 22, "CLOSE", kInk);
    close.PutGump(gumps, look ? 241 : 243);
  }
  for (int look = 0; look < 2; ++look) {
    ItemCanvas ok(60, 22);
    ok.Bevel(0, 0, 60, 22, look == 1 ? kDark : kWood, kLight, kDark, look == 1);
    ok.CentredText(0, 0, 60, 22, "OK", kInk);
    ok.PutGump(gumps, 249 - look);
  }
}

}  // namespace sampledata
