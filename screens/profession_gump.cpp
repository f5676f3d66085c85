/*
 * Runs the page where a new character's profession is picked, either from a tree of picture
 * buttons or by setting three stats and three skills by hand. The constructor reads the records
 * and makes the sliders, skill fields and skill list once; ShowProfession then hides or shows
 * sliders and adds the buttons of the current level, after its caller has deleted the old ones.
 * Slider moves pass through StatSliderLink, which balances the group before the page's OnChange
 * copies the state into the creation data. Index -1 stands for the top level in current and for
 * the advanced choice in a button.
 */
#include "screens/profession_gump.h"

#include <algorithm>
#include <cstdio>

#include "core/language_manager.h"
#include "core/ks_report.h"
#include "gump/background_painters.h"
#include "gump/gump_manager.h"
#include "gump/gump_services.h"
#include "gump/html_box.h"
#include "gump/mouse_manager.h"
#include "net/login_info.h"
#include "platform/message_box.h"
#include "screens/acct_login_gump.h"
#include "screens/char_creation_gump.h"
#include "screens/description_box.h"
#include "screens/frame_buttons.h"
#include "screens/login_screens.h"
#include "screens/screen_files.h"
#include "screens/screen_parts.h"
#include "screens/stat_balance.h"
#include "world/skill_names.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr int kFrameArt = 2600, kBackdropArt = 1419, kButtonArt = 1417;
constexpr int kAdvancedArt = 5504, kAdvancedPressedArt = 5506, kPictureHitArt = 5545;
constexpr int kPictureX = 231, kPictureY = 51;
constexpr int kButtonX = 500, kButtonTop = 100, kButtonStep = 79;
constexpr int kTitleWidth = 145, kTitleBand = 85;
constexpr int kStatMinimum = 10, kStatMaximum = 60, kStatTotal = 80;
constexpr int kSkillMinimum = 0, kSkillMaximum = 50, kSkillTotal = 100;
constexpr int kKnobTrack = 96;
constexpr int kTextFont = 1, kTextHue = 1;
constexpr uint16_t kTitleColour = 0x6F5A;  // light parchment, over the dark frame
constexpr const char* kUniqueSkills = "You must have three unique skills chosen!";

struct ArtSize {
  int32_t w = 0, h = 0;
};
ArtSize SizeOf(int art) {
  ArtSize s;
  gumpsvc::Get().gumpSize(art, s.w, s.h);
  return s;
}

// The value is set as it is, without balancing, so the caller passes starting values that already
// add up to the group's total: 60 + 10 + 10 = 80 for the stats, 50 + 50 + 0 = 100 for the skills.
CSliderGump* AddSlider(CGump* page, StatSliderLink* group, int id, int x, int y, int minimum, int maximum, int value) {
  auto* s = new CSliderGump;
  s->x = x;
  s->y = y;
  s->minimum = minimum;
  s->maximum = maximum;
  s->value = value;
  s->visible = 0;
  group->Add(s, id);
  PlaceSliderKnob(s);
  s->AddGump(page);
  return s;
}

LanguageSection* ProfessionSection() {
  return LanguageManager::loadSection("professn", LanguageManager::getUserLanguageCodeString(), "professn", false,
                                      false, false);
}

const char16_t* Entry(const LanguageSection* section, int n) { return section && n >= 0 ? section->getStr(n, true) : nullptr; }

// Bitmap-font text with its top at y (the font draws from its baseline).
void DrawText(FrameBitmap* b, int x, int y, const char* text, int clipRight) {
  int32_t w = 0, h = 0, base = 0;
  gumpsvc::Get().calcInfo(kTextFont, text, &w, &h, &base);
  gumpsvc::Get().drawStringEllips(x, y + base, kTextFont, kTextHue, text, FrameBitmapTarget(b),
                                  {0, 0, std::min<int>(clipRight, b->width), b->height});
}

}  // namespace

bool& AdvancedCharacter() {
  static bool advanced = false;
  return advanced;
}

bool IsProfessionSkillAllowed(int skill) {
  const SkillName* s = GetSkillName(skill);
  if (!s) return true;
  std::string name = s->name;
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return name != "stealth" && name != "remove trap" && name != "necromancy";
}

void PlaceSliderKnob(CSliderGump* s) {
  if (!s || !s->knob || s->maximum <= 0) return;
  // The position is measured from 0, not from minimum: a stat of 10 with maximum 60 puts the knob
  // at 10 * 96 / 60 = 16, and 60 puts it at 96. The test above keeps a maximum of 0 out of the
  // division.
  s->knob->x = std::clamp(s->value, 0, s->maximum) * kKnobTrack / s->maximum;
}

