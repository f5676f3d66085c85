/*
 * Builds the appearance page, paints its preview figure and carries the finished choice on to the
 * city map or back to the profession page. The page's fields hold the whole state: hues by picker,
 * style rows and the item numbers derived from them, and the sex. Clicks and child notifications
 * change that state and then call Redraw, which paints the picture anew from it. The page hides
 * itself when it is left and stays reachable through its login-screen pointer, so its entries are
 * still there on return.
 */
#include "screens/char_creation_gump.h"

#include <algorithm>
#include <cstring>

#include "core/character_names.h"
#include "core/random.h"
#include "gump/background_painters.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/input_control_gump.h"
#include "gump/list_box_gump.h"
#include "gump/mouse_manager.h"
#include "gump/scroll_choice_gump.h"
#include "net/login_info.h"
#include "screens/appearance_tables.h"
#include "screens/city_map_gump.h"
#include "screens/creation_hue_grid.h"
#include "screens/frame_buttons.h"
#include "screens/login_screens.h"
#include "screens/profession_gump.h"
#include "screens/screen_parts.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kPreviewX = 238, kPreviewY = 98;
constexpr int kMaleBody = 1889, kFemaleBody = 1888;
constexpr int kColumnFrameArt = 3600, kPanelArt = 3500, kListArt = 3000, kDropDownArt = 253;
constexpr int kSwatchX = 490, kSwatchW = 121, kSwatchH = 24;
constexpr int kNameChars = 16;
constexpr int kMapArt = 5528;
constexpr int kHueLevel = 16;

struct ArtSize {
  int32_t w = 0, h = 0;
};
ArtSize SizeOf(int art) {
  ArtSize s;
  gumpsvc::Get().gumpSize(art, s.w, s.h);
  return s;
}

// An unchecked cast: the callbacks that use it must be given this page as their owner.
CCharCreationGump* Page(CGump* g) { return static_cast<CCharCreationGump*>(g); }
void OnSexButton(CGump* page) { Page(page)->ToggleSex(); }

// Draws art at the preview place in a hue table entry's colours (entry 0: as it is).
void DrawHued(FrameBitmap* b, int art, int32_t entry) {
  const ScreenRect all{0, 0, b->width, b->height};
  if (entry == 0) {
    gumpsvc::Get().drawGump(SpanCopyTransparent, art, all, kPreviewX, kPreviewY, FrameBitmapTarget(b));
    return;
  }
  // Entries count from 0 and hue numbers from 1, so entry 5 is drawn in hue 6.
  gumpsvc::SetSpanHue(entry + 1);
  gumpsvc::Get().drawGump(SpanHueTransparent, art, all, kPreviewX, kPreviewY, FrameBitmapTarget(b));
}

// Entry 0 is no special case here, unlike in DrawHued: it is painted in the colour of hue 1.
void FillSwatch(FrameBitmap* b, int y, int32_t entry) {
  const uint16_t colour = gumpsvc::HueColour(entry + 1, kHueLevel);
  // Rows and columns are clipped to the bitmap, since the pixels are written directly; y 154 fills
  // rows 154 to 177.
  for (int py = std::max(0, y); py < std::min<int>(y + kSwatchH, b->height); ++py)
    for (int px = kSwatchX; px < std::min<int>(kSwatchX + kSwatchW, b->width); ++px)
      b->pixels[static_cast<std::size_t>(py) * b->width + px] = colour;
}

CFramedInputControlGump* ChoiceField(CGump* page, int x, int y, int font, int tooltip) {
  auto* f = new CFramedInputControlGump(x, y, page, CInputControlGump::Size{121, 24}, 2, kNameChars, font, 902, false,
                                        true, false);
  f->iconArt = kDropDownArt;
  f->tooltipId = tooltip;
  f->Redraw();
  f->AddGump(page);
  return f;
}

// Redraw paints each swatch 14 below its panel's top, as 154 for the panel at 140, so moving a
// panel means moving its swatch too.
CPanelChoiceGump* ColourPanel(CGump* page, int y, const char* label, int tooltip) {
  auto* p = new CPanelChoiceGump(490, y, 130, 40, page, nullptr, kPanelArt, false);
  p->AddChoice(0, label, CScrollChoiceGump::kDefaultHue);
  p->tooltipId = tooltip;
  p->Redraw();
  p->AddGump(page);
  return p;
}

}  // namespace

