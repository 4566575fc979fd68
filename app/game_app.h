// game_app.h -- the one application object.
//
// GameApp derives from AppFrame and holds every component of the game as a
// member for the whole run. Start-up is CreateApp, each frame dispatches on
// game_state, shutdown is the WM_CLOSE handling. Main thread only.
#pragma once

#include <vector>

#include "app/app_frame.h"
#include "app/control_mode.h"
#include "app/light_module.h"
#include "app/settings.h"
#include "app/texture_font.h"
#include "app/texture_registry.h"
#include "app/vertex_buffer_ref.h"
#include "frontend/menu.h"
#include "input/mouse_input.h"
#include "sound/sound_manager.h"
#include "world/draw/sprite_quads.h"
#include "world/level/level_list.h"
#include "world/level/level_map.h"
#include "world/rules/path_finder.h"
#include "world/rules/respawn_entry.h"
#include "world/draw/widgets/game_cursor.h"
#include "world/draw/widgets/hud_bar.h"
#include "world/draw/widgets/hud_border.h"
#include "world/draw/widgets/hud_face.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

class Entity;
class HeroUnit;
class MonsterUnit;
class Bomber;
class Summoner;

enum GameState {
  GAMESTATE_PLAYING = 1,
  GAMESTATE_LOADING = 3,
  GAMESTATE_MAINMENU = 4,
  GAMESTATE_GAMEMENU = 6,
  GAMESTATE_INTRO = 8,
  GAMESTATE_ENDSCREEN = 10,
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
  // Both menus show the video settings the refused choice gave way to
  // (app/video_settings.cpp).
  void VideoSettingsRestored() override;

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
  // repeat: the message's auto-repeat bit (lParam bit 30).
  bool OnGameKey(int key, bool repeat = false);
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

  // ---- World: entities and the hero (world/entity, world/factories) ----
  // Create functions make one entity of a kind they know, append it to
  // entity_list and return it; a kind they don't make gives null.
  // Kind 7 (the hero, kept in `hero`) or 8 (the hero ghost).
  HeroUnit* CreateHero(int32_t kind, float column, float row);
  // Kind 94 only; respawn is copied into respawns.
  HeroUnit* CreateAntiDravonik(float column, float row, int32_t kind, uint8_t respawn);
  // The creation sequence every Create function shares (creation_sequence.cpp).
  // Kind, name, registry and quads; state Idle facing 0; pos and target_pos at
  // (column * 32, -row * 32, z); cell, target_cell and prev_cell (trunc(column), trunc(row)).
  void PlaceNewEntity(Entity* e, int32_t kind, const char* name, float column, float row, float z,
                      VertexBufferRef* quads);
  // Last, once every parameter is set: the cells of the footprint become
  // occupied unless the entity passes cells, and it joins entity_list.
  Entity* AddNewEntity(Entity* e);

  std::vector<Entity*> entity_list;     // owns every world entity
  std::vector<Entity*> hidden_bonuses;  // pickups waiting inside a holder; also in entity_list
  Entity* decoy = nullptr;              // the hero ghost while it runs

  // ---- World: level map, level list, level files, level end ----
  // Level list and progress (world/level/level_list.cpp).
  bool LoadLevelList();
  bool ReadProgress();
  // Atomic: a failed write keeps the old file and levels_done.
  bool WriteProgress();
  // Level files (world/level/level_load.cpp).
  bool LoadCurrentLevel();
  bool LoadLevelFile(const char* path);
  bool LoadLandTextures(const char* folder);
  bool LoadWallTextures(const char* folder);
  // Both of the above for the set's folders under "data/".
  void LoadLandSetTextures(const char* land_set);
  // Creates what one object record of a level file names (level_objects.cpp);
  // false when the record is skipped.
  bool PlaceLevelObject(const LevelObjectRecord& record);
  // Places the level's keys once its objects stand; returns how many
  // (place_keys.cpp).
  int PlaceKeys();
  // Level end (level_end.cpp, clear_level.cpp).
  void StartFade(uint8_t direction, D3DCOLOR colour, float seconds);
  bool FinishLevel();
  bool LeaveLevel();
  bool ClearLevel();

  LevelMap level_map;
  std::vector<LevelEntry> level_list;
  int32_t keys_in_level = 1;
  int32_t keys_taken = 0;
  HeroUnit* hero = nullptr;
  Entity* gate = nullptr;
  Entity* boss = nullptr;
  // The current level failed to load: logged once, not read again.
  uint8_t level_load_failed = 0;