// ---- StatSliderLink

StatSliderLink::StatSliderLink(int32_t total_, int32_t floor_, int32_t id, SliderListener* l, ProfessionGump* o)
    : total(total_), floor(floor_), groupId(id), listener(l), owner(o) {}

void StatSliderLink::Add(CSliderGump* slider, int32_t id) {
  // The id travels in listenerArgument, by which OnChange finds the slider that moved, so ids must
  // differ within a group.
  slider->listener = this;
  slider->listenerArgument = id;
  sliders.push_back(slider);
}

void StatSliderLink::OnChange(int32_t sliderId) {
  for (CSliderGump* s : sliders)
    if (s->listenerArgument == sliderId) Balance(s);
  // Told after the balancing, so the page reads the adjusted values of the whole group.
  if (listener) listener->OnChange(groupId);
}

void StatSliderLink::Balance(CSliderGump* moved) {
  if (sliders.size() != 3) return;
  std::array<BalancedValue, 3> values;
  int movedIndex = -1;
  for (std::size_t i = 0; i < 3; ++i) {
    values[i] = {sliders[i]->value, sliders[i]->minimum, sliders[i]->maximum};
    if (sliders[i] == moved) movedIndex = static_cast<int>(i);
  }
  BalanceGroup(values, movedIndex, total, floor);
  for (std::size_t i = 0; i < 3; ++i) {
    // The moved slider is written back too, with whatever BalanceGroup left for it. These are
    // plain assignments, so they do not lead back into OnChange.
    sliders[i]->value = values[i].value;
    PlaceSliderKnob(sliders[i]);
  }
}

// ---- ProfessionButton

ProfessionButton::ProfessionButton(ProfessionGump* p, int r, int x_, int y_)
    : CGump(x_, y_, nullptr, nullptr, 1, 0, 0), page(p), record(r) {
  debugName = "profession button";
  const ArtSize s = SizeOf(kButtonArt);
  width = s.w;
  height = s.h;
}

void ProfessionButton::Draw(const ScreenRect& dirty) {
  if (!visible) return;
  const DrawTarget& t = CGumpManager::CurrentTarget();
  const ScreenRect r = ScreenRectOf();
  gumpsvc::Get().drawGump(SpanCopyTransparent, kButtonArt, dirty, r.left, r.top, t);
  // The advanced choice has its own pair of pictures, two numbers apart (5504 and 5506), while a
  // record's pressed picture is art + 1.
  int picture = pressed ? kAdvancedPressedArt : kAdvancedArt;
  if (record >= 0 && record < static_cast<int>(page->professions.size()))
    picture = page->professions[static_cast<std::size_t>(record)].art + (pressed ? 1 : 0);
  gumpsvc::Get().drawGump(SpanCopyTransparent, picture, dirty, r.left + 9, r.top + 8, t);
}

int ProfessionButton::HitTest(int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; }

void ProfessionButton::HandleLButtonDown(int, int) { pressed = 1; }

// The pressed state and the capture are cleared before the page is told, while the button still
// exists. The release position plays no part.
void ProfessionButton::HandleLButtonUp(int, int) {
  pressed = 0;
  MouseManager::SetCapture(nullptr);
  // The page deletes its buttons, this one too: nothing of it is touched afterwards.
  page->OnProfessionButton(this);
}

// ---- ProfessionSkillField

ProfessionSkillField::ProfessionSkillField(int x_, int y_, ProfessionGump* p, int32_t id_)
    : CFramedInputControlGump(x_, y_, p, Size{105, 25}, 0, 30, 1, 902, true, false, false), page(p), id(id_) {
  debugName = "profession skill field";
  editor.readOnly = true;
  hoverHue = 696;
  activeHue = 35;
  tooltipId = -1;
  SetText("Click here");
  visible = 0;
  Redraw();
}

void ProfessionSkillField::HandleLButtonUp(int, int) {
  MouseManager::SetCapture(nullptr);
  page->OnChange(id);
}

// ---- SkillScrollChoiceGump

SkillScrollChoiceGump::SkillScrollChoiceGump(ProfessionGump* p, int x_, int y_)
    : CScrollChoiceGump(p, 3000, x_, y_, 224, 214, nullptr, false, false), page(p) {
  debugName = "skill scroll choice gump";
  font = 9;
  // A right click must not delete the page's list: it hides with the page's choice instead.
  closeOnRightClick = 0;
}

