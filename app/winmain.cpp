/*
 * Starts the program in a fixed order, runs the main loop and takes the program down again.
 * StartProgram starts the managers, turns the start away if another copy or the patcher runs or
 * the desktop has too few colours, and then builds the player, the window, the sound and the
 * network objects. RunProgram runs the loop and then frees the objects held in globals. The
 * managers' own shutdowns are registered for process exit as each one starts, so the order of the
 * start calls also fixes the order of the shutdowns.
 */
#include "app/winmain.h"

#include <functional>
#include <string>

#include "app/app_object.h"
#include "app/frame.h"
#include "app/main_loop.h"
#include "app/main_window.h"
#include "app/wiring.h"
#include "core/app.h"
#include "core/config.h"
#include "core/file_manager.h"
#include "core/ks_report.h"
#include "core/language_manager.h"
#include "core/memory_manager.h"
#include "core/speech_filters.h"
#include "core/tick_source.h"
#include "gump/do_nothing.h"
#include "gump/gump_manager.h"
#include "gump/mouse_manager.h"
#include "media/intro_movie.h"
#include "media/music_manager.h"
#include "media/sound_manager.h"
#include "net/gms_socket.h"
#include "net/igr_session.h"
#include "net/network.h"
#include "net/packet_manager.h"
#include "platform/display.h"
#include "platform/exit_registry.h"
#include "platform/message_box.h"
#include "platform/named_lock.h"
#include "platform/system_cursor.h"
#include "render/font_manager.h"
#include "render/graphic_manager.h"
#include "render/hue_manager.h"
#include "render/light_manager.h"
#include "render/skip_draw.h"
#include "scene/draw_manager.h"
#include "scene/weather_manager.h"
#include "windows/input_window.h"
#include "windows/text_manager.h"
#include "world/anim_data.h"
#include "world/body_types.h"
#include "world/data_cache.h"
#include "world/def_tables.h"
#include "world/draw_grid.h"
#include "world/map_manager.h"
#include "world/multi_manager.h"
#include "world/object_manager.h"
#include "world/object_ref_list.h"
#include "world/path_manager.h"
#include "world/placement_preview.h"
#include "world/player_object.h"
#include "world/region_manager.h"
#include "world/skill_names.h"
#include "world/verdata.h"
#include "world/version_manager.h"


