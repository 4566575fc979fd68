// hud_draw.cpp -- the play screen's HUD over the world: the border frame, the
// hit-point bar and the face, the score, the level title, the keys, the
// lives, the menu button, the bonus timer, the fading message and the boss
// bar. Pictures are placed in pixels from the screen centre, y up; texts from
// the top-left corner, y down.
#include <cstdio>
#include <cstring>

#include "app/game_app.h"
#include "world/draw/hud_values.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/hero_unit.h"

namespace {

const int32_t kKeyPicture = 5002;
const SoundId kTimerTick = 80000;
const SoundId kTimerOver = 80001;
const D3DCOLOR kHudYellow = 0xFFFFFF00u;
const float kBossBarWidth = 256.0f;
const float kBossBarHalfHeight = 10.0f;

void RenderAt(IDirect3DDevice8* device, Entity* piece, float x, float y) {
  piece->pos.x = x;
  piece->pos.y = y;
  piece->Render(device, piece->quad_buffer ? piece->quad_buffer->buffer : nullptr);
}

void RenderHere(IDirect3DDevice8* device, Entity* piece) {
  RenderAt(device, piece, piece->pos.x, piece->pos.y);
}

// The band's four vertices as a box of half-width hw in one colour; a failed
// lock keeps the vertices it had.
void WriteBand(Entity* band, float hw, D3DCOLOR colour) {
  IDirect3DVertexBuffer8* buffer = band->quad_buffer ? band->quad_buffer->buffer : nullptr;
  BYTE* bytes = nullptr;
  if (!buffer || FAILED(buffer->Lock(0, 4 * sizeof(SpriteVertex), &bytes, 0))) return;
  SpriteVertex* v = reinterpret_cast<SpriteVertex*>(bytes);
  const float corners[4][2] = {{-hw, kBossBarHalfHeight},
                               {hw, kBossBarHalfHeight},
                               {hw, -kBossBarHalfHeight},
                               {-hw, -kBossBarHalfHeight}};
  for (int i = 0; i < 4; ++i) {
    v[i].x = corners[i][0];
    v[i].y = corners[i][1];
    v[i].diffuse = colour;
  }
  buffer->Unlock();
}

}  // namespace