void SkillScrollChoiceGump::SelectAt(int px, int py) {
  const int row = RowAt(px, py);
  if (row < 0 || row >= count) return;
  visible = 0;
  // Must be set before the call, because OnChange reads chosenRow to find the skill.
  chosenRow = row;
  page->OnChange(ProfessionGump::kSkillListId);
}

// ---- ProfessionGump

ProfessionGump::ProfessionGump() : CGump(0, 0, nullptr, nullptr, 1, kWidth, kHeight) {
  debugName = "profession gump";
  tooltipId = -1;
  AddLoginFrameButtons(this);
  // Redraw draws into this bitmap and returns at once without one, so it has to exist first. The
  // Redraw below runs before the sliders are made, which works because it reads them only while
  // advancedMode is set.
  SetFrameBitmap(0, kWidth, kHeight);
  LoadProfessions();
  LinkProfessionParents(professions);
  Redraw();
  UpdateDescription();

  upButton = new CSimpleButtonGump(4506, 4509, 4510, this, kUpId);
  upButton->x = 200;
  upButton->y = 356;
  upButton->AddGump(this);

  statsGroup = new StatSliderLink(kStatTotal, kStatTotal, kStatsGroupId, this, this);
  static constexpr int kStatYs[3] = {137, 167, 197};
  static constexpr int kStatStart[3] = {60, 10, 10};
  for (int i = 0; i < 3; ++i)
    statSliders[static_cast<std::size_t>(i)] =
        AddSlider(this, statsGroup, 1 + i, 500, kStatYs[i], kStatMinimum, kStatMaximum, kStatStart[i]);

  skillsGroup = new StatSliderLink(kSkillTotal, kSkillTotal, kSkillsGroupId, this, this);
  static constexpr int kSkillYs[3] = {256, 289, 319};
  static constexpr int kSkillStart[3] = {50, 50, 0};
  for (int i = 0; i < 3; ++i) {
    // Ids run on through the page: stat sliders 1 to 3, skill sliders 4 to 6, skill fields 7 to 9.
    // OnChange subtracts 7 from a field's id to get its slot, so these numbers and its cases
    // change together.
    skillSliders[static_cast<std::size_t>(i)] =
        AddSlider(this, skillsGroup, 4 + i, 500, kSkillYs[i], kSkillMinimum, kSkillMaximum, kSkillStart[i]);
    auto* field = new ProfessionSkillField(350, kSkillYs[i], this, 7 + i);
    field->AddGump(this);
    skillFields[static_cast<std::size_t>(i)] = field;
  }

  skillList = new SkillScrollChoiceGump(this, 120, 137);
  int row = 0;
  // rowSkills stays parallel to the list's rows: row goes up for accepted skills alone, and the
  // skill is stored after AddChoice has taken its name. A skill that is not allowed therefore
  // leaves no gap.
  for (uint8_t skill : SkillSortIndex()) {
    if (!IsProfessionSkillAllowed(skill)) continue;
    const SkillName* name = GetSkillName(skill);
    if (!name || !skillList->AddChoice(row, name->name.c_str(), CScrollChoiceGump::kDefaultHue)) break;
    skillList->rowSkills.push_back(skill);
    ++row;
  }
  skillList->Redraw();
  skillList->visible = 0;
  skillList->AddGump(this);

  AddPushButton(this, 610, 445, 5540, 5541, 5542, &OnProfessionNext);
  AddPushButton(this, 586, 445, 5537, 5538, 5539, &OnProfessionBack);

  // Needs the sliders and fields to exist, as it sets their visible flags without a null test.
  ShowProfession(-1);
  chosenSkills = {kNoSkill, kNoSkill, kNoSkill};
  NewCharacter& c = TheLoginInfo().creation;
  for (int i = 0; i < 3; ++i) c.skill[i] = 0;
}

ProfessionGump::~ProfessionGump() {
  delete descriptionBox;
  descriptionBox = nullptr;
  delete statsGroup;
  delete skillsGroup;
  // Cleared only if it still points to this page, so deleting an old page does not drop the
  // pointer to a newer one.
  if (LoginScreens().professionPage == this) LoginScreens().professionPage = nullptr;
}

