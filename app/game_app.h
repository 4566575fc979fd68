// game_app.h -- the one application object.
//
// GameApp derives from AppFrame and holds every component of the game as a
// member for the whole run. Start-up is CreateApp, the frame is UpdateFrame
// and DrawFrame, shutdown is the WM_CLOSE handling.
#pragma once

#include "app/app_frame.h"

class GameApp : public AppFrame {
 public:
  GameApp();
  ~GameApp() override;

  HRESULT CheckDeviceCaps(const D3DCAPS8* caps, uint32_t behaviour, D3DFORMAT format) override;
  HRESULT InitOnce() override;
  HRESULT UpdateFrame() override;
  HRESULT DrawFrame() override;
  HRESULT FinalCleanup() override;
  HRESULT CreateApp(HINSTANCE instance) override;
  LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  // Writes the processor and system lines that open "b_log.txt".
  void WriteLogHeader();
};

// The module instance handle, set by CreateApp.
extern HINSTANCE g_hInstance;

// The program entry: builds the application, runs it, returns the exit code.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show_command);
