// game_app.cpp -- construction, start-up, final clean-up and the program entry.
#include "app/game_app.h"

#include <cstring>

#include "app/game_clock.h"
#include "sound/sound_ids.h"

// Builds the application object, carries it through start-up and takes it apart again. WinMain
// creates a GameApp on the heap, CreateApp brings up log, settings, window, game data, input and
// Direct3D in that order, and the message loop then runs until it yields the exit code. A failing
// step ends start-up through ShowError, and the loop is entered only if that result is not a
// failure. FinalCleanup and the destructor overlap, so both leave the pointers they delete null.
HINSTANCE g_hInstance = nullptr;

GameApp::GameApp()
    : sound_volume(100), music_volume(50), loading_logo(nullptr), intro_done(0),
      screen_width(640.0f), screen_height(480.0f), g_pGameFont(nullptr), game_score(0),
      game_state(GAMESTATE_INTRO), level_finished(0), return_to_menu(0), game_won(0),
      prize_level(0), game_over(0), temporary_font(nullptr), loading_stamp(0.0f), current_level(-1),
      levels_done(0), level_started(0), control_mode(CONTROL_KEYBOARD) {
  // Published before the font and cursor are built, so code reached from their construction can
  // already find the application.
  g_pApp = this;
  memset(key_state, 0, sizeof key_state);
  memset(last_land_set, 0, sizeof last_land_set);
  g_pGameFont = new TextureFont("ARIAL", 12, FONT_BOLD);
  CreateGameCursor(0, 0);
  log_file = crt_fopen("b_log.txt", "w");
}

GameApp::~GameApp() {
  // FinalCleanup has run on every path that built anything; this only makes
  // sure nothing outlives the object when start-up never got that far.
  ClearLevel();
  delete game_cursor;
  game_cursor = nullptr;
  DeleteScreenWidgets();
  if (g_pGameFont) {
    g_pGameFont->ReleaseAll();
    delete g_pGameFont;
    g_pGameFont = nullptr;
  }
  // Cleared only while it still names this object, so a later instance's registration would
  // survive.
  if (g_pApp == this) g_pApp = nullptr;
}

// Accepts every device, behaviour and format it is asked about.
HRESULT GameApp::CheckDeviceCaps(const D3DCAPS8*, uint32_t, D3DFORMAT) { return 0; }

void GameApp::WriteLogHeader() {
  if (!log_file) return;
  uint32_t r0[4], r1[4];
  CpuId(0, r0);
  CpuId(1, r1);
  char vendor[13];
  // CPUID leaf 0 spreads the twelve vendor letters over EBX, EDX, ECX, so the registers are copied
  // as 1, 3, 2; the terminator is added by hand.
  memcpy(vendor + 0, &r0[1], 4);  // EBX
  memcpy(vendor + 4, &r0[3], 4);  // EDX
  memcpy(vendor + 8, &r0[2], 4);  // ECX
  vendor[12] = '\0';
  char processor[64];
  // Family, model and stepping are four-bit fields of EAX: 0x673 prints as 6.7.3.
  snprintf(processor, sizeof processor, "%s %d.%d.%d", vendor, (r1[0] >> 8) & 15, (r1[0] >> 4) & 15,
           r1[0] & 15);

  char system[1024] = "";
  OSVERSIONINFOA os = {};
  // GetVersionExA fails unless the size is set first; on failure the system text stays empty and
  // the header carries the processor alone.
  os.dwOSVersionInfoSize = sizeof os;
  if (GetVersionExA(&os)) {
    // On Windows 9X the high word of the build number repeats the version, hence the mask below.
    bool nt = os.dwPlatformId == VER_PLATFORM_WIN32_NT;
    MEMORYSTATUS mem = {};
    mem.dwLength = sizeof mem;
    GlobalMemoryStatus(&mem);
    snprintf(system, sizeof system,
             "OS %s version %d.%d  build = %d:%s\n"
             "Memory Load %d%% \n"
             "physical memory %d Kb.  free - %d Kb. \n"
             "paging file %d Kb.  free - %d Kb. \n",
             nt ? "Windows NT or 2000" : "Windows 9X", static_cast<int>(os.dwMajorVersion),
             static_cast<int>(os.dwMinorVersion),
             static_cast<int>(nt ? os.dwBuildNumber : (os.dwBuildNumber & 0xFFFF)), os.szCSDVersion,
             static_cast<int>(mem.dwMemoryLoad), static_cast<int>(mem.dwTotalPhys / 1024),
             static_cast<int>(mem.dwAvailPhys / 1024), static_cast<int>(mem.dwTotalPageFile / 1024),
             static_cast<int>(mem.dwAvailPageFile / 1024));
  }
  crt_fputs("\n", log_file);
  crt_fputs(processor, log_file);
  crt_fputs("\n", log_file);
  crt_fputs(system, log_file);
  crt_fputs("\n", log_file);
  // Flushed at once so the header survives a crash later in start-up.
  crt_fflush(log_file);
}

