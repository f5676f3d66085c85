/*
 * Holds the start and end of the single CApp state, with helpers that depend on it. startup takes
 * the program folder from the ExePath setting, reads two configuration files, loads character data
 * and speech keywords, and looks for map files. It sets started last, so a start that stops at a
 * bad ExePath can be tried again. shutdown empties the lists and clears that flag.
 */
#include "core/app.h"

#include <cstdio>
#include <new>

#include "core/config.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/random.h"
#include "core/speech_keywords.h"
#include "core/view_state.h"
#include "platform/exit_registry.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/settings_store.h"

namespace {

// Bit i stands for map i. With only map0.mul and map2.mul present the mask goes 1, then 3 at i =
// 1, then 7.
uint16_t FindMapFiles(const std::string& folder) {
  uint16_t mask = 0;
  for (unsigned i = 0; i < 16; ++i) {
    if (i == 1) {
      // Map 1 shares the file of map 0.
      if (mask != 0) mask |= 1u << 1;
      continue;
    }
    char name[32];
    std::snprintf(name, sizeof name, "map%u.mul", i);
    if (platform::FileExists(folder + name, true)) mask = static_cast<uint16_t>(mask | (1u << i));
  }
  return mask;
}

// A null name counts as empty, and a separator is added only when the folder ends in neither kind
// of slash.
std::string Joined(const std::string& folder, const char* name) {
  if (!name) name = "";
  if (folder.empty()) return std::string("./") + name;
  char last = folder.back();
  if (last == '\\' || last == '/') return folder + name;
  return folder + "/" + name;
}

}  // namespace

CApp& CApp::Instance() {
  static CApp app;
  return app;
}

void CApp::startup() {
  CApp& app = Instance();
  if (app.started) return;
  std::set_new_handler([] { OutOfMemoryStop(); });

  // Also drops what shutdown leaves behind, such as programFolder.
  app = CApp{};

  std::optional<std::string> exePath = platform::GetSetting("ExePath");
  if (!exePath || exePath->empty() || exePath->size() >= 260) {
    platform::ShowMessageBox(
        "Kestra Online does not appear to be installed correctly on your system.\n\nPlease re-install KS by running "
        "the setup.exe program located on your KS CD-ROM",
        "ERROR", platform::MB_OK | platform::MB_ICONERROR);
    return;
  }
  // The separator stays: "/games/ks/kestra" gives "/games/ks/", and FindMapFiles needs it because
  // it appends names directly. A bare file name gives an empty folder.
  std::size_t cut = exePath->find_last_of("\\/");
  app.programFolder = cut == std::string::npos ? std::string() : exePath->substr(0, cut + 1);

  app.nextLoginKey = 0;
  app.defaultChar = 0;
  readConfig("ks.cfg", true);
  // Must follow the ks.cfg read: loginServerFile was reset above, and login.cfg is the fallback
  // while it is still empty.
  readConfig(app.loginServerFile.empty() ? "login.cfg" : app.loginServerFile.c_str(), false);

  LoadCharData();
  LoadSpeechKeywords();

  app.fightingStyle[0] = 4;
  app.fightingStyle[1] = 0;
  app.fightingStyle[2] = 0;
  app.serverList.clear();
  app.characterList.clear();
  app.startingCities.clear();

  app.mapFilesPresent = FindMapFiles(app.programFolder);
  app.started = true;
}

void CApp::shutdown() {
  KSReport::message("CApp::shutdown: begin.\n");
  CApp& app = Instance();
  // A second call, or one without a completed startup, only writes the log line.
  if (!app.started) return;
  app.serverList.clear();
  app.characterList.clear();
  app.startingCities.clear();
  app.started = false;
  app.messengerPages.clear();
  app.messengerPageIndex = -1;
}

std::string CApp::get_HDpath(const char* name) { return Joined(Instance().programFolder, name); }

std::string CApp::get_CDpath(const char* name) {
  std::string cd = FileManager::getCDPath();
  if (cd.empty()) KSReport::fatal("CApp::get_CDpath: currently no code support for this hardware version of the client.\n");
  if (cd.back() == '\\' || cd.back() == '/') return cd + (name ? name : "");
  return cd + "\\" + (name ? name : "");
}

void CApp::ResetForTests() { Instance() = CApp{}; }

bool IsCriminalWarningFacet() {
  const CApp& app = CApp::Instance();
  // This flag decides alone, whatever the facet; without it, facets 1 and 2 give false.
  if (app.characterListFlags & 0x04) return true;
  return app.currentFacet != 1 && app.currentFacet != 2;
}

int DefaultCharacterHue() { return 1 + RandomInt(1000); }

void OutOfMemoryStop() {
  // The box must be seen: a full-screen display goes back to the window first (nothing is saved,
  // as memory has run out).
  if (IsFullScreen()) {
    platform::LeaveFullScreen();
    ViewState::Instance().fullScreen = false;
  }
  platform::ShowMessageBox(
      "There is not enough memory to continue execution.  If you do not have virtual memory enabled, this could be "
      "the problem. Otherwise, you may be low on disk space, or may need to increase the amount of space allocated "
      "for virtual memory.",
      "Out of memory", platform::MB_OK | platform::MB_ICONERROR);
  platform::ExitProgram(1);
}