CCharCreationGump::CCharCreationGump() : CGump(0, 0, nullptr, nullptr, 1, kWidth, kHeight) {
  debugName = "CharCreation gump";
  artId = kArt;
  tooltipId = -1;
  SetFrameBitmap(0, kWidth, kHeight);
  static constexpr int kPickerTooltips[kPickers] = {100039, 100035, 100037, 100040, 100041};
  // The picker index also selects the hue, and each starting hue is read from its grid, so the
  // figure and the grids agree from the first drawing.
  for (int k = 0; k < kPickers; ++k) {
    pickers[static_cast<std::size_t>(k)] = MakeCreationHueGrid(this, k, kPickerTooltips[k], k == kShirt || k == kTrousers);
    hues[static_cast<std::size_t>(k)] = CreationHueGridValue(pickers[static_cast<std::size_t>(k)]);
  }
  nameField = new CInputControlGump(250, 63, this, CInputControlGump::Size{210, 30}, 0, kNameChars, 5, 902, true, false,
                                    false);
  nameField->noBackground = 1;
  nameField->leftMargin = 7;
  nameField->topMargin = 2;
  nameField->editor.nameCharactersOnly = true;
  nameField->tooltipId = 100043;
  nameField->Redraw();
  nameField->AddGump(this);

  AddScreenLabel(this, 97, 140, 160, 30, "Hair Style", 9, 1153)->tooltipId = 100036;
  hairField = ChoiceField(this, 97, 154, 9, 100036);
  facialHairLabel = AddScreenLabel(this, 97, 185, 160, 30, "Facial Hair Style", 9, 1153);
  facialHairLabel->tooltipId = 100037;
  facialHairField = ChoiceField(this, 97, 199, 1, 100037);

  panels[kSkinPanel] = ColourPanel(this, 140, "Skin Tone", 100039);
  panels[kShirtPanel] = ColourPanel(this, 185, "Shirt Color", 100040);
  panels[kPantsPanel] = ColourPanel(this, 230, "Pants Color", 100041);
  // Skirt and pants share one place and one hue; ToggleSex keeps exactly one of the two visible.
  panels[kSkirtPanel] = ColourPanel(this, 230, "Skirt Color", 100042);
  panels[kSkirtPanel]->visible = 0;
  panels[kHairPanel] = ColourPanel(this, 275, "Hair Color", 100035);
  panels[kFacialHairPanel] = ColourPanel(this, 320, "Facial Hair Color", 100037);

  // Both sex buttons lie at the same spot with the same callback, and the visible one shows the
  // current sex.
  maleButton = AddPushButton(this, 310, 408, 1808, 1809, 1810, &OnSexButton, 100038);
  femaleButton = AddPushButton(this, 310, 408, 1805, 1806, 1807, &OnSexButton, 100038);
  femaleButton->visible = 0;
  AddPushButton(this, 610, 445, 5540, 5541, 5542, &OnCharCreationNext, 100045);
  AddPushButton(this, 586, 445, 5537, 5538, 5539, &OnCharCreationBack, 100044);
  AddLoginFrameButtons(this);

  // The items follow from the starting rows: hair row 1 is Short, item 8251, and facial hair row 0
  // is NONE, item 0. Redraw comes last because it writes into both choice fields, which must exist
  // by then.
  hairItem = kHairStyleTable[hairStyle].item;
  facialHairItem = kFacialHairTable[facialHairStyle].item;
  Redraw();
}

CCharCreationGump::~CCharCreationGump() {
  // Without this OpenAppearancePage would hand out a deleted page; the test leaves the pointer
  // alone if it names another one.
  if (LoginScreens().appearancePage == this) LoginScreens().appearancePage = nullptr;
}

int CCharCreationGump::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

