// app_frame.cpp -- the message loop, the frame step, pausing, the 3D shutdown
// and the error messages.
#include "app/app_frame.h"

#include <cstring>

#include "app/game_clock.h"

// Creates the window, pumps its messages, steps the frames between them, and handles pausing, the
// 3D shutdown and error boxes. RunMessageLoop dispatches messages through WindowProc to the object
// in g_pApp, and calls StepFrame when no message waits and both active and ready are set.
// CreateDevice3D sets active, SetPaused controls ready, and Shutdown3D clears both. A failed frame
// makes the loop send WM_CLOSE, the same message that a fatal ShowError sends.
AppFrame* g_pApp = nullptr;
int32_t pause_count = 0;
const char* const kGameTitle = "VEK BRUND AND THE RADEDAZIV OF UL VAROSA v1.01";

// Clears member by member, because a memset over the whole object would destroy its virtual table
// pointer. ready starts at 0 although pause_count is 0, so no frame runs until something sets it,
// such as a SetPaused call that brings the count back to zero.
AppFrame::AppFrame() {
  memset(adapters, 0, sizeof adapters);
  adapter_count = 0;
  current_adapter = 0;
  windowed = 0;
  active = 0;
  ready = 0;
  frame_moving = 1;
  single_step = 0;
  memset(&present_params, 0, sizeof present_params);
  alpha_texture_format = D3DFMT_UNKNOWN;
  window = nullptr;
  focus_window = nullptr;
  d3d = nullptr;
  device = nullptr;
  memset(&device_caps, 0, sizeof device_caps);
  memset(&back_buffer_desc, 0, sizeof back_buffer_desc);
  vertex_processing = 0;
  window_style = 0;
  window_rect = RECT{0, 0, 0, 0};
  client_rect = RECT{0, 0, 0, 0};
  app_time = 0.0f;
  elapsed_time = 0.0f;
  device_text[0] = '\0';
  title = kGameTitle;
  use_depth_buffer = 1;
  // With these minimums PickDepthFormat can already accept its first candidate, D16.
  min_depth_bits = 16;
  min_stencil_bits = 0;
  client_width = 640;
  client_height = 480;
  log_file = nullptr;
  settings_missing = 0;
  wanted_width = 640;
  wanted_height = 480;
  wanted_depth = 16;
  shut_down = false;
  last_good_mode = 0;
  last_good_windowed = 0;
}

// Closes only the log. The device and the Direct3D object are released by Shutdown3D, not here.
AppFrame::~AppFrame() {
  if (log_file) {
    crt_fclose(log_file);
    log_file = nullptr;
  }
}

// Needs the window and the style that CreateGameWindow read back. Fullscreen swaps in a plain
// popup without a caption, while window_style keeps the windowed look for a later switch.
HRESULT AppFrame::ApplyWindowStyle() {
  SetWindowLongA(window, GWL_STYLE,
                 static_cast<LONG>(windowed ? window_style : (WS_POPUP | WS_VISIBLE | WS_SYSMENU)));
  return 0;
}

// Zero counts as acceptance in EnumerateAdapters, so the base refuses nothing; an override rejects
// a combination with a negative result.
HRESULT AppFrame::CheckDeviceCaps(const D3DCAPS8*, uint32_t, D3DFORMAT) { return 0; }
HRESULT AppFrame::InitOnce() { return 0; }
HRESULT AppFrame::InitDeviceObjects() { return 0; }
HRESULT AppFrame::SetupDeviceObjects() { return 0; }
HRESULT AppFrame::UpdateFrame() { return 0; }
HRESULT AppFrame::DrawFrame() { return 0; }
HRESULT AppFrame::ReleaseVolatileObjects() { return 0; }
HRESULT AppFrame::DeleteDeviceObjects() { return 0; }
HRESULT AppFrame::FinalCleanup() { return 0; }
HRESULT AppFrame::CreateApp(HINSTANCE) { return 0; }
LRESULT AppFrame::HandleWindowMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }

void AppFrame::LogLine(const char* text) {
  if (!log_file) return;
  crt_fputs(text, log_file);
  crt_fputs("\n", log_file);
  // Flushed line by line, so the log is complete up to the last message even if the program dies
  // right after.
  crt_fflush(log_file);
}

