// menu_device.cpp -- the menu's device objects: its quads, its textures, the
// fade, and the video fields read from the device record.
#include <cstdio>
#include <cstring>

#include "app/game_clock.h"
#include "frontend/menu.h"
#include "world/draw/sprite_quads.h"
#include "world/draw/widgets/screen_layer.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

// A texture of a menu's list: a file under the menu folder, or a full path
// when it starts with "data/".
struct MenuTextureRow {
  int32_t id;
  const char* file;
  uint8_t main_menu, game_menu;
};

const MenuTextureRow kMenuTextures[] = {
    {30000, "data/default/textures/back/tex1.bmp", 1, 0},
    {30001, "but_ng.tga", 1, 0},
    {30002, "but_load.tga", 1, 0},
    {30003, "but_opt.tga", 1, 0},
    {30005, "but_exit.tga", 1, 0},
    {30006, "but_help.tga", 1, 1},
    {30007, "but_back.tga", 1, 1},
    {30008, "but_yes.tga", 1, 0},
    {30009, "but_no.tga", 1, 0},
    {30010, "spin.bmp", 1, 1},
    {30011, "roll_sound.bmp", 1, 1},
    {30012, "game_type_key.bmp", 1, 0},
    {30014, "but_next.tga", 1, 1},
    {30015, "but_prev.tga", 1, 1},
    {30016, "but_accept.bmp", 1, 1},
    {30017, "but_fon.bmp", 1, 1},
    {30018, "up_vek.tga", 1, 0},
    {30019, "down_vek.tga", 1, 0},
    {30020, "logo_b1.tga", 1, 0},
    {30021, "logo_b2.tga", 1, 0},
    {30023, "data/default/textures/back/blight.bmp", 1, 0},
    {30024, "but_hi.tga", 1, 0},
    {30025, "roll_music.bmp", 1, 1},
    {30026, "but_baby_mode.tga", 1, 0},
    {30027, "but_cool_mode.tga", 1, 0},
    {30028, "mouse_ico.tga", 1, 1},
    {30029, "arrow_ico.tga", 1, 1},
    {30068, "but_cred.tga", 1, 0},
    {32001, "but_back_gp.tga", 0, 1},
    {32002, "but_back_mm.tga", 0, 1},
};

// Both menus load every help picture.
const MenuTextureRow kHelpPictures[] = {
    {30030, "doors.bmp", 1, 1},        {5002, "data/default/textures/doors_keys/keys.bmp", 1, 1},
    {30031, "vek.jpg", 1, 1},          {31007, "data/default/textures/gpmenu/heart.tga", 1, 1},
    {30032, "prizes.jpg", 1, 1},       {30033, "freeze_w.bmp", 1, 1},
    {30034, "poison_w.bmp", 1, 1},     {30035, "midas.bmp", 1, 1},
    {30036, "hazard_w.bmp", 1, 1},     {30037, "mbobm_w.bmp", 1, 1},
    {30038, "shield.bmp", 1, 1},       {30039, "crush.bmp", 1, 1},
    {30040, "eye.bmp", 1, 1},          {30041, "stop.bmp", 1, 1},
    {30042, "phantom.bmp", 1, 1},      {30043, "midas_w.bmp", 1, 1},
    {30044, "myst.bmp", 1, 1},         {30045, "scarab0.jpg", 1, 1},
    {30046, "box.jpg", 1, 1},          {30047, "golem.jpg", 1, 1},
    {30048, "priest.jpg", 1, 1},       {30049, "bomber0.jpg", 1, 1},
    {30050, "ball.jpg", 1, 1},         {30051, "guns.jpg", 1, 1},
    {30052, "antidravonik.jpg", 1, 1}, {30053, "vuvariduv.jpg", 1, 1},
    {30054, "amoeba.jpg", 1, 1},       {30055, "bomber_p.jpg", 1, 1},
    {30056, "bomber_f.jpg", 1, 1},     {30057, "superbomber.jpg", 1, 1},
    {30060, "health10.bmp", 1, 1},     {30061, "health30.bmp", 1, 1},
    {30062, "health50.bmp", 1, 1},     {30063, "life.bmp", 1, 1},
};

const char kMenuFolder[] = "data/default/textures/menu/";
const char kHelpFolder[] = "data/default/textures/menu/help_pics/";

template <size_t N>
void LoadRows(TextureRegistry& registry, const MenuTextureRow (&rows)[N], const char* folder,
              int type) {
  char path[256];
  for (const MenuTextureRow& row : rows) {
    if (!(type == MENUTYPE_MAIN ? row.main_menu : row.game_menu)) continue;
    const bool full = std::strncmp(row.file, "data/", 5) == 0;
    std::snprintf(path, sizeof path, "%s%s", full ? "" : folder, row.file);
    registry.LoadTexture(row.id, path);
  }
}

void ReleaseQuad(VertexBufferRef& holder) {
  if (holder.buffer) holder.buffer->Release();
  holder.buffer = nullptr;
}

void Restore(Entity* sprite) {
  if (sprite) sprite->RestoreTextures();
}

void Drop(Entity* sprite) {
  if (sprite) sprite->DropTextures();
}

}  // namespace

