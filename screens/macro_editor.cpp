/*
 * Fills the macro page's controls from a copy of the macro list and carries each change of a
 * control back into the record shown. The buttons change which record is current and then refill
 * the page through RefreshMacroPage, while notifications run the other way, from a control to the
 * record. The shared macro list stays as it was until ApplyMacroPage copies the page's records
 * over it. SaveMacroList writes that shared list, so edits reach the file only when the apply
 * comes first.
 */
#include "screens/macro_editor.h"

#include "core/ks_report.h"
#include "gump/button_callbacks.h"
#include "gump/button_gump.h"
#include "gump/gump_manager.h"
#include "gump/input_control_gump.h"
#include "gump/macro_file.h"
#include "gump/macro_key_capture.h"
#include "gump/thumb_gump.h"
#include "platform/key_names.h"
#include "screens/macro_command_list.h"
#include "screens/option_labels.h"
#include "screens/options_gump.h"
#include "windows/macro_run.h"

namespace {

constexpr int kPage = OptionsGump::kMacroTab;
constexpr int kNewId = 10, kDeleteId = 11, kPreviousId = 12, kNextId = 13;
constexpr int kToggleOff = 2151, kToggleOffHover = 2152, kToggleOn = 2153, kToggleOnHover = 2154;
constexpr int kKeyFieldArt = 2443, kKeyFieldChars = 16;

template <typename G>
G* OnPage(OptionsGump& w, G* g) {
  g->page = static_cast<uint8_t>(kPage);
  g->AddGump(&w);
  return g;
}

CToggleControlGump* FlagBox(OptionsGump& w, int y) {
  auto* t = new CToggleControlGump(258, y, &w, kToggleOff, kToggleOn, 1, 902, "", 0, kToggleOff, kToggleOn);
  t->hoverArt = kToggleOffHover;
  t->hoverOnArt = kToggleOnHover;
  t->Redraw();
  return OnPage(w, t);
}

// The three pictures lie side by side: with up 2460 the button takes 2460 and 2461 in its
// constructor and 2462 for hovering, which is why the next button starts at 2463.
void AddButton(OptionsGump& w, int x, int up, int id) {
  auto* b = new CButtonGump(x, 111, &w, CButtonGump::kAutoRepeat, 0, &CallHandleButtonPress, up, up + 1);
  b->hoverArt = up + 2;
  b->buttonId = id;
  b->reportFlag = 1;
  OnPage(w, b);
}

void SetBox(CToggleControlGump* box, bool on) {
  box->state = on ? 1 : 0;
  box->Redraw();
}

// The macro being run is looked up by its place in the list, so it must not outlive the list.
void StopRunningMacro() {
  MacroRunState& run = MacroRun();
  run.running = false;
  run.paused = false;
  run.pauseTicks = 0;
  run.waitForTarget = 0;
  // The place is cleared together with the flags, because after the list is replaced the old index
  // may name another macro or none.
  run.current = -1;
  run.actionIndex = 0;
}

void TakeCapturedKey(OptionsGump& w, MacroRecord& m) {
  const CapturedKey key = CapturedMacroKey();
  // The scan code sits in bits 16 to 23, and the mask drops the flags above them: 0x013B0001 gives
  // 0x3B, which is 59.
  const int scanCode = static_cast<int>((key.keyData >> 16) & 0xFF);
  if (!MacroKeyReadsBack(key.vk, scanCode)) {
    KSReport::warning("OptionsGump: the key (virtual key %d, scan code %d) cannot be kept in 'macros.txt' as itself; "
                      "the macro keeps its key.\n",
                      key.vk, scanCode);
  } else {
    m.virtualKey = key.vk;
    m.scanField = scanCode << 16;
  }
  // Also runs after a refusal, so that the field shows the name of the key the record still holds.
  RefreshMacroPage(w);
}

}  // namespace

bool MacroKeyReadsBack(int virtualKey, int scanCode) {
  // Zero counts as no key for both codes, and kScanCodeCount itself is already out of range.
  if (scanCode <= 0 || scanCode >= platform::kScanCodeCount || virtualKey == 0) return false;
  const MacroRecord probe = MacroForScanCode(scanCode, false, false, false);
  if (probe.virtualKey != virtualKey) return false;
  const MacroArgumentNames names;
  // A trial round trip: the one-macro list is built as file bytes and parsed again with the loaded
  // key names. Anything but exactly one macro with the same scan field and virtual key means the
  // file could not hold this key.
  const std::vector<uint8_t> bytes = BuildMacrosFile({probe}, names);
  const MacroFileContents read = ParseMacrosFile(bytes, LoadedKeyNames(), names);
  return read.macros.size() == 1 && read.macros[0].scanField == probe.scanField &&
         read.macros[0].virtualKey == virtualKey;
}