namespace {

// Held for the whole run: marks a running client ("KsClientApp").
platform::NamedLock& InstanceMapping() {
  // Built on the first call; the refusal, the exit entry and the test reset all reach the same
  // lock through here.
  static platform::NamedLock lock;
  return lock;
}

// Starts a manager and registers its shutdown right behind it, so shutdowns run in reverse order.
void Start(const char* shutdownName, const std::function<void()>& startup, std::function<void()> shutdown) {
  if (startup) startup();
  // Registered only after the start-up has returned, so a start-up that ends the process leaves no
  // shutdown of its own behind. A null shutdown still gets a named entry, which runs DoNothing.
  platform::AtExit(shutdownName, shutdown ? std::move(shutdown) : std::function<void()>(&DoNothing));
}

// Neither way out may come back: the callers have no path for carrying on after a refusal. They
// all pass false for runShutdowns, so the managers already started are left as they are and the
// process just ends.
[[noreturn]] void Refuse(const char* text, const char* caption, unsigned icon, bool runShutdowns, int code) {
  platform::ShowMessageBox(text, caption, platform::MB_OK | icon);
  if (runShutdowns) platform::ExitProgram(code);
  platform::ExitImmediately(code);
}

// Moving a line here moves its shutdown too: SoundManager starts after MusicManager and so is shut
// down before it, and MemoryManager goes after all the others in this list.
void StartManagers() {
  Start("MemoryManager::shutdown", &MemoryManager::start, &MemoryManager::shutdown);
  // There is nothing to start, only a clearing at exit. Its early place means the registry is
  // emptied after the managers below have shut down.
  Start("PointerRegistry::delete", nullptr, [] { PointerRegistry::Instance().Clear(); });
  Start("DefTableSet::FreeAll", &DefTableSet::LoadAll, &DefTableSet::FreeAll);
  platform::AtExit("DoNothing", &DoNothing);
  MonochromeMonitor::clear();
  MonochromeMonitor::setMode(2);
  Start("FileManager::shutdown", &FileManager::startup, &FileManager::shutdown);
  Start("MouseManager::shutdown", &MouseManager::startup, &MouseManager::shutdown);
  Start("GraphicManager::shutdown", &GraphicManager::startup, &GraphicManager::shutdown);
  Start("ClearDrawMap:none", &ClearDrawMap, nullptr);
  Start("DrawManager:none", &DrawManager::startup, nullptr);
  Start("TextManager::shutdown", &TextManager::startup, &TextManager::shutdown);
  Start("MapManager:none", &MapManager::startup, nullptr);
  Start("SkipDrawHandler:none", &SkipDrawHandler::startup, nullptr);
  Start("CVersionManager::shutdown", &CVersionManager::startup, &CVersionManager::shutdown);
  KSIGR::CreateListMutex();  // nothing registered
  Start("HueManager:none", &HueManager::startup, nullptr);
  Start("FontManager::shutdown", &FontManager::startup, &FontManager::shutdown);
  Start("CObjectManager::shutdown", &CObjectManager::startup, &CObjectManager::shutdown);
  Start("CGumpManager::shutdown", &CGumpManager::startup, &CGumpManager::shutdown);
  // The start-up is only a trace line, but the shutdown is a real one.
  Start("PacketManager::shutdown", [] { KSReport::trace("PacketManager::startup: begin.\n"); },
        &PacketManager::shutdown);
  // The application framework's step: it only clears the cursor timer's id.
  Start("CWinApp::shutdown", [] { KSReport::trace("CWinApp::startup(): begin.\n"); CursorTimerId() = 0; }, nullptr);
  Start("CDHDCache::shutdown", &CDHDCache::startup, &CDHDCache::shutdown);
  Start("CApp::shutdown", &StartApplicationObject, &StopApplicationObject);
  Start("MusicManager::~CMusicManager", &MusicManager::CMusicManager, &MusicManager::DestroyMusicManager);
  Start("SoundManager::~CSoundManager", &SoundManager::CSoundManager, &SoundManager::DestroySoundManager);
  Start("PathManager::shutdown", &PathManager::startup, &PathManager::shutdown);
  Start("ObjectRefList:none", &ObjectRefList::Clear, nullptr);
  Start("MultiManager:none", &MultiManager::startup, nullptr);
  Start("RegionManager::shutdown", &RegionManager::startup, &RegionManager::shutdown);
  Start("WeatherManager::shutdown", &WeatherManager::startup, &WeatherManager::shutdown);
  Start("animCrap:none", &animCrap::Load, nullptr);
  Start("thelightthingie::shutdown", &thelightthingie::startup, &thelightthingie::shutdown);
  InitBodyTypes();  // nothing registered
}

// Runs after StartManagers and, when it does not refuse, leaves the instance name held for the
// rest of the run.
void RefuseSecondInstance() {
  bool existed = false;
  // Failing to take the name counts the same as finding it already there.
  if (!InstanceMapping().Acquire("KsClientApp", &existed) || existed) {
    // Let go before the message box, which would otherwise keep this process holding the name for
    // as long as it stays open.
    InstanceMapping().Release();
    Refuse("Another instance of KS is already running.", "ERROR", platform::MB_ICONERROR, false, 1);
  }
  if (platform::NamedLock::Exists("KsPatchApp"))
    Refuse("An instance of KS Patch is already running.", "ERROR", platform::MB_ICONERROR, false, 1);
}

void RequireColourDepth() {
  // The text speaks of 16-bit mode, but deeper modes pass as well: 32 bits per pixel starts, 8 is
  // refused.
  if (platform::GetDesktopInfo().bitsPerPixel < 16)
    Refuse(
        "ERROR: Kestra Online requires that Windows be in 16-bit color mode in order to run.\n\nPlease go to the "
        "Windows Display Settings in the Control Panel and change the color setting before attempting to run KS.",
        "Error: Color Mode", platform::MB_ICONERROR, false, 1);
}

// Only ever clears the setting, so a configured "no" also stands on larger desktops. A 640x480
// desktop always clears it; an 800x600 one does so only when the play window is set to 800x600
// too.
void SetWindowResizePermission() {
  platform::DesktopInfo d = platform::GetDesktopInfo();
  if (d.width == 640 && d.height == 480) Config().allowWindowResize = false;
  if (d.width == 800 && d.height == 600 && Config().gamePlayWindowSize == "800x600")
    Config().allowWindowResize = false;
}

// Runs once the main loop has returned. The pointers go back to null after each delete because
// other code, such as the key handling, tests g_InputWindow before using it.
void ExitSequence() {
  LanguageManager::shutdown();
  // StartProgram also registers this call for exit, so it has to bear being run a second time.
  StopCursorTimerUnderDisplayLock();
  DeletePlayerObject();
  delete g_InputWindow;
  g_InputWindow = nullptr;
  NetShutdown();
  delete g_NetInfo;
  g_NetInfo = nullptr;
  TextManager::CloseJournalFile();
  // The call to Free goes through the pointer and needs the test; the delete after it accepts
  // null.
  if (g_PlacementPreview) g_PlacementPreview->Free();
  delete g_PlacementPreview;
  g_PlacementPreview = nullptr;
  delete g_GMSSock;
  g_GMSSock = nullptr;
}

}  // namespace