void ProfessionGump::LoadProfessions() {
  professions.clear();
  std::optional<std::vector<uint8_t>> bytes = ReadScreenFile("prof.txt", kMaxProfessionFileBytes);
  if (!bytes) {
    KSReport::error("ProfessionGump::LoadProfessions: cannot open 'prof.txt'; only the advanced choice is offered.\n");
    return;
  }
  professions = ParseProfessions(*bytes);
}

void ProfessionGump::DeleteProfessionButtons() {
  std::vector<ProfessionButton*> old;
  // The member is emptied before the deletes, so code reached from a destructor finds no pointer
  // to a button already gone.
  old.swap(buttons);
  for (ProfessionButton* b : old) delete b;
}

// Shows one of three things: a category's children, a profession's own stats and skills, or, for
// an index outside the records, the top level with the advanced choice last. Callers with buttons
// on the page delete them first, since this adds to the list without clearing it.
void ProfessionGump::ShowProfession(int record) {
  for (CSliderGump* s : statSliders) s->visible = 0;
  for (CSliderGump* s : skillSliders) s->visible = 0;
  for (ProfessionSkillField* f : skillFields) f->visible = 0;
  advancedMode = 0;
  AdvancedCharacter() = false;
  const bool exists = record >= 0 && record < static_cast<int>(professions.size());
  int y = kButtonTop;
  auto addButton = [&](int r) {
    auto* b = new ProfessionButton(this, r, kButtonX, y);
    b->AddGump(this);
    buttons.push_back(b);
    y += kButtonStep;
  };
  if (exists && professions[static_cast<std::size_t>(record)].category) {
    for (const std::string& child : professions[static_cast<std::size_t>(record)].children) {
      const int found = FindProfession(professions, child);
      if (found < 0) {
        char text[512];
        std::snprintf(text, sizeof text,
                      "Couldn't find Profession %s in profession.txt.  Please insure that KS is fully installed on "
                      "your computer.",
                      child.c_str());
        KSReport::error("ProfessionGump::ShowProfession: %s\n", text);
        platform::ShowMessageBox(text, "Profession Gump", platform::MB_OK);
        break;
      }
      addButton(found);
    }
    Redraw();
    return;
  }
  if (exists) {
    const ProfessionRecord& p = professions[static_cast<std::size_t>(record)];
    for (CSliderGump* s : statSliders) s->visible = 1;
    for (CSliderGump* s : skillSliders) s->visible = 1;
    // Makes Redraw print the names and numbers for a plain profession too; AdvancedCharacter()
    // stays false and the skill fields stay hidden.
    advancedMode = 1;
    const int16_t stats[3] = {p.strength, p.dexterity, p.intelligence};
    for (std::size_t i = 0; i < 3; ++i) {
      CSliderGump* s = statSliders[i];
      // Values are clamped one by one, not balanced: a record without stats shows 10, 10 and 10,
      // and a strength of 75 becomes 60.
      s->value = std::clamp<int32_t>(stats[i], s->minimum, s->maximum);
      PlaceSliderKnob(s);
      const ProfessionRecord::Skill skill = p.SkillAt(i);
      skillSliders[i]->value = std::clamp<int32_t>(skill.value, kSkillMinimum, kSkillMaximum);
      PlaceSliderKnob(skillSliders[i]);
      // The id comes from the profession reader's own table and is later looked up with
      // GetSkillName, so both must number the skills alike. A missing skill arrives as kNoSkill,
      // which OnProfessionNext refuses.
      chosenSkills[i] = skill.id;
    }
    Redraw();
    // Kept for StoreChoices, which writes it as professionChoice, so it has to be set before
    // OnProfessionButton calls OnProfessionNext.
    lastDescription = p.description;
    return;
  }
  for (std::size_t i = 0; i < professions.size(); ++i)
    if (professions[i].topLevel) addButton(static_cast<int>(i));
  addButton(-1);
  Redraw();
}

void ProfessionGump::OnProfessionButton(ProfessionButton* button) {
  // Read before the buttons are deleted, because button is one of them.
  const int record = button->record;
  if (record >= 0) {
    DeleteProfessionButtons();
    ShowProfession(record);
    previous = current;
    current = record;
    // A category only shows its children; a profession goes on at once.
    if (!professions[static_cast<std::size_t>(record)].category) OnProfessionNext(this);
    UpdateDescription();
    Redraw();
    return;
  }
  // Set here because ShowProfession, which would clear it, is not called on this path. The sliders
  // keep the values they last had, while the skills start again as unset.
  AdvancedCharacter() = true;
  DeleteProfessionButtons();
  for (CSliderGump* s : statSliders) s->visible = 1;
  for (CSliderGump* s : skillSliders) s->visible = 1;
  advancedMode = 1;
  for (ProfessionSkillField* f : skillFields) {
    f->visible = 1;
    f->SetText("Click here");
    f->Redraw();
  }
  chosenSkills = {kNoSkill, kNoSkill, kNoSkill};
  delete descriptionBox;
  descriptionBox = nullptr;
  UpdateDescription();
  Redraw();
}

