// app_frame.h -- the base of the one application object.
//
// AppFrame owns the game window, the 3D object and device with the adapter
// lists, the message loop and the per-frame step, the pause counter, the
// shutdown of the 3D side, and ShowError. GameApp overrides the virtual
// operations that do the game's work; AppFrame calls them at fixed points of
// start-up, frame and shutdown. Main thread only.
#pragma once

#include <cstdio>

#include "platform/crt/crt_file.h"
#include "platform/d3d8/d3d8.h"
#include "platform/win32/win32.h"

// Application result codes; each has a fixed message (ShowError).
#define VEKERR_NODIRECT3D ((HRESULT)0x82000001u)
#define VEKERR_NOCOMPATIBLEDEVICES ((HRESULT)0x82000003u)
#define VEKERR_NOWINDOWABLEDEVICES ((HRESULT)0x82000004u)
#define VEKERR_NOHARDWAREDEVICE ((HRESULT)0x82000005u)
#define VEKERR_HALNOTCOMPATIBLE ((HRESULT)0x82000006u)
#define VEKERR_NOWINDOWEDHAL ((HRESULT)0x82000007u)
#define VEKERR_NODESKTOPHAL ((HRESULT)0x82000008u)
#define VEKERR_NOHALTHISMODE ((HRESULT)0x82000009u)
#define VEKERR_NONZEROREFCOUNT ((HRESULT)0x8200000Au)
#define VEKERR_MEDIANOTFOUND ((HRESULT)0x8200000Bu)
#define VEKERR_RESETFAILED ((HRESULT)0x8200000Cu)
#define VEKERR_INPUTFAILED ((HRESULT)0x8200000Du)
#define VEKERR_NODX8 ((HRESULT)0x8200000Eu)

// The second argument of ShowError.
enum ErrorKind {
  ERRORKIND_FATAL = 1,       // error icon; the window closes before ShowError returns
  ERRORKIND_SWITCH_REF = 2,  // passed by no operation
  ERRORKIND_FULLSCREEN = 3,  // warning icon; the game goes on fullscreen
};

// An accepted display mode of a device.
struct ModeInfo {
  uint32_t width;
  uint32_t height;
  D3DFORMAT format;
  uint32_t behaviour;      // D3DCREATE vertex-processing flag
  D3DFORMAT depth_format;  // of the automatic depth buffer
};

// A device type (HAL or REF) with at least one usable mode.
struct DeviceInfo {
  D3DDEVTYPE type;
  D3DCAPS8 caps;
  const char* name;
  int32_t can_window;
  uint32_t mode_count;
  ModeInfo modes[150];
  uint32_t current_mode;
  int32_t windowed;
  D3DMULTISAMPLE_TYPE multisample_type;
};

// A usable adapter.
struct AdapterInfo {
  D3DADAPTER_IDENTIFIER8 identifier;
  D3DDISPLAYMODE desktop_mode;
  uint32_t device_count;
  DeviceInfo devices[5];
  uint32_t current_device;
};

class AppFrame {
 public:
  AppFrame();
  virtual ~AppFrame();

  // Virtual operations in slot order; the base versions return 0.
  virtual HRESULT ApplyWindowStyle();
  virtual HRESULT CheckDeviceCaps(const D3DCAPS8* caps, uint32_t behaviour, D3DFORMAT format);
  virtual HRESULT InitOnce();
  virtual HRESULT InitDeviceObjects();
  virtual HRESULT SetupDeviceObjects();
  virtual HRESULT UpdateFrame();
  virtual HRESULT DrawFrame();
  virtual HRESULT ReleaseVolatileObjects();
  virtual HRESULT DeleteDeviceObjects();
  virtual HRESULT FinalCleanup();
  virtual HRESULT CreateApp(HINSTANCE instance);
  virtual int RunMessageLoop();
  virtual LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual void SetPaused(int flag);
  // RecreateDevice3D went back to the last mode that worked; the base does
  // nothing, the game shows the restored settings in its menus.
  virtual void VideoSettingsRestored();

  // One frame; a negative result makes the loop close the window.
  HRESULT StepFrame();
  // Releases the 3D side and runs FinalCleanup; called once, by WM_CLOSE.
  HRESULT Shutdown3D();
  // Shows and logs the message of a result code; returns the code unchanged.
  HRESULT ShowError(HRESULT code, int kind);

  // The 3D device (app_device.cpp).
  HRESULT EnumerateAdapters();
  bool PickDepthFormat(uint32_t adapter, D3DDEVTYPE type, D3DFORMAT format, D3DFORMAT* depth);
  HRESULT CreateDevice3D();
  HRESULT ResetDevice3D();
  // A refused mode or window flag falls back on the last device that worked;
  // only a failure of that one too is fatal.
  HRESULT RecreateDevice3D();
  // The refused choice, in the words of the device lines of the log.
  void LogRefusedMode(HRESULT result);

  // Window creation inside CreateApp; also reads back style and rectangles.
  HRESULT CreateGameWindow(HINSTANCE instance);

  // One line of "b_log.txt" while the log is open: the text and a line feed.
  void LogLine(const char* text);

  AdapterInfo adapters[10];
  uint32_t adapter_count;
  uint32_t current_adapter;
  int32_t windowed;
  int32_t active;
  int32_t ready;
  int32_t frame_moving;
  int32_t single_step;
  D3DPRESENT_PARAMETERS present_params;
  D3DFORMAT alpha_texture_format;
  HWND window;
  HWND focus_window;
  IDirect3D8* d3d;
  IDirect3DDevice8* device;
  D3DCAPS8 device_caps;
  D3DSURFACE_DESC back_buffer_desc;
  uint32_t vertex_processing;
  uint32_t window_style;
  RECT window_rect;
  RECT client_rect;
  float app_time;
  float elapsed_time;
  char device_text[512];
  const char* title;
  int32_t use_depth_buffer;
  int32_t min_depth_bits;
  int32_t min_stencil_bits;
  int32_t client_width;
  int32_t client_height;
  CrtFile* log_file;
  uint8_t settings_missing;
  int32_t wanted_width;
  int32_t wanted_height;
  int32_t wanted_depth;

  // Set by the closing sequence so that it runs once (see Shutdown3D).
  bool shut_down;

  // The current mode and windowed flag of the device record when a device
  // was last created; RecreateDevice3D goes back to them.
  uint32_t last_good_mode;
  int32_t last_good_windowed;
};

// Shared by all SetPaused calls; 0 at program start.
extern int32_t pause_count;

// The window class's procedure: forwards everything to g_pApp.
LRESULT WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// True when the 3D runtime library can be loaded (it is unloaded again at once).
bool HasD3D8Runtime();

// The message of a result code, without suffix.
const char* ErrorMessage(HRESULT code);

extern AppFrame* g_pApp;

// Window title and message-box caption.
extern const char* const kGameTitle;