  // ---- World: screen widgets and HUD set-up (world/draw/widgets) ----
  // The cursor lives for the whole run; the layers, the overlay and the HUD
  // pictures from each InitDeviceObjects to the next DeleteDeviceObjects.
  // Positions are pixels from the screen centre, y up, for the screen size
  // of the call (world/draw/hud_setup.cpp).
  bool CreateGameCursor(float x, float y);
  void CreateBackLayer(int32_t texture_id);
  void CreateLightLayer(int32_t texture_id);
  void CreateOverlay();
  bool CreateHudPanel();
  // Places the pictures that follow the screen size again.
  void LayoutHud();
  // The layers, the overlay and the HUD pictures have their textures looked
  // up again; every one that exists.
  void RestoreScreenWidgetTextures();
  // Deletes the layers, the overlay and the HUD pictures (not the cursor).
  void DeleteScreenWidgets();
  // The screen fade has ended; with no overlay there is none to wait for.
  bool ScreenFadeDone() const { return !fade_overlay || fade_overlay->fade_done; }
  // No in-game menu opens while the level ends, the game is won, the way back
  // to the main menu runs or a screen fade plays: the menu would stop the
  // fade that ends them.
  bool MenuBarred() const {
    return level_finished || game_won || return_to_menu ||
           (fade_overlay && fade_overlay->fade_active);
  }
  // A key or click on the end screen: the closing fade in the colour of the
  // game's end, then the main menu (app/game_states.cpp).
  void LeaveEndScreen();

  GameCursor* game_cursor = nullptr;
  ScreenLayer* back_layer = nullptr;
  ScreenLayer* light_layer = nullptr;
  ScreenLayer* fade_overlay = nullptr;
  ScreenSprite* hud_gp_ico = nullptr;
  ScreenSprite* hud_el1 = nullptr;
  ScreenSprite* hud_lev_logo = nullptr;
  ScreenSprite* hud_scores = nullptr;
  HudBorder* hud_vbord = nullptr;
  HudBorder* hud_hbord = nullptr;
  ScreenSprite* hud_cbord = nullptr;
  ScreenSprite* hud_key_el = nullptr;
  ScreenSprite* hud_heart = nullptr;
  ScreenSprite* hud_btimer = nullptr;
  HudFace* hud_face = nullptr;
  HudBar* hud_bar = nullptr;
  ScreenSprite* end_picture = nullptr;  // the end screen's picture, textured by the level end
  ScreenSprite* hud_message_band = nullptr;

  // ---- World: path finding, unit movement and hero control ----
  // Unit movement (world/rules/unit_movement.cpp).
  // Inside the map and free.
  bool IsCellFree(int column, int row);
  // Starts the unit toward the cell, which it occupies at once unless it
  // passes cells; false, with nothing changed, when the cell is not free.
  bool MoveUnitToCell(Entity* unit, float column, float row);
  // cursor_cell := the map cell under the game cursor, clamped to the map;
  // false without a cursor.
  bool UpdateCursorCell();
  // A TargetClass; a cell within attack range becomes the unit's aim_cell.
  int ClassifyTargetCell(int column, int row, Entity* unit);

  // Hero control (world/rules/hero_control.cpp). The hero acts only while
  // it stands on its cell.
  // Mouse mode: the next step of the path, or a new plan toward cursor_cell.
  bool StepHeroPath();
  // Mouse mode: the left button pressed (1) or released (0).
  bool SetHeroWalking(uint8_t flag);
  // Mouse mode, right button held: shoot, lay a bomb or stand, facing the cursor.
  bool AimHeroAtCursor();
  // Keyboard mode: one step toward the cell two cells away in the held direction.
  void SteerHeroByKeys();
  // Keyboard mode: a bomb when the unit's count and interval allow.
  void FireHeroBomb(Entity* unit);
  // The hero's first path step; false when its cell is taken.
  bool TakeHeroStep();
  // A plan toward goal, else toward the nearest cell the search reached;
  // with goal_must_be_free a found but taken goal counts as not reached.
  bool PlanHeroPath(CellPos goal, bool goal_must_be_free);

  // Mouse dispatch: kHudButtonHovered while the cursor is on the HUD menu
  // button, else 0; the button lights up under the cursor.
  int HoverGameMenuButton();
  static constexpr int32_t kHudButtonHovered = 139;