void OptionsGump::BuildMacroPage() {
  macros = std::make_unique<MacroPage>();
  MacroPage& p = *macros;
  p.macros = Macros();
  // An empty list gets one blank record, so that index 0 is valid and the page has something to
  // edit.
  if (p.macros.empty()) p.macros.emplace_back();
  p.current = 0;
  p.commands = OnPage(*this, new CMacroListGump(130, 220, 314, 70, 0));
  AddButton(*this, 162, 2460, kNewId);
  AddButton(*this, 215, 2463, kDeleteId);
  AddButton(*this, 283, 2466, kPreviousId);
  AddButton(*this, 367, 2469, kNextId);
  p.shift = FlagBox(*this, 130);
  p.alt = FlagBox(*this, 158);
  p.ctrl = FlagBox(*this, 186);
  p.keyField = new CInputControlGump(143, 163, this, kKeyFieldArt, 0, 0, kKeyFieldChars, 1, 902, true, false, 0);
  p.keyField->leftMargin = 7;
  p.keyField->topMargin = 5;
  OnPage(*this, p.keyField);
  static constexpr int kLabelPlaces[6][2] = {{147, 135}, {212, 163}, {294, 135}, {294, 163}, {294, 191}, {147, 215}};
  AddRowLabels(*this, kMacroTab, kLabelPlaces, 6, kPage);
  // Must come last, since it writes to the key field, the three boxes and the command list without
  // testing them for null.
  RefreshMacroPage(*this);
}

void RefreshMacroPage(OptionsGump& w) {
  MacroPage& p = *w.macros;
  // Without a current macro the page goes blank: no key name, three cleared boxes and a single
  // empty line.
  const MacroRecord* m = p.Current();
  p.keyField->SetText(m ? platform::KeyNameOfScanCode(m->ScanCode()) : "");
  SetBox(p.shift, m && m->shift);
  SetBox(p.alt, m && m->alt);
  SetBox(p.ctrl, m && m->ctrl);
  p.commands->RemoveAllLines();
  if (m)
    for (const MacroAction& a : m->actions) p.commands->AddLine(a.type, a.argument, a.text.c_str());
  if (!m || static_cast<int>(m->actions.size()) < kMaxMacroActions) p.commands->AddLine(0, 0, nullptr);
}

void HandleMacroButton(OptionsGump& w, int buttonId) {
  if (!w.macros) return;
  MacroPage& p = *w.macros;
  // A caught key goes to whichever macro is current, so the field gives up the focus before that
  // changes.
  if (CGumpManager::Focus() == p.keyField) CGumpManager::ReleaseFocus();
  const int count = static_cast<int>(p.macros.size());
  switch (buttonId) {
    case kNewId:
      p.macros.emplace_back();
      // The count was taken before the insertion, so it is the index of the new last record.
      p.current = count;
      break;
    case kDeleteId:
      if (!p.Current()) return;
      // With three macros and current 2, the erase leaves two and current becomes 1. Deleting the
      // only macro gives -1, for which Current() returns null.
      p.macros.erase(p.macros.begin() + p.current);
      // The successor takes its place, or the predecessor when it was the last.
      if (p.current >= static_cast<int>(p.macros.size())) p.current = static_cast<int>(p.macros.size()) - 1;
      break;
    case kPreviousId:
      if (p.current <= 0) return;
      --p.current;
      break;
    case kNextId:
      if (p.current < 0 || p.current + 1 >= count) return;
      ++p.current;
      break;
    default: return;
  }
  RefreshMacroPage(w);
}

void HandleMacroPageNotify(OptionsGump& w, CGump* child) {
  if (!w.macros || !child) return;
  MacroPage& p = *w.macros;
  MacroRecord* m = p.Current();
  if (!m) return;
  if (child == p.keyField) {
    TakeCapturedKey(w, *m);
  } else if (child == p.ctrl) {
    m->ctrl = p.ctrl->state != 0;
  } else if (child == p.alt) {
    m->alt = p.alt->state != 0;
  } else if (child == p.shift) {
    m->shift = p.shift->state != 0;
  } else if (child == p.commands) {
    // The whole list is read again on each change, and the page is not refilled, so the lines
    // being edited stay in place.
    m->actions = p.commands->Actions();
  }
}

void ApplyMacroPage(OptionsGump& w) {
  if (!w.macros) return;
  // The run state refers to a place in the old list, so it is cleared before the list is
  // overwritten. The assignment copies, so the page keeps its own records and can be edited
  // further.
  StopRunningMacro();
  Macros() = w.macros->macros;
  MacroListReplaced();
}

void SaveMacroList() { SaveMacros(); }

const CGump* MacroKeyField(const OptionsGump& w) { return w.macros ? w.macros->keyField : nullptr; }