void ProfessionGump::OnChange(int32_t id) {
  switch (id) {
    case kUpId:
      // A listed record leads to its category, an unlisted one to -1. In the advanced choice
      // current is already -1, and ShowProfession(-1) then ends that mode.
      if (current >= 0) current = professions[static_cast<std::size_t>(current)].parent;
      DeleteProfessionButtons();
      ShowProfession(current);
      UpdateDescription();
      break;
    case 7:
    case 8:
    case 9:
      skillList->visible = 1;
      skillFieldOpen = id - 7;
      // The list shares its corner (120, 137) with the description box, so it is brought to the
      // front to lie over it.
      skillList->BringToFront(true);
      break;
    case kSkillListId: {
      const int row = skillList->chosenRow;
      if (row >= 0 && row < static_cast<int>(skillList->rowSkills.size())) {
        const int skill = skillList->rowSkills[static_cast<std::size_t>(row)];
        chosenSkills[static_cast<std::size_t>(skillFieldOpen)] = skill;
        ProfessionSkillField* f = skillFields[static_cast<std::size_t>(skillFieldOpen)];
        const SkillName* name = GetSkillName(skill);
        f->SetText(name ? name->name.c_str() : "");
        f->Redraw();
      }
      break;
    }
    default: break;
  }
  // Reached for every id, the group ids sent by the sliders included, so the stored choices follow
  // each change on the page.
  StoreChoices();
  Redraw();
}

std::u16string ProfessionGump::GetDescription(int number) const {
  const LanguageSection* section = ProfessionSection();
  int empty = 0;
  // The section holds the titles, one empty entry, the general text, and then one text per title
  // in the same order. With three titles the empty entry is 3, the general text is 4, and title 1
  // has its text at 3 + 2 + 1 = 6.
  while (const char16_t* e = Entry(section, empty)) {
    if (!*e) break;
    ++empty;
  }
  if (number < 0) {
    const char16_t* general = Entry(section, empty + 1);
    return general ? general : u"";
  }
  const char16_t* title = Entry(section, number);
  const char16_t* text = Entry(section, empty + 2 + number);
  std::u16string out = title ? title : u"";
  out += u"\n";
  if (text) out += text;
  return out;
}

void ProfessionGump::UpdateDescription() {
  // The numbers are those GetDescription takes: -1 for the general text, 0 for the advanced
  // choice, and a record's description shifted by one because title 0 is taken. A description of 4
  // asks for title 5.
  int number = -1;
  if (current >= 0) {
    number = professions[static_cast<std::size_t>(current)].description + 1;
  } else if (AdvancedCharacter()) {
    number = 0;
  }
  delete descriptionBox;
  descriptionBox = MakeDescriptionBox(this, 120, 137, 219, 214, GetDescription(number));
}

