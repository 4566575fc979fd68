// hud_setup.cpp -- the play screen's widgets: the cursor, the two full-screen
// layers, the fade overlay and the HUD pictures, made and placed for the
// current screen size. The HUD drawing moves the pieces that follow the
// game's counters every frame; this only gives them where they start.
#include "app/game_app.h"
#include "world/draw/screen_textures.h"
#include "world/entity/hero_unit.h"

namespace {

// Replaces slot with a new widget at (x, y), drawn w x h from the quad, its
// texture looked up in registry when it has one.
template <class Widget>
Widget* Make(Widget*& slot, TextureRegistry* registry, VertexBufferRef* quad, float x, float y,
             float w, float h, int32_t texture_id) {
  delete slot;
  slot = new Widget;
  slot->pos = Vec3{x, y, 0.0f};
  slot->sprite_size = Vec2{w, h};
  slot->texture_id = texture_id;
  slot->registry = registry;
  if (registry && texture_id != 0) slot->texture = registry->FindTexture(texture_id);
  slot->quad_buffer = quad;
  return slot;
}

template <class Widget>
void Delete(Widget*& slot) {
  delete slot;
  slot = nullptr;
}

}  // namespace

bool GameApp::CreateGameCursor(float x, float y) {
  // Made before anything is loaded: the first RestoreTextures finds it.
  Make(game_cursor, &texture_registry, &sprite_quads[11], x, y, 32, 32, TEX_CURSOR);
  game_cursor->state = CURSOR_AIM_MISSED;
  game_cursor->frame_period = 0.1f;
  game_cursor->last_frame = 7;
  return true;
}

void GameApp::CreateBackLayer(int32_t texture_id) {
  Make(back_layer, &texture_registry, &sprite_quads[1], 0, 0, 2, 2, texture_id);
  back_layer->kind = 1;
  back_layer->tint = level_map.level_colour;  // of the level shown at this moment
}

void GameApp::CreateLightLayer(int32_t texture_id) {
  Make(light_layer, &texture_registry, &sprite_quads[2], 0, 0, 2, 2, texture_id);
  light_layer->kind = 1;
  light_layer->frame_period = 0.012f;
  light_layer->additive = 1;
  light_layer->class_flag = 1;
  light_layer->scroll_axis = 0;
}

void GameApp::CreateOverlay() {
  Make(fade_overlay, nullptr, &sprite_quads[27], 0, 0, 2, 2, 0);
  fade_overlay->kind = kFadeOverlayKind;
  fade_overlay->frame_period = 5.1f;  // until a fade sets its own
  fade_overlay->class_flag = 1;
}

bool GameApp::CreateHudPanel() {
  const float W = screen_width, H = screen_height;
  TextureRegistry* r = &texture_registry;
  VertexBufferRef* q = sprite_quads;
  const float side = W / 2 - 8;  // where the pieces the HUD moves start

  Make(hud_el1, r, &q[17], W / 2 - 64, 64 - H / 2, 128, 128, TEX_HUD_EL1);
  Make(hud_scores, r, &q[18], 128 / 2 - W / 2 + 16, 64 / 2 - H / 2 + 16, 128, 64, TEX_HUD_SCORES);
  Make(hud_lev_logo, r, &q[18], 0, H / 2 - 32, 256, 64, TEX_HUD_LEV_LOGO);
  hud_lev_logo->scale = Vec2{2.0f, 1.0f};  // the 128-wide quad drawn 256 wide
  Make(hud_hbord, r, &q[20], 0, 8 - H / 2, W, 16, TEX_HUD_HBORD);
  Make(hud_vbord, r, &q[19], W / 2 - 8, 0, 16, H, TEX_HUD_VBORD);
  Make(hud_cbord, r, &q[22], side, 0, 16, 16, TEX_HUD_CBORD);
  Make(hud_key_el, r, &q[21], side, 0, 32, 32, TEX_HUD_KEY_EL);
  hud_key_el->scale = Vec2{1.5f, 1.5f};
  Make(hud_gp_ico, r, &q[21], side, 0, 32, 32, TEX_HUD_GP_ICO);
  Make(hud_heart, r, &q[21], side, 0, 32, 32, TEX_HUD_HEART);
  Make(hud_btimer, r, &q[23], side, 0, 64, 64, TEX_HUD_BTIMER);
  // A device made again while a bonus runs (the in-game menu's video
  // settings) keeps its timer on the screen.
  hud_btimer->hidden = hero && hero->active_bonus ? 0 : 1;

  Make(hud_face, r, &q[3], side, 0, 64, 64, TEX_HUD_FACE);
  hud_face->hidden = 1;
  hud_face->idle_frames = 10;
  hud_face->hurt_frames = 5;
  hud_face->over_frames = 1;
  hud_face->idle_period = 0.15f;
  hud_face->hurt_period = 0.12f;
  hud_face->over_period = 0.0f;
  hud_face->SetState(FACE_IDLE);

  Make(hud_bar, r, &q[24], 0, 0, 25, 52, 0);
  hud_bar->hidden = 1;
  hud_bar->RestoreTextures();  // the red vertices
  hud_bar->tint = 0xFFFF1E1Eu;
  hud_bar->additive = 0;

  // Untextured until the level end gives it its picture.
  Make(end_picture, r, &q[25], 0, 0, 0, 0, 0);
  Make(hud_message_band, r, &q[26], 0, H / 2 - 70, 0, 0, 0);
  hud_message_band->tint = 0x800000FFu;
  return true;
}

void GameApp::LayoutHud() {
  const float W = screen_width, H = screen_height;
  if (hud_el1) hud_el1->pos = Vec3{W / 2 - 64, 64 - H / 2, hud_el1->pos.z};
  if (hud_scores) {
    const Vec2 s = hud_scores->sprite_size;
    hud_scores->pos = Vec3{s.x / 2 - W / 2 + 16, s.y / 2 - H / 2 + 16, hud_scores->pos.z};
  }
  if (hud_lev_logo) {
    hud_lev_logo->pos = Vec3{0, H / 2 - hud_lev_logo->sprite_size.y / 2, hud_lev_logo->pos.z};
  }
  if (hud_bar) {
    const Vec2 s = hud_bar->sprite_size;
    hud_bar->pos = Vec3{W / 2 - s.x / 2 - 10, s.y + 17 - H / 2, hud_bar->pos.z};
  }
}

void GameApp::RestoreScreenWidgetTextures() {
  Entity* widgets[] = {back_layer, light_layer, fade_overlay, hud_lev_logo, hud_cbord,
                       hud_vbord,  hud_hbord,   hud_key_el,   hud_gp_ico,   hud_heart,
                       hud_face,   hud_btimer,  hud_bar};
  for (Entity* w : widgets) {
    if (w) w->RestoreTextures();
  }
}

void GameApp::DeleteScreenWidgets() {
  Delete(back_layer);
  Delete(light_layer);
  Delete(fade_overlay);
  Delete(hud_el1);
  Delete(end_picture);
  Delete(hud_scores);
  Delete(hud_lev_logo);
  Delete(hud_cbord);
  Delete(hud_vbord);
  Delete(hud_hbord);
  Delete(hud_key_el);
  Delete(hud_gp_ico);
  Delete(hud_heart);
  Delete(hud_face);
  Delete(hud_btimer);
  Delete(hud_bar);
  Delete(hud_message_band);
}
