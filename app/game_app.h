// game_app.h -- the one application object.
//
// GameApp derives from AppFrame and holds every component of the game as a
// member for the whole run. Start-up is CreateApp, each frame dispatches on
// game_state, shutdown is the WM_CLOSE handling. Main thread only.
#pragma once

#include <vector>

#include "app/app_frame.h"
#include "app/light_module.h"
#include "app/settings.h"
#include "app/texture_font.h"
#include "app/texture_registry.h"
#include "app/vertex_buffer_ref.h"
#include "frontend/menu.h"
#include "input/mouse_input.h"
#include "sound/sound_manager.h"
#include "world/sprite_quads.h"

enum GameState {
  GAMESTATE_PLAYING = 1,
  GAMESTATE_LOADING = 3,
  GAMESTATE_MAINMENU = 4,
  GAMESTATE_GAMEMENU = 6,
  GAMESTATE_INTRO = 8,
  GAMESTATE_ENDSCREEN = 10,
};

enum ControlMode {
  CONTROL_MOUSE = 0,
  CONTROL_KEYBOARD = 1,
};

class GameApp : public AppFrame {
 public:
  GameApp();
  ~GameApp() override;

  // AppFrame's operations.
  HRESULT CheckDeviceCaps(const D3DCAPS8* caps, uint32_t behaviour, D3DFORMAT format) override;
  HRESULT InitOnce() override;
  HRESULT InitDeviceObjects() override;
  HRESULT SetupDeviceObjects() override;
  HRESULT UpdateFrame() override;
  HRESULT DrawFrame() override;
  HRESULT ReleaseVolatileObjects() override;
  HRESULT DeleteDeviceObjects() override;
  HRESULT FinalCleanup() override;
  HRESULT CreateApp(HINSTANCE instance) override;
  LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;

  // Start-up (game_app.cpp).
  void WriteLogHeader();
  HRESULT InitInput(HWND window);

  // Game states (game_states.cpp).
  bool SetGameState(int new_state);
  void LeaveIntro(int new_state);
  void SetFrameMoving(uint8_t flag);
  HRESULT UpdateIntro();
  HRESULT UpdateLoading();
  HRESULT UpdateMenu();
  HRESULT UpdateGameMenu();
  HRESULT UpdateEndScreen();
  HRESULT DrawIntro();
  HRESULT DrawLoading();
  HRESULT DrawMenuState();
  HRESULT DrawEndScreen();
  // screen_width and screen_height := the device's viewport.
  void ReadScreenSize();

  // Device objects (device_objects.cpp).
  bool LoadTextureById(int32_t id, const char* path);
  bool LoadGameTextures();
  HRESULT CreateLoadingLogo();
  void ReleaseLoadingLogo();
  // A progress line on an otherwise empty frame, while the device objects build.
  void ShowProgress(TextureFont* font, const char* text, bool lighting_off);

  // Mouse (mouse_dispatch.cpp): the summed movement and buttons of the frame.
  bool HandleMouseInput();

  // Keyboard (window_messages.cpp).
  bool OnGameKey(int key);
  void CloseGame();
  void PressDirectionKey(int code);
  void ReleaseDirectionKey(int code);

  int32_t sound_volume;
  int32_t music_volume;
  VertexBufferRef sprite_quads[kSpriteQuadCount];
  Menu main_menu;
  Menu gp_opt_menu;
  VertexBufferRef intro_quad;
  TextureEntry* loading_logo;
  uint8_t intro_done;
  float screen_width;
  float screen_height;
  TextureFont* g_pGameFont;
  MouseInput mouse_input;
  // Where the game's cursor stands: pixels from the screen centre, y up.
  float cursor_x, cursor_y;
  int32_t game_score;
  TextureRegistry texture_registry;
  uint8_t key_state[256];
  char last_land_set[100];
  LightModule light_module;
  int32_t game_state;
  uint8_t level_finished, return_to_menu, game_won, prize_level, game_over;
  TextureFont* temporary_font;
  float loading_stamp;
  int32_t current_level;
  int32_t levels_done;
  uint8_t level_started;
  Settings settings;
  SoundManager sound_manager;
  int32_t control_mode;
  std::vector<int32_t> direction_keys;

  // The intro's fade, kept between its updates.
  struct IntroFade {
    D3DCOLOR colour = 0xFFFFFFFFu;
    uint8_t fading_in = 1;
    bool started = false;
    float phase_start = 0.0f;
  } intro;
};

// The module instance handle, set by CreateApp.
extern HINSTANCE g_hInstance;

// The program entry: builds the application, runs it, returns the exit code.
int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show_command);