void ProfessionGump::Redraw() {
  FrameBitmap* b = CurrentBitmap();
  if (!b) return;
  std::fill(b->pixels, b->pixels + static_cast<std::size_t>(b->width) * b->height, uint16_t{0});
  DrawFrameRect(80, 80, 546, 352, kFrameArt, b, false);
  const DrawTarget t = FrameBitmapTarget(b);
  const ScreenRect all{0, 0, b->width, b->height};
  gumpsvc::Get().drawGump(SpanCopy, kBackdropArt, all, 145, 57, t);
  gumpsvc::Get().drawGump(SpanCopyTransparent, kButtonArt, all, 222, 44, t);
  if (advancedMode) {
    static constexpr const char* kStatNames[3] = {"Strength", "Dexterity", "Intelligence"};
    // The text rows follow the sliders placed in the constructor: 9 below a stat slider's top (137
    // gives 146) and 14 below a skill slider's (256 gives 270). Move both together.
    static constexpr int kStatRows[3] = {146, 176, 206};
    static constexpr int kSkillRows[3] = {270, 303, 333};
    char number[16];
    for (std::size_t i = 0; i < 3; ++i) {
      DrawText(b, 360, kStatRows[i], kStatNames[i], b->width);
      std::snprintf(number, sizeof number, "%d", statSliders[i]->value);
      DrawText(b, 460, kStatRows[i], number, b->width);
      const SkillName* skill = GetSkillName(chosenSkills[i]);
      DrawText(b, 360, kSkillRows[i], skill ? skill->name.c_str() : "", 440);
      std::snprintf(number, sizeof number, "%d", skillSliders[i]->value);
      DrawText(b, 460, kSkillRows[i], number, 500);
    }
  }
  const LanguageSection* section = ProfessionSection();
  gumpsvc::UnicodeTextScope font(2);
  // Titles are drawn into the page's bitmap, not by the buttons, so after a change of buttons they
  // are right only once Redraw has run.
  for (ProfessionButton* button : buttons) {
    const int entry = button->record >= 0 ? professions[static_cast<std::size_t>(button->record)].description + 1 : 0;
    const char16_t* title = Entry(section, entry);
    if (!title) continue;
    int32_t w = 0, h = 0;
    gumpsvc::Get().unicodeCalcInfoWrap(title, kTitleWidth, &w, &h);
    // The title takes the 145 pixels left of the button and is centred in a band of 85: a text 25
    // high starts 30 below the button's top.
    gumpsvc::Get().unicodeDrawWrap(title, kTitleWidth, button->x - kTitleWidth, button->y + (kTitleBand - h) / 2,
                                   kTitleColour, t, all);
  }
  const int picture = current >= 0 ? professions[static_cast<std::size_t>(current)].art : kAdvancedArt;
  gumpsvc::Get().drawGump(SpanCopyTransparent, picture, all, kPictureX, kPictureY, t);
}

void ProfessionGump::StoreChoices() {
  LoginInfo& info = TheLoginInfo();
  NewCharacter& c = info.creation;
  for (std::size_t i = 0; i < 3; ++i) {
    // kNoSkill (-1) becomes 0, which is also a real skill id, so the stored skills alone do not
    // tell whether a choice was made.
    c.skill[i] = static_cast<uint8_t>(std::max(0, chosenSkills[i]));
    c.skillValue[i] = static_cast<uint8_t>(std::clamp(skillSliders[i]->value, kSkillMinimum, kSkillMaximum));
  }
  c.strength = static_cast<uint8_t>(std::clamp(statSliders[0]->value, kStatMinimum, 255));
  c.dexterity = static_cast<uint8_t>(std::clamp(statSliders[1]->value, kStatMinimum, 255));
  c.intelligence = static_cast<uint8_t>(std::clamp(statSliders[2]->value, kStatMinimum, 255));
  info.professionChoice = lastDescription;
}

void ProfessionGump::Draw(const ScreenRect& dirty) { CGump::Draw(dirty); }

void ProfessionGump::HandleLButtonDown(int px, int py) {
  // The press area takes its size from a picture of its own and its corner from the profession
  // picture; a press there goes up one level.
  const ArtSize s = SizeOf(kPictureHitArt);
  if (px >= kPictureX && py >= kPictureY && px < kPictureX + s.w && py < kPictureY + s.h) OnChange(kUpId);
}

void ProfessionGump::HandleLButtonUp(int, int) { MouseManager::SetCapture(nullptr); }

// ---- the page's Next and Back

void OnProfessionNext(CGump* screen) {
  auto* page = static_cast<ProfessionGump*>(screen);
  const auto& s = page->chosenSkills;
  const bool allChosen = s[0] != kNoSkill && s[1] != kNoSkill && s[2] != kNoSkill;
  if (!allChosen || s[0] == s[1] || s[0] == s[2] || s[1] == s[2]) {
    page->visible = 0;
    CGumpManager::ShowMessageBox(kUniqueSkills, page, false, false);
    return;
  }
  OpenAppearancePage();
  page->visible = 0;
  // Stored after the next page has been opened, so that page's opening code cannot count on these
  // values being there yet.
  page->StoreChoices();
}

void OnProfessionBack(CGump* screen) {
  CLoginGump* selection = LoginScreens().characterSelection;
  if (selection && selection->count > 0) {
    selection->visible = 1;
  } else {
    // With no characters listed there is no selection to return to. The call gets screen while it
    // still exists; the delete below comes last, and the caller must not use the page afterwards.
    ReconnectLoginServer(screen);
  }
  delete screen;
  LoginScreens().professionPage = nullptr;
}

CGump* OpenProfessionPage() {
  auto* page = new ProfessionGump;
  LoginScreens().professionPage = page;
  page->AddGump(nullptr);
  return page;
}