HRESULT GameApp::DrawHud() {
  if (!device) return E_FAIL;
  IDirect3DDevice8* d = device;
  const float W = screen_width, H = screen_height;
  TextureFont* font = g_pGameFont;
  const float point_size = font ? float(font->point_size) : 0.0f;
  auto print = [font](float x, float y, D3DCOLOR colour, const char* text, uint32_t flags) {
    if (font) font->PrintText(x, y, colour, text, flags);
  };

  if (hud_hbord) {
    const float h = hud_hbord->sprite_size.y;
    RenderAt(d, hud_hbord, 0, h / 2 - H / 2);
    RenderAt(d, hud_hbord, 0, H / 2 - h / 2);
  }
  if (hud_vbord) {
    const float w = hud_vbord->sprite_size.x;
    RenderAt(d, hud_vbord, W / 2 - w / 2, 0);
    RenderAt(d, hud_vbord, w / 2 - W / 2, 0);
  }
  if (hud_cbord) {
    const float x = W / 2 - hud_cbord->sprite_size.x / 2, y = H / 2 - hud_cbord->sprite_size.y / 2;
    RenderAt(d, hud_cbord, -x, y);
    RenderAt(d, hud_cbord, x, y);
    RenderAt(d, hud_cbord, -x, -y);
    RenderAt(d, hud_cbord, x, -y);
  }

  if (hud_bar) {
    if (hero) {
      const int32_t p = HudPercent(hero->hp, hero->max_hp);
      if (p != hud_bar->percent) hud_bar->SetPercent(uint32_t(p));
    }
    RenderHere(d, hud_bar);
  }

  if (hud_el1) {
    RenderHere(d, hud_el1);
    if (hud_face) {
      hud_face->pos.x = hud_el1->pos.x;
      hud_face->pos.y = hud_el1->pos.y - 5.0f;
      hud_face->Animate();
      RenderHere(d, hud_face);
    }
  }

  if (hud_scores) RenderHere(d, hud_scores);
  char score[16];
  if (FormatHudScore(game_score, score, sizeof score)) print(46, H - 48, kHudYellow, score, 0);

  if (hud_lev_logo) RenderHere(d, hud_lev_logo);
  char title[32];
  snprintf(title, sizeof title, "%s", HudLevelTitle(level_list, current_level));
  const float title_width = float(int32_t(float(strlen(title)) * point_size * 0.6666666666666666f));
  print((W - title_width) * 0.5f, 20, kHudYellow, title, 0);

  if (hud_key_el && keys_in_level > 0) {
    const float w = hud_key_el->sprite_size.x, h = hud_key_el->sprite_size.y;
    for (int32_t i = 0; i < keys_in_level; ++i) {
      hud_key_el->pos.x = W / 2 - (w / 2 + 16);
      hud_key_el->pos.y = H / 2 - (h / 2 + 16) - float(i) * h;
      hud_key_el->texture = texture_registry.FindTexture(hud_key_el->texture_id);
      hud_key_el->scale = Vec2{1.5f, 1.5f};
      if (i < keys_taken) {
        hud_key_el->tint = 0xFFFFFFFFu;
        hud_key_el->spin = i % 2 == 0 ? 1 : 2;
        RenderHere(d, hud_key_el);
        hud_key_el->texture = texture_registry.FindTexture(kKeyPicture);
        hud_key_el->scale = Vec2{1.0f, 1.0f};
        hud_key_el->spin = 0;
      } else {
        hud_key_el->tint = 0x8C8C8C8Cu;  // grey, half transparent
        hud_key_el->spin = 0;
      }
      RenderHere(d, hud_key_el);
    }
  }

  if (hud_heart && hero && hud_el1) {
    const float w = hud_heart->sprite_size.x, h = hud_heart->sprite_size.y;
    const Vec2 panel = hud_el1->sprite_size;
    for (int32_t i = 0; i < hero->lives; ++i) {
      RenderAt(d, hud_heart, hud_el1->pos.x - panel.x / 2 + w + float(i) * w * 0.5f,
               hud_el1->pos.y - panel.y / 2 + h / 2);
    }
  }

  if (control_mode == CONTROL_MOUSE && hud_gp_ico) {
    const Vec2 s = hud_gp_ico->sprite_size;
    RenderAt(d, hud_gp_ico, s.x / 2 - W / 2, H / 2 - s.y / 2);
  }

  if (hud_btimer && hero && hero->active_bonus && !hud_btimer->hidden) {
    const float w = hud_btimer->sprite_size.x;
    RenderAt(d, hud_btimer, W / 2 - w / 2 - 16, 0);
    const int32_t seconds = hero->active_bonus->time_left;
    char text[16];
    const int n = snprintf(text, sizeof text, "%d", seconds);
    print((W - 16) - float(int32_t((w + 6.0f * float(n)) / 2)), H / 2 - 7, kHudYellow, text, 0);
    if (seconds != last_timer_seconds) {
      sound_manager.PlaySample(seconds == 0 ? kTimerOver : kTimerTick, sound_volume, 0, false);
      last_timer_seconds = seconds;
    }
  }

  if (hud_message[0]) {
    const float t = ClockNow() - hud_message_time;
    if (t < hud_message_fade) {
      hud_message_alpha = 1.0f - t / hud_message_fade;
      if (hud_message_alpha < 0.0f) hud_message_alpha = 0.0f;
      if (hud_message_alpha > 1.0f) hud_message_alpha = 1.0f;  // a time set ahead of the clock
      const D3DCOLOR colour = (D3DCOLOR(hud_message_alpha * 255.0f) << 24) | 0xFFFF00u;
      print(W / 2, 83, colour, hud_message, PRINT_CENTERED);
    } else {
      hud_message_alpha = 0.0f;
      hud_message_time = 0.0f;
      hud_message[0] = '\0';
    }
  }

  if (hud_message_band && boss) {
    WriteBand(hud_message_band, kBossBarWidth / 2, 0x80FF0000u);
    hud_message_band->tint = 0xFF0000FFu;
    RenderHere(d, hud_message_band);
    const float filled = float(HudPercent(boss->hp, boss->max_hp)) * kBossBarWidth * 0.01f;
    WriteBand(hud_message_band, filled / 2, 0xFFFF0000u);
    hud_message_band->tint = 0xFFFF0000u;
    RenderHere(d, hud_message_band);
    char name[32];
    snprintf(name, sizeof name, "%s", boss->name);
    print((W - float(strlen(name)) * point_size) * 0.5f, 60, kHudYellow, name, 0);
  }
  return 0;
}