HRESULT GameApp::CreateApp(HINSTANCE instance) {
  g_hInstance = instance;
  WriteLogHeader();

  if (settings.LoadIni() == 2) settings_missing = 1;
  wanted_width = settings.width;
  wanted_height = settings.height;
  wanted_depth = settings.depth;
  windowed = settings.windowed;
  sound_volume = settings.sound_volume;
  music_volume = settings.music_volume;
  // Windowed mode overrides the loaded size in both the settings and the wanted values, keeping
  // the two in step.
  if (windowed) {
    settings.width = wanted_width = 640;
    settings.height = wanted_height = 480;
  }

  // The window must exist first: the sound manager in InitOnce and the mouse in InitInput both
  // take its handle.
  if (FAILED(CreateGameWindow(instance))) return ShowError(E_FAIL, ERRORKIND_FATAL);
  if (!HasD3D8Runtime()) return ShowError(VEKERR_NODX8, ERRORKIND_FATAL);
  GameClock(GAMECLOCK_START);
  HRESULT r = InitOnce();
  if (FAILED(r)) return ShowError(r, ERRORKIND_FATAL);
  if (FAILED(InitInput(window))) return ShowError(VEKERR_INPUTFAILED, ERRORKIND_FATAL);
  LogLine("input  INIT - OKAY");

  d3d = Direct3DCreate8(120);
  if (!d3d) return ShowError(VEKERR_NODIRECT3D, ERRORKIND_FATAL);
  r = EnumerateAdapters();
  if (SUCCEEDED(r)) r = CreateDevice3D();
  // Only a failure here resets the settings; earlier failures leave them as loaded.
  if (FAILED(r)) {
    d3d->Release();
    d3d = nullptr;
    settings.ResetDefaults();
    return ShowError(r, ERRORKIND_FATAL);
  }
  ready = 1;
  return 0;
}

HRESULT GameApp::InitOnce() {
  LoadLevelList();
  current_level = 0;
  if (!main_menu.scores.LoadScores()) main_menu.scores.ResetScores();
  // A sound manager that cannot start leaves the game silent.
  sound_manager.InitSoundManager(window);
  for (const SampleFile& f : kSampleFiles) sound_manager.LoadSample(f.id, f.path, f.may_overlap);
  return 0;
}

HRESULT GameApp::InitInput(HWND w) {
  // Without a stored instance, the handle of the running executable serves instead.
  HRESULT r = mouse_input.CreateMouse(g_hInstance ? g_hInstance : GetModuleHandleA(nullptr), w);
  return FAILED(r) ? r : 0;
}

HRESULT GameApp::FinalCleanup() {
  LogLine("FINAL CLEANUP================================");
  ClearLevel();
  delete game_cursor;
  game_cursor = nullptr;
  DeleteScreenWidgets();
  if (g_pGameFont) {
    g_pGameFont->ReleaseAll();
    delete g_pGameFont;
    g_pGameFont = nullptr;
  }
  LogLine("game objects DESTROYED");
  main_menu.DestroyItems();
  LogLine("Main menu DESTROYED");
  gp_opt_menu.DestroyItems();
  LogLine("gp_opt_menu  DESTROYED");
  mouse_input.ReleaseMouse();
  LogLine("Input objects  DESTROYED");
  sound_manager.ShutdownSoundManager();
  LogLine("Sound objects  DESTROYED");
  // Closed after the last progress line, and nulled so that WriteLogHeader would return early.
  if (log_file) {
    crt_fclose(log_file);
    log_file = nullptr;
  }
  return 0;
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  GameApp* app = new GameApp;
  HRESULT r = app->CreateApp(instance);
  if (FAILED(r)) {
    delete app;
    return 0;
  }
  // The exit code is kept in a local because the object is deleted before returning.
  int code = app->RunMessageLoop();
  delete app;
  return code;
}