// Paints back to front from the page's state, then brings the two choice fields up to date. Call
// it after any change to the sex, a style or a hue.
void CCharCreationGump::Redraw() {
  FrameBitmap* b = CurrentBitmap();
  if (!b) return;
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  const ArtSize male = SizeOf(kMaleBody), femaleBody = SizeOf(kFemaleBody);
  // Both bodies must have a size, though one is drawn; otherwise the picture stays cleared and the
  // choice fields keep their old text.
  if (!(male.w && male.h) || !(femaleBody.w && femaleBody.h)) return;
  DrawFrameRect(82, 125, 151, 310, kColumnFrameArt, b, false);
  DrawFrameRect(475, 125, 151, 310, kColumnFrameArt, b, false);
  const ScreenRect all{0, 0, b->width, b->height};
  const DrawTarget t = FrameBitmapTarget(b);
  struct Piece {
    int art, x, y;
  };
  for (const Piece& p : {Piece{1800, 238, 98}, Piece{1801, 280, 53}, Piece{1802, 240, 73}, Piece{1803, 247, 73},
                         Piece{1804, 463, 73}})
    gumpsvc::Get().drawGump(SpanCopyTransparent, p.art, all, p.x, p.y, t);

  // All figure pieces go to the same place, so the order decides what covers what: body, an unhued
  // piece, trousers or skirt, shirt, hair, facial hair.
  DrawHued(b, female ? kFemaleBody : kMaleBody, hues[kSkin]);
  gumpsvc::Get().drawGump(SpanCopyTransparent, female ? 1891 : 1890, all, kPreviewX, kPreviewY, t);
  DrawHued(b, female ? 1892 : 1848, hues[kTrousers]);
  DrawHued(b, female ? 1812 : 1849, hues[kShirt]);
  if (const int hair = HairPreviewArt(hairItem, female != 0)) DrawHued(b, hair, hues[kHair]);
  // The facial-hair item is kept while the figure is female, so it has to be held back here and
  // shows again after switching to male.
  if (!female && facialHairItem) {
    if (const int beard = FacialHairPreviewArt(facialHairItem)) DrawHued(b, beard, hues[kFacialHair]);
  }

  FillSwatch(b, 154, hues[kSkin]);
  FillSwatch(b, 199, hues[kShirt]);
  FillSwatch(b, 244, hues[kTrousers]);
  FillSwatch(b, 289, hues[kHair]);
  if (!female) FillSwatch(b, 334, hues[kFacialHair]);

  hairField->SetText(kHairStyleTable[std::clamp(hairStyle, 0, kHairStyles - 1)].name);
  // From here the field's number is the item, such as 8251, while HandleChildNotify reads the same
  // number as a table row.
  hairField->editor.number = hairItem;
  hairField->Redraw();
  facialHairField->SetText(kFacialHairTable[std::clamp(facialHairStyle, 0, kFacialHairStyles - 1)].name);
  facialHairField->editor.number = facialHairItem;
  facialHairField->Redraw();
}

// Opens the drop-down list for a choice field. Clicks from other fields are ignored, as is facial
// hair on a female figure.
void CCharCreationGump::HandleChoiceClick(CGump* field) {
  const bool hair = field == hairField;
  if (!hair && (field != facialHairField || female)) return;
  // The list has no parent, yet the field's own coordinates serve, because the page stands at (0,
  // 0).
  const int x = field->x + (hair ? 0 : 3), y = field->y + (hair ? 0 : 3);
  auto* list = new CFramedListBoxGump(x, y, kListArt, hair ? 130 : 170, 30, 1, 902, 0);
  const int rows = hair ? (female ? kHairStyles : kMaleHairStyles) : kFacialHairStyles;
  // The row index is the item's id in the list, so list and table must keep the same order; a male
  // figure gets rows 0 to 9, without Buns.
  for (int i = 0; i < rows; ++i) list->AddItem(i, hair ? kHairStyleTable[i].name : kFacialHairTable[i].name);
  list->attachedInput = static_cast<CInputControlGump*>(field);
  list->Redraw(-1);
  list->AddGump(nullptr);
  // The list takes the mouse, then gets one drag by hand in its own coordinates, so it knows the
  // pointer's place before the mouse moves again.
  MouseManager::SetCapture(list);
  int mx = 0, my = 0;
  MouseManager::GetMousePos(mx, my);
  list->HandleMouseDrag(mx - list->x, my - list->y);
}

// Sorts the notice by sender: a colour panel opens its hue grid, a grid delivers a hue, and a
// choice field delivers a style row.
void CCharCreationGump::HandleChildNotify(CGump* child) {
  struct PanelPicker {
    Panel panel;
    Picker picker;
  };
  // Pants and skirt lead to the same picker, so the chosen hue carries over when the sex changes.
  static constexpr PanelPicker kPanelPickers[] = {
      {kHairPanel, kHair},   {kFacialHairPanel, kFacialHair}, {kSkinPanel, kSkin},
      {kShirtPanel, kShirt}, {kPantsPanel, kTrousers},        {kSkirtPanel, kTrousers},
  };
  for (const PanelPicker& pp : kPanelPickers) {
    if (child != panels[pp.panel]) continue;
    if (pp.picker == kFacialHair && female) return;
    CGump* picker = pickers[pp.picker];
    picker->visible = 1;
    RedrawCreationHueGrid(picker);
    picker->BringToFront(true);
    Redraw();
    return;
  }
  for (int k = 0; k < kPickers; ++k)
    if (child == pickers[static_cast<std::size_t>(k)]) {
      hues[static_cast<std::size_t>(k)] = CreationHueGridValue(child);
      Redraw();
      return;
    }
  if (child == hairField) {
    // Clamped because the number becomes a table index; row 3 gives Pony Tail and item 8253.
    hairStyle = std::clamp(hairField->editor.number, 0, kHairStyles - 1);
    hairItem = kHairStyleTable[hairStyle].item;
    Redraw();
  } else if (child == facialHairField) {
    facialHairStyle = std::clamp(facialHairField->editor.number, 0, kFacialHairStyles - 1);
    facialHairItem = kFacialHairTable[facialHairStyle].item;
    Redraw();
  }
}

