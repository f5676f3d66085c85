#include "tools/sampledata/lib/user_files.h"

#include "gump/desktop_file.h"
#include "gump/macro_file.h"
#include "tools/sampledata/lib/installation.h"

namespace sampledata {

namespace {
constexpr int kF5 = 0x3F, kF6 = 0x40, kF7 = 0x41;

DesktopRecord At(uint8_t type, int x, int y) {
  DesktopRecord r;
  r.type = type;
  r.x = x;
  r.y = y;
  return r;
}
}  // namespace

std::vector<MacroRecord> SampleMacros() {
  MacroRecord say = MacroForScanCode(kF5, false, false, false);
  // The test shard answers the word with a target cursor 2 s later, which F7 then answers.
  say.actions = {{kMacroSay, 0, u"target"}};
  MacroRecord pack = MacroForScanCode(kF6, false, false, false);
  pack.actions = {{kMacroOpen, kMacroBackpack, u""}};
  MacroRecord target = MacroForScanCode(kF7, false, false, false);
  target.actions = {{kMacroWaitForTarg, 0, u""}, {kMacroLastTarget, 0, u""}};
  return {say, pack, target};
}

std::vector<uint8_t> SampleDefaultDesktop() {
  DesktopFile file;
  DesktopRecord journal = At(kDskText, 10, 330);
  journal.width = 300;
  journal.height = 140;
  // The default layout ignores the serial; its container record opens the player's backpack.
  file.records = {At(kDskStatus, 650, 10), At(kDskPaperdoll, 400, 20), At(kDskContainer, 420, 250), journal};
  return BuildDesktopFile(file);
}

bool WriteUserFiles(const std::string& folder) {
  return WriteText(folder, "keynames.txt", BuildKeyNamesFile()) &&
         WriteFile(folder, "macros.txt", BuildMacrosFile(SampleMacros(), MacroArgumentNames{})) &&
         WriteFile(folder, "desktop.nwb", SampleDefaultDesktop());
}

}  // namespace sampledata