HRESULT AppFrame::CreateGameWindow(HINSTANCE instance) {
  // An existing window is kept, and only its style and rectangles are read again.
  if (!window) {
    WNDCLASSA wc = {};
    wc.style = 0;
    // Messages arrive through this procedure while CreateWindowExA is still running, so handlers
    // must cope with window being null.
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(101));
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = "Dravonik2";
    RegisterClassA(&wc);

    window_style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
    RECT outer = {0, 0, client_width, client_height};
    // Enlarges the rectangle by caption and borders so that the client area comes out at the
    // wanted size. An outer width of 646 on a 1024-pixel screen then gives x = (1024 - 646) / 2 =
    // 189.
    AdjustWindowRect(&outer, window_style, FALSE);
    int outer_w = outer.right - outer.left;
    int outer_h = outer.bottom - outer.top;
    int x = (GetSystemMetrics(SM_CXSCREEN) - outer_w) / 2;
    int y = (GetSystemMetrics(SM_CYSCREEN) - outer_h) / 2;
    window = CreateWindowExA(0, "Dravonik2", title, window_style, x, y, outer_w, outer_h, nullptr,
                             nullptr, instance, nullptr);
    if (!window) return E_FAIL;
  }
  if (!focus_window) focus_window = window;
  // Read back because the system may adjust the style it was given. CreateDevice3D later sizes the
  // windowed back buffer from client_rect and places the window by window_rect.
  window_style = static_cast<uint32_t>(GetWindowLongA(window, GWL_STYLE));
  GetWindowRect(window, &window_rect);
  GetClientRect(window, &client_rect);
  return 0;
}

int AppFrame::RunMessageLoop() {
  MSG msg;
  memset(&msg, 0, sizeof msg);
  // Looks without removing: if WM_QUIT is already waiting, the loop is never entered.
  PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  while (msg.message != WM_QUIT) {
    // An active game polls, so that frames can run between messages. An inactive one blocks in
    // GetMessageA and uses no processor time until something arrives.
    BOOL got =
        active ? PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE) : GetMessageA(&msg, nullptr, 0, 0);
    if (got) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    } else if (active && ready) {
      // A frame may close the window itself (a quit or fatal error inside
      // it); then there is nothing left to close.
      if (FAILED(StepFrame()) && window && IsWindow(window)) {
        SendMessageA(window, WM_CLOSE, 0, 0);
      }
    }
  }
  // For WM_QUIT, wParam is the exit code given to PostQuitMessage.
  return static_cast<int>(msg.wParam);
}

// Checks the device, reads the clock, updates, draws and presents. A result of 0 also covers
// skipped frames; a negative one ends the game.
HRESULT AppFrame::StepFrame() {
  if (!device) return 0;
  HRESULT r = device->TestCooperativeLevel();
  if (FAILED(r)) {
    // A lost device cannot be reset yet, so the frame is skipped and the loop asks again later.
    if (r == D3DERR_DEVICELOST) return 0;
    if (r == D3DERR_DEVICENOTRESET) {
      // The desktop format may have changed while the device was away, and a windowed back buffer
      // has to match it.
      if (windowed) {
        AdapterInfo& a = adapters[current_adapter];
        d3d->GetAdapterDisplayMode(current_adapter, &a.desktop_mode);
        present_params.BackBufferFormat = a.desktop_mode.Format;
      }
      r = ResetDevice3D();
      // Lost again while resetting: try again on a later frame.
      if (r == D3DERR_DEVICELOST) return 0;
      return r;
    }
    return r;
  }

  double t = GameClock(GAMECLOCK_APPTIME);
  double e = GameClock(GAMECLOCK_ELAPSED);
  // No time has passed since the last reading, so the frame is dropped rather than updated with a
  // zero step.
  if (frame_moving && e == 0.0) return 0;
  // While frame_moving is 0 both times stay frozen, except for the one frame that single_step
  // allows.
  if (frame_moving || single_step) {
    app_time = static_cast<float>(t);
    elapsed_time = static_cast<float>(e);
  }

  UpdateFrame();
  single_step = 0;
  // The update may have closed the game (quit, fatal error) or lost the
  // device to a failed re-creation: no frame without a device.
  if (!device || !active) return 0;
  r = DrawFrame();
  if (FAILED(r)) return r;
  // The result is not needed here: a device lost at this point shows up in TestCooperativeLevel on
  // the next frame.
  device->Present(nullptr, nullptr, nullptr, nullptr);
  return 0;
}

// Pauses nest. Two calls with 1 and one with 0 leave the count at 1 and the game still paused; the
// second 0 brings it to zero and restarts the clock. Calls must be paired, since ready is set only
// at exactly zero.
void AppFrame::SetPaused(int flag) {
  pause_count += flag ? 1 : -1;
  ready = pause_count == 0 ? 1 : 0;
  if (flag && pause_count == 1 && frame_moving) GameClock(GAMECLOCK_STOP);
  if (pause_count == 0 && frame_moving) GameClock(GAMECLOCK_START);
}