void CCharCreationGump::ToggleSex() {
  female = female ? 0 : 1;
  maleButton->visible = female ? 0 : 1;
  femaleButton->visible = female ? 1 : 0;
  // Buns is not offered to male figures, so the style falls back to row 0, NONE, whose item is 0.
  // Other hair styles survive the change.
  if (!female && hairStyle == kBunsStyle) {
    hairStyle = 0;
    hairItem = 0;
  }
  for (CGump* g : {static_cast<CGump*>(facialHairField), static_cast<CGump*>(facialHairLabel),
                   static_cast<CGump*>(panels[kFacialHairPanel]), static_cast<CGump*>(panels[kPantsPanel])})
    g->visible = female ? 0 : 1;
  panels[kSkirtPanel]->visible = female ? 1 : 0;
  // These children were hidden while the figure was female and are redrawn as they come back.
  if (!female) {
    facialHairField->Redraw();
    facialHairLabel->Redraw();
    panels[kFacialHairPanel]->Redraw();
    panels[kPantsPanel]->Redraw();
  }
  Redraw();
}

void CCharCreationGump::HandleAccept() { OnCharCreationNext(this); }
void CCharCreationGump::HandleCancel() { OnCharCreationBack(this); }

// Builds the page once and afterwards shows the same one again with its entries.
CGump* OpenAppearancePage() {
  LoginScreenPointers& screens = LoginScreens();
  if (screens.appearancePage) {
    screens.appearancePage->visible = 1;
    return screens.appearancePage;
  }
  auto* page = new CCharCreationGump;
  screens.appearancePage = page;
  page->AddGump(nullptr);
  return page;
}

void OnCharCreationNext(CGump* screen) {
  CCharCreationGump* page = Page(screen);
  const char* name = page->nameField->Text();
  // Turns away empty and one-letter names; the page is hidden before the message box opens and
  // handed to it.
  if (std::strlen(name) <= 1) {
    page->visible = 0;
    CGumpManager::ShowMessageBox("Your character name is too short.", page, false, false);
    return;
  }
  if (CheckCharacterName(name) != 0) {
    page->visible = 0;
    CGumpManager::ShowMessageBox("Unacceptable name.", page, false, false);
    return;
  }
  page->visible = 0;
  LoginInfo& info = TheLoginInfo();
  // The name goes into LoginInfo twice, as the name being created and as the character to log in
  // with.
  CopyLoginText(info.creationName, name);
  CopyLoginText(info.characterName, name);
  LoginScreenPointers& screens = LoginScreens();
  // With a map already standing, the name has been stored and the page hidden, but no second map
  // is built.
  if (screens.cityMap) return;
  auto* map = new CEldmereMapGump(page, kMapArt);
  screens.cityMap = map;
  AddLoginFrameButtons(map);
  // An advanced character picks the city on the map. For the others the map is not linked in: a
  // random city is selected and the choice completed at once.
  if (AdvancedCharacter()) {
    map->AddGump(nullptr);
    return;
  }
  map->SelectCity(RandomInt(kCityCount));
  OnCityChoiceDone(map);
}

void OnCharCreationBack(CGump* screen) {
  LoginScreenPointers& screens = LoginScreens();
  if (CGump* profession = screens.professionPage) {
    if (AdvancedCharacter()) {
      profession->visible = 1;
    } else {
      // The pointer must be cleared after the delete, since the test below uses it to decide
      // whether to open a new profession page.
      delete profession;
      screens.professionPage = nullptr;
    }
  }
  if (!screens.professionPage) OpenProfessionPage();
  screen->visible = 0;
}