  PathFinder path_finder;
  // The map cell under the game cursor, recomputed by UpdateCursorCell.
  CellPos cursor_cell = {0, 0};
  // HoverGameMenuButton's result of this frame, kept for the world tick.
  int32_t hud_button_hover = 0;

  // ---- World: tick and drawing ----
  // (draw_list, solid_layer, blend_layer, removed_count, respawn_queue, floor buffers;
  // UpdateWorld, DrawWorld, BuildFloorMesh, ...)

  // The world tick (world/rules/world_tick*.cpp): the update of Playing, once
  // a frame. 1 when the hero stepped into the open gate, else 0.
  int UpdateWorld();
  // Its steps, in the order UpdateWorld runs them. The gate, the hero's
  // control hooks and the cursor look: 1 when the hero passed the gate.
  int UpdateHeroGateAndCursor();
  // Every entity of entity_list, also those the rules append meanwhile.
  void TickEntities();
  void TickEntity(Entity* e);
  void ApplyStateRule(Entity* e);
  void TestMissileHit(Entity* missile);
  void ApplyExpiring(Entity* e);
  void ApplyGoldOnDeath(Entity* e);
  void ApplyFinished(Entity* e);
  // Deletes the Removed entities once more than 10 are pending, after every
  // reference to them has been cleared.
  void RemoveBatch();
  // Attached entities follow their holders; the visible ones fill the layers.
  void BuildDrawLayers();

  // While return_to_menu is set (false when it is not): the main menu
  // follows once the screen fade is done (app/game_states.cpp).
  bool ReturnToMenuAfterFade();
  // Playing (app/window_messages.cpp, app/mouse_dispatch.cpp): the player leaves
  // the level caption; the fade in and the level's music start.
  void StartLevel();

  std::vector<Entity*> draw_list;    // blend_layer, then solid_layer; not owned
  std::vector<Entity*> solid_layer;  // by texture id, larger first
  std::vector<Entity*> blend_layer;  // by depth, larger (farther) first
  int32_t removed_count = 0;         // set Removed since the last batch removal
  std::vector<RespawnEntry> respawn_queue;
  uint8_t respawn_enabled = 1;
  uint8_t drops_enabled = 1;

  // World drawing (world/draw/): the frame of Playing and GameMenu, the
  // level's floor mesh and the two entity layers.
  HRESULT DrawWorld();
  // For the loaded level map, after each level load and device creation;
  // 0 or the first failing device result.
  HRESULT BuildFloorMesh();
  // Before each device release, level clearing and rebuild.
  void ReleaseFloorMesh();
  // The visible floor tiles; E_FAIL without floor_indices.
  HRESULT DrawFloor();
  HRESULT DrawSolidLayer();
  HRESULT DrawBlendLayer();

  IDirect3DVertexBuffer8* floor_vertices = nullptr;  // six vertices a tile, in tile order
  IDirect3DIndexBuffer8* floor_indices = nullptr;    // rewritten by every floor draw

  // ---- World: weapons, blasts and damage ----
  // Weapon factories (world/factories/weapon_factory.cpp, explosion_factory.cpp,
  // particle_factory.cpp). Positions are world units; none of them writes a cell.
  // A missile of a kind of the missile table at (x, y), the launcher's height
  // z less 32, Idle until LaunchMissile aims it; null for another kind.
  Entity* CreateMissile(float x, float y, float z, int32_t kind);
  // A bomb of a kind of the bomb table, its fuse started now, with its shadow.
  Entity* CreateBomb(float x, float y, int32_t kind);
  // An explosion of kind 17, 18 or 19 at (column * 32, row * -32); null for another kind.
  Entity* CreateExplosion(float column, float row, int32_t kind);
  // A particle of a kind of the particle table; only debris (22, 30) joins
  // entity_list here, the trail decals are the caller's to append.
  Entity* CreateParticle(float x, float y, int32_t kind);
  // Eight debris pieces of the kind, one per direction, flying out from (x, y)
  // between half the distance and the whole; the same position throws the same
  // burst. A distance below 2 counts as 2; count is always eight.
  bool SpawnDebrisBurst(float x, float y, int32_t kind, int32_t distance, int32_t count);
  // Blasts (world/rules/blasts.cpp): an explosion of the kind at (x, y) that
  // damages the target only (false when it makes none or the target is of
  // damage class 2), or everything in its rectangle by the side rules (false
  // when it makes none).
  bool ExplodeOnUnit(float x, float y, Entity* target, Entity* source, int32_t kind);
  bool ExplodeArea(float x, float y, Entity* source, int32_t kind);
  // Damage (world/rules/damage.cpp). True when the damage was applied; units
  // of damage class 0 or 3, ended, Removed or dying ones take none.
  bool DamageUnit(Entity* unit, float amount);
  // A StatusEffect: the old one undone, the new one put on where the unit is
  // susceptible; true when it was.
  bool ApplyStatusEffect(Entity* unit, int32_t effect);
  // Launching (world/rules/launch.cpp): a missile from (x, y, z) aimed at the
  // cell, of the unit's side; a bomb at (x, y) of the unit's side, owned by
  // it when it counts its bombs. False when nothing was created.
  bool LaunchMissile(float x, float y, float z, int32_t column, int32_t row, Entity* unit,
                     int32_t kind);
  bool DropBomb(float x, float y, Entity* unit, int32_t kind);