void StartProgram(int showCommand) {
  // Comes first so that the reports work during the rest of the start-up and are stopped after the
  // entries registered later.
  Start("KSReport::stop", &KSReport::start, &KSReport::stop);
  KSReport::message("reached winmain!\n");
  InstallProgramWiring();

  // Checked before any manager is started. A copy found here ends the process with code 0, while
  // the refusals after StartManagers use 1.
  if (platform::NamedLock::Exists("Kestra Online")) {
    platform::ShowMessageBox("Another copy of KS is already running!", "", platform::MB_OK | platform::MB_ICONINFORMATION);
    platform::ExitProgram(0);
  }

  StartManagers();
  RefuseSecondInstance();
  RequireColourDepth();

  platform::ShowWaitCursor(true);
  // Registered once the refusals are past, though the name has been held since
  // RefuseSecondInstance. At exit the cursor timer's entry below runs first, then this release,
  // then the managers' shutdowns.
  platform::AtExit("CloseInstanceMapping", [] { InstanceMapping().Release(); });
  platform::AtExit("StopCursorTimer", &StopCursorTimerUnderDisplayLock);

  g_PlacementPreview = new CPlacementPreview;
  LoadSpeechFilterLists();
  SetWindowResizePermission();

  CDHDCache::Init();
  LoadVersionFile();
  MouseManager::LoadCursors();
  CreatePlayerObject();
  LoadSkillNames();

  CreateMainWindow(showCommand);
  HideSystemCursor();
  MouseManager::EnableSoftwareCursor(true);

  SoundManager::InitDirectSound();
  g_NetInfo = new CNetInfo;
  LanguageManager::startup();

  // The first launch is over only once its movie has played: a start that showed no movie leaves
  // "ks.cfg" as it was.
  if (Config().showIntroAnim || Config().clientFirstLaunch) {
    // With showIntroAnim off, a first launch still tries the movie; once "no" has been saved,
    // later starts skip it.
    const bool played = PlayIntroMovie();
    if (played && Config().clientFirstLaunch) saveConfigDirective(DirectiveId::ClientFirstLaunch, "no");
  }

  // Drops a socket object left in the global before making the new one; on null the delete does
  // nothing.
  delete g_GMSSock;
  g_GMSSock = new CGMSSock;
  platform::ShowWaitCursor(false);

  CreateMainGumps();
  g_InputWindow = new CInputWindow;
  FocusMainWindow();
  NetCreateGameSocket();

  // The game tick schedule is set from the present moment, after the loading and the movie, so the
  // time they took lies before it.
  GameTickSchedulePoint() = TickSource();
  MusicManager::PlaySong(8, 1, 0);

  // Registered last in the start-up, so it runs ahead of the entries above and they find the flag
  // already set.
  platform::AtExit("SetShutdownSequenceStarted", [] { shutdownSequenceStarted = true; });
  KSReport::trace("WinMain: just before main program loop.\n");
}

// The quit code is kept across the exit sequence, which runs before the caller gets it.
int RunProgram() {
  int code = RunMainLoop();
  ExitSequence();
  return code;
}

int WinMain(int showCommand) {
  StartProgram(showCommand);
  return RunProgram();
}

// Gives up the instance name so that a later start in the same process does not take itself for a
// second copy.
void winmain::ResetForTests() {
  shutdownSequenceStarted = false;
  InstanceMapping().Release();
}