HRESULT AppFrame::Shutdown3D() {
  // Cleared first, so that the message loop starts no frame once the objects begin to go.
  active = 0;
  ready = 0;
  if (device) {
    // Volatile objects go first, then the rest, then the device they were made on, and the
    // Direct3D object last.
    ReleaseVolatileObjects();
    DeleteDeviceObjects();
    device->Release();
    device = nullptr;
  }
  // The Direct3D object may outlive a device that failed to be created.
  if (d3d) {
    d3d->Release();
    d3d = nullptr;
  }
  return FinalCleanup();
}

namespace {

struct ErrorText {
  uint32_t code;
  const char* message;
};

// The 0x8200 codes are the VEKERR values; the last two entries are the system's E_OUTOFMEMORY and
// Direct3D's D3DERR_OUTOFVIDEOMEMORY.
const ErrorText kErrorTexts[] = {
    {0x82000001u,
     "Could not initialize Direct3D. You may\nwant to check that the latest version of\nDirectX is "
     "correctly installed on your\nsystem.  Also make sure that this program\nwas compiled with "
     "header files that match\nthe installed DirectX DLLs."},
    {0x82000003u, "Could not find any compatible Direct3D\ndevices."},
    {0x82000004u,
     "This sample cannot run in a desktop\nwindow with the current display settings.\nPlease "
     "change your desktop settings to a\n16- or 32-bit display mode and re-run this\nsample."},
    {0x82000005u, "No hardware-accelerated Direct3D devices\nwere found."},
    {0x82000006u,
     "This sample requires functionality that is\nnot available on your Direct3D "
     "hardware\n"},
    {0x82000007u, "Your Direct3D hardware accelerator cannot\nrender into a window.\n"},
    {0x82000008u,
     "Your Direct3D hardware accelerator cannot\nrender into a window with the "
     "current\ndesktop display settings.\n"},
    {0x82000009u,
     "This sample requires functionality that is\nnot available on your Direct3D "
     "hardware\naccelerator with the current desktop display\nsettings.\n"},
    {0x8200000Au,
     "A D3D object has a non-zero reference\ncount (meaning things were not "
     "properly\ncleaned up)."},
    {0x8200000Bu, "Could not load required media."},
    {0x8200000Cu, "Could not reset the Direct3D device."},
    {0x8200000Du, "Could not create input objects."},
    {0x8200000Eu,
     "DirectX 8.0 or higher not found\nThis game requires DirectX 8.0 to work\nPlease "
     "go to your distribution's libgl1 package\nto download "
     "the latest version of DirectX."},
    {0x8007000Eu, "Not enough memory."},
    {0x8876017Cu, "Not enough video memory."},
};

const char kGenericError[] =
    "Generic application error. Enable\ndebug output for detailed information.";

}  // namespace

// Searches the table from the top and falls back on the generic text, so the result is never null.
// The strings are static and must not be freed.
const char* ErrorMessage(HRESULT code) {
  for (const ErrorText& e : kErrorTexts) {
    if (e.code == static_cast<uint32_t>(code)) return e.message;
  }
  return kGenericError;
}

HRESULT AppFrame::ShowError(HRESULT code, int kind) {
  char text[512];
  snprintf(text, sizeof text, "%s", ErrorMessage(code));
  const char* suffix = "";
  if (kind == ERRORKIND_FATAL) {
    suffix = "\n\nThis game will now exit.";
  } else if (kind == ERRORKIND_SWITCH_REF) {
    suffix =
        "\n\nSwitching to the reference rasterizer,\na software device that implements the "
        "entire\nDirect3D feature set, but runs very slowly.";
  } else if (kind == ERRORKIND_FULLSCREEN) {
    suffix = "\n\nSwitching to the fullscreenmode,\n";
  }
  strncat(text, suffix, sizeof text - strlen(text) - 1);
  // Logged before the message box, which blocks until the user answers it.
  LogLine(text);
  if (kind == ERRORKIND_FATAL) {
    MessageBoxA(nullptr, text, title, MB_ICONERROR);
    // SendMessageA returns only after the close has been handled. Callers must therefore expect
    // device and window to be gone, as StepFrame does after UpdateFrame.
    if (window) SendMessageA(window, WM_CLOSE, 0, 0);
  } else {
    MessageBoxA(nullptr, text, title, MB_ICONWARNING);
  }
  return code;
}

bool HasD3D8Runtime() {
  HMODULE module = LoadLibraryA("D3D8.DLL");
  if (!module) return false;
  FreeLibrary(module);
  return true;
}

LRESULT WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Before g_pApp is set, messages get the system's default handling.
  if (!g_pApp) return DefWindowProcA(window, message, wparam, lparam);
  return g_pApp->HandleWindowMessage(window, message, wparam, lparam);
}