  // ---- World: map objects and effects ----
  // Map objects (world/factories/map_object_factory.cpp) at (column, row) in
  // cells. Kinds 114-129; blocks its cell, and the one to its right unless it
  // is passable.
  Entity* CreateDecoration(float column, float row, int32_t kind);
  // Kinds 132-137; blocks its cell and the one to its right.
  bool CreateWallBlock(float column, float row, int32_t kind);
  // A rubble decal for kind 32; any other kind creates nothing. True.
  bool CreateRuins(float column, float row, int32_t kind);
  // Kinds 95-100, each with its glow light (kind + 6), appended first.
  Entity* CreateFire(float column, float row, int32_t kind);
  // Kinds 101-106.
  Entity* CreateGlowLight(float column, float row, int32_t kind);
  // Effects (world/factories/effect_factory.cpp). Kinds 15 (shadow), 84, 107-109,
  // 111, 112 and 153 (glows); it takes its place from its leader every tick, so
  // x and y are not used.
  Entity* CreateAttachedEffect(float x, float y, int32_t kind, Entity* leader);
  // Kinds 16 (battle aura) and 47 (respawn effect); flag is not used.
  Entity* CreateAura(float column, float row, int32_t kind, int32_t flag);
  // A text of at most 31 characters (a longer one is cut) rising 90 units
  // from world (x, y).
  Entity* CreateFloatingText(float x, float y, const char* text, D3DCOLOR colour);
  // Appends an entity that stands in no cell (fires, ruins, glows, shadows,
  // auras, texts): no cell is written, whatever its passes_cells says.
  Entity* AddCelllessEntity(Entity* e);

  // ---- World: the gate, pickups and timed bonuses ----
  // Factories (world/factories/doors_factory.cpp, bonus_factory.cpp).
  // The gate (kind 42) at the cell, kept in `gate`; its cells are its row and
  // the one above, four columns from its own. Always true.
  bool CreateDoors(float column, float row, int32_t kind);
  // A pickup of a kind it knows, else null. Hidden ones wait in
  // hidden_bonuses; a pickup never writes its cell.
  Entity* CreateBonus(float column, float row, bool hidden, int32_t kind);

  // Pickup rules (world/rules/pickup_rules.cpp, timed_bonus.cpp, pickup_drops.cpp).
  // The first hidden pickup on the cell that is not Finished becomes visible.
  bool RevealHiddenBonus(float column, float row);
  // The hero takes p; false only without a hero.
  bool PickUpBonus(Entity* p);
  // Undoes what the timed pickup p did and finishes it; false without a hero or p.
  bool EndTimedBonus(Entity* p);
  // The unit's missile kind, with the battle aura of a magic weapon; false
  // when no aura could be made.
  bool SetHeroWeapon(Entity* unit, int32_t kind);
  bool SetHeroBombKind(Entity* unit, int32_t kind);
  // What a crazy skull leaves: health 30 or a random bonus, even chances.
  void DropRandomPickup(int column, int row);
  // What a breaking holder may release; always true.
  bool SpawnRandomMonster(int column, int row);

  char hud_message[63] = {};      // the HUD's message line
  float hud_message_time = 0.0f;  // when it was set; the HUD fades it out