HRESULT Menu::BuildQuadBuffer(VertexBufferRef* holder, float width, float height) {
  if (!device || !holder) return E_FAIL;
  ReleaseQuad(*holder);
  // A single quad with uv 0..1: its texture rectangle ends at (1, 1) and is
  // one whole texture wide and high.
  return BuildSpriteQuads(device, holder, false, width, height, 1, 1.0f, 1.0f, 1.0f, 1.0f, 1, 1,
                          false);
}

HRESULT Menu::InitDeviceObjects(IDirect3DDevice8* new_device) {
  if (!new_device) return E_FAIL;
  if (device) DeleteDeviceObjects();  // a second call would leak the first objects
  device = new_device;
  D3DVIEWPORT8 viewport{};
  device->GetViewport(&viewport);
  screen_width = float(viewport.Width);
  screen_height = float(viewport.Height);
  if (menu_type != MENUTYPE_MAIN && menu_type != MENUTYPE_GAME) return 0;

  // A holder whose buffer can't be made stays empty and its sprites don't
  // draw; the menu goes on without them.
  if (menu_type == MENUTYPE_MAIN) {
    BuildQuadBuffer(&quad_back, 2, 2);
    BuildQuadBuffer(&quad_light, 2, 2);
  }
  BuildQuadBuffer(&quad_128, 128, 128);
  BuildQuadBuffer(&quad_64, 64, 64);
  BuildQuadBuffer(&quad_32, 32, 32);
  BuildQuadBuffer(&quad_256, 256, 256);
  if (menu_type == MENUTYPE_MAIN) BuildQuadBuffer(&quad_logo, 256, 128);
  BuildQuadBuffer(&quad_button, 256, 32);
  ReleaseQuad(quad_panel);
  BuildColourQuad(device, &quad_panel, 620, 460, 0x46FFFFFFu);

  menu_textures.SetDevice(device);
  LoadMenuTextures();

  Restore(backdrop);
  Restore(backdrop_light);
  Restore(logo_left);
  Restore(logo_right);
  Restore(panel);
  Restore(fader);
  Restore(hero_picture_high);
  Restore(hero_picture_low);
  Restore(grid_cell);
  for (ScreenSprite* w : widgets) w->RestoreTextures();
  PlaceGridArrows();  // the corner moves with the screen size

  // Nothing would ever end a fade that has no quad to draw, and the main
  // menu waits for its fade.
  if (fader && !quad_panel.buffer) {
    fader->fade_active = 0;
    fader->fade_done = 1;
  }
  return 0;
}

HRESULT Menu::DeleteDeviceObjects() {
  if (!device) return E_FAIL;
  ReleaseQuad(quad_back);
  ReleaseQuad(quad_light);
  ReleaseQuad(quad_button);
  ReleaseQuad(quad_64);
  ReleaseQuad(quad_32);
  ReleaseQuad(quad_128);
  ReleaseQuad(quad_logo);
  ReleaseQuad(quad_256);
  ReleaseQuad(quad_panel);
  menu_textures.ReleaseTextures();
  menu_textures.device = nullptr;

  Drop(backdrop);
  Drop(backdrop_light);
  Drop(hero_picture_high);
  Drop(hero_picture_low);
  Drop(logo_left);
  Drop(logo_right);
  Drop(panel);
  Drop(fader);
  Drop(grid_cell);
  // The help pages point the holders at registry entries that are gone now.
  Drop(picture_256);
  Drop(picture_128);
  Drop(icon_32);
  Drop(icon_64);
  for (ScreenSprite* w : widgets) w->DropTextures();
  font = nullptr;
  device = nullptr;
  return 0;
}

HRESULT Menu::LoadMenuTextures() {
  if (!device) return E_FAIL;
  if (menu_type != MENUTYPE_MAIN && menu_type != MENUTYPE_GAME) return 0;
  LoadRows(menu_textures, kMenuTextures, kMenuFolder, menu_type);
  LoadRows(menu_textures, kHelpPictures, kHelpFolder, menu_type);
  return 0;
}

DeviceInfo* Menu::CurrentDevice() const {
  if (!adapter) return nullptr;
  const uint32_t slots = sizeof adapter->devices / sizeof adapter->devices[0];
  if (adapter->current_device >= adapter->device_count || adapter->current_device >= slots) {
    return nullptr;
  }
  return &adapter->devices[adapter->current_device];
}

bool Menu::LoadVideoFields() {
  const DeviceInfo* info = CurrentDevice();
  if (!info) return true;  // no adapter: nothing to edit
  mode_index = int(info->current_mode);
  windowed = info->windowed != 0 ? 1 : 0;
  return true;
}

void Menu::StartMenuFade(uint8_t direction, D3DCOLOR colour, float seconds) {
  if (!fader) return;
  if (!quad_panel.buffer) {  // nothing to draw it with: already done
    fader->fade_active = 0;
    fader->fade_done = 1;
    return;
  }
  const D3DCOLOR start = direction == 1 ? colour : colour & 0x00FFFFFFu;
  WriteQuadColour(quad_panel.buffer, sizeof(ColourVertex), start);
  if (seconds == 0.0f) return;

  fader->fade_active = 1;
  fader->fade_in = direction;
  fader->fade_done = 0;
  fader->tint = direction == 1 ? colour | 0xFF000000u : colour;
  fader->frame_period = seconds;
  fader->last_frame_time = float(GameClock(GAMECLOCK_APPTIME));
}
