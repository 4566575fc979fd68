// game_app.cpp -- construction, start-up, the program entry and shutdown.
#include "app/game_app.h"

#include <cstring>

#include "app/game_clock.h"

HINSTANCE g_hInstance = nullptr;

GameApp::GameApp() {
  g_pApp = this;
  log_file = crt_fopen("b_log.txt", "w");
}

GameApp::~GameApp() {
  if (g_pApp == this) g_pApp = nullptr;
}

HRESULT GameApp::CheckDeviceCaps(const D3DCAPS8*, uint32_t, D3DFORMAT) { return 0; }

HRESULT GameApp::InitOnce() { return 0; }

HRESULT GameApp::UpdateFrame() { return 0; }

HRESULT GameApp::DrawFrame() {
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
  return 0;
}

HRESULT GameApp::FinalCleanup() {
  LogLine("FINAL CLEANUP================================");
  if (log_file) {
    crt_fclose(log_file);
    log_file = nullptr;
  }
  return 0;
}

void GameApp::WriteLogHeader() {
  if (!log_file) return;
  uint32_t r0[4], r1[4];
  CpuId(0, r0);
  CpuId(1, r1);
  char vendor[13];
  memcpy(vendor + 0, &r0[1], 4);  // EBX
  memcpy(vendor + 4, &r0[3], 4);  // EDX
  memcpy(vendor + 8, &r0[2], 4);  // ECX
  vendor[12] = '\0';
  char processor[64];
  snprintf(processor, sizeof processor, "%s %d.%d.%d", vendor, (r1[0] >> 8) & 15, (r1[0] >> 4) & 15,
           r1[0] & 15);

  char system[1024] = "";
  OSVERSIONINFOA os = {};
  os.dwOSVersionInfoSize = sizeof os;
  if (GetVersionExA(&os)) {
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
             static_cast<int>(nt ? os.dwBuildNumber : (os.dwBuildNumber & 0xFFFF)),
             os.szCSDVersion, static_cast<int>(mem.dwMemoryLoad),
             static_cast<int>(mem.dwTotalPhys / 1024), static_cast<int>(mem.dwAvailPhys / 1024),
             static_cast<int>(mem.dwTotalPageFile / 1024),
             static_cast<int>(mem.dwAvailPageFile / 1024));
  }
  crt_fputs("\n", log_file);
  crt_fputs(processor, log_file);
  crt_fputs("\n", log_file);
  crt_fputs(system, log_file);
  crt_fputs("\n", log_file);
  crt_fflush(log_file);
}

HRESULT GameApp::CreateApp(HINSTANCE instance) {
  g_hInstance = instance;
  WriteLogHeader();
  if (FAILED(CreateGameWindow(instance))) return ShowError(E_FAIL, ERRORKIND_FATAL);
  if (!HasD3D8Runtime()) return ShowError(VEKERR_NODX8, ERRORKIND_FATAL);
  GameClock(GAMECLOCK_START);
  HRESULT r = InitOnce();
  if (FAILED(r)) return ShowError(r, ERRORKIND_FATAL);
  LogLine("input  INIT - OKAY");
  d3d = Direct3DCreate8(120);
  if (!d3d) return ShowError(VEKERR_NODIRECT3D, ERRORKIND_FATAL);
  r = EnumerateAdapters();
  if (FAILED(r)) {
    d3d->Release();
    d3d = nullptr;
    return ShowError(r, ERRORKIND_FATAL);
  }
  r = CreateDevice3D();
  if (FAILED(r)) {
    d3d->Release();
    d3d = nullptr;
    return ShowError(r, ERRORKIND_FATAL);
  }
  ready = 1;
  return 0;
}

LRESULT GameApp::HandleWindowMessage(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SIZE:
      active = (wparam == SIZE_MINIMIZED || wparam == SIZE_MAXHIDE) ? 0 : 1;
      break;
    case WM_SETCURSOR:
      SetCursor(nullptr);
      return 1;
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = POINT{100, 100};
      break;
    case WM_NCHITTEST:
      if (!windowed) return 1;
      break;
    case WM_ENTERMENULOOP:
      SetPaused(1);
      break;
    case WM_EXITMENULOOP:
      SetPaused(0);
      break;
    case WM_CLOSE:
      // The closing sequence runs once, whoever asks for it.
      active = 0;
      if (!shut_down) {
        shut_down = true;
        Shutdown3D();
        DestroyWindow(hwnd);
        window = nullptr;
        PostQuitMessage(0);
      }
      return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  GameApp* app = new GameApp;
  HRESULT r = app->CreateApp(instance);
  if (FAILED(r)) {
    delete app;
    return 0;
  }
  int code = app->RunMessageLoop();
  delete app;
  return code;
}