  // ---- World: small monsters and scarabs ----
  // Kinds 14, 85 and 86, all kept as kind 14; respawn is copied into respawns.
  Entity* CreateScarab(float column, float row, int32_t kind, uint8_t respawn);
  // Kinds 60 (amoeba), 92 (kamikaze ball) and 93 (crazy skull); they leave
  // their cell free.
  Entity* CreateSmallMonster(float column, float row, int32_t kind, uint8_t respawn);
  // Kinds 130 and 131 (the second look); a turret never respawns.
  Entity* CreateGunTurret(float column, float row, int32_t kind);

  // ---- World: golems, priests, bombers and summoners ----
  // Each makes its kinds only (golems 12, 76, 77, 87, 88; priests 13, 78, 79,
  // 89, 90; bombers 68-70, 151; summoners 71, 80) and returns null for any other.
  MonsterUnit* CreateGolem(float column, float row, int32_t kind, uint8_t respawn);
  MonsterUnit* CreatePriest(float column, float row, int32_t kind, uint8_t respawn);
  Bomber* CreateBomber(float column, float row, int32_t kind, uint8_t respawn);
  Summoner* CreateSummoner(float column, float row, int32_t kind, uint8_t respawn);

  // ---- World: monster behaviour, summons and respawns ----
  // Monster behaviour (world/rules/monster_ai.cpp). A TrackResult toward the
  // decoy while it runs, else the hero; 0 with neither.
  int TrackTarget(Entity* unit);
  // One decision of an Idle unit by its ai_kind; the result is not read.
  bool UpdateMonsterAI(Entity* unit);
  // Summons and respawns (world/rules/summons.cpp, respawns.cpp). A monster
  // of kind 14 or 68-71 appearing on the cell, or a free neighbour of it;
  // null when none is free or the kind is not summoned.
  Entity* SummonMonster(float column, float row, int32_t kind, uint8_t vulnerability,
                        Entity* summoner);
  // Brings back the first due queued monster; false with an empty queue or
  // when the due one could not come back.
  bool RespawnMonsters();

  int32_t respawn_done_count = 0;  // done entries since the last compaction
  float last_respawn_time = 0.0f;

  // ---- World: HUD drawing (world/draw/hud_draw.cpp) ----
  // The HUD over the world from this frame's counters; E_FAIL without a
  // device, else 0. Each new second of the bonus timer ticks once.
  HRESULT DrawHud();

  int32_t last_timer_seconds = 0;  // the bonus-timer value last ticked
  float hud_message_fade = 3.0f;   // seconds the message takes to fade out
  float hud_message_alpha = 0.0f;  // the message's opacity this frame, 0..1

  // ---- Shell: the menus in the game's states and input ----
  // A menu's items for its state, built in the order the menu expects, and
  // their teardown: device objects released, then the items deleted
  // (app/menu_shell.cpp).
  void SetUpMenu(Menu& menu, int type);
  // BuildItems, then what the shell lends the menu: the cursor in its menu
  // look, the light module, the level list, the font and the adapter.
  void BuildMenuItems(Menu& menu, int type);
  void TearDownMenu(Menu& menu);
  // Carries out a MenuCommand of either menu. Command 10 is refused for a
  // level outside the list.
  void RunMenuCommand(Menu& menu, int command);
  // After left and right or a drag: the focused knob's volume becomes the
  // game's sound or music volume.
  void ApplyKnobVolume(Menu& menu);
  // The menu's fade has ended; a menu without a fader has none to wait for.
  static bool MenuFadeDone(const Menu& menu);
  // The keys of MainMenu and GameMenu (app/menu_keys.cpp); repeat is the key
  // message's auto-repeat bit, and a repeat never activates a widget.
  bool OnMainMenuKey(int key, bool repeat);
  bool OnGameMenuKey(int key, bool repeat);
  // The menu half of HandleMouseInput (app/menu_mouse.cpp): hover, clicks and
  // the knob drag.
  void HandleMenuMouse(Menu& menu, bool left_down, bool left_released);
  // The menus' samples: a move of the focus, and a push of a button; at the
  // sample volume, centred, once.
  static const int32_t kMenuSelectSample = 1;
  static const int32_t kMenuPushSample = 2;
  void PlayMenuSample(int32_t id);

  // The left press a menu release is matched with; cleared on every change
  // of state.
  struct MenuPress {
    ScreenSprite* widget = nullptr;  // under the cursor at the press; null on empty space
    int32_t level = -1;              // the chosen level when the press hit the grid
    uint8_t seen = 0;                // a press was seen in this state
  } menu_press;
  uint8_t left_was_down = 0;  // the left button in the previous frame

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
