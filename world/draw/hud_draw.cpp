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
  piece->Render(device, piece->QuadVertices());
}

void RenderHere(IDirect3DDevice8* device, Entity* piece) {
  RenderAt(device, piece, piece->pos.x, piece->pos.y);
}

// The band's four vertices as a box of half-width hw in one colour; a failed
// lock keeps the vertices it had.
void WriteBand(Entity* band, float hw, D3DCOLOR colour) {
  IDirect3DVertexBuffer8* buffer = band->QuadVertices();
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

// What every step of the HUD draws with: the device, the screen size and the
// game's font (texts are left out without one).
struct HudScreen {
  IDirect3DDevice8* device;
  float W, H;
  TextureFont* font;

  void Print(float x, float y, D3DCOLOR colour, const char* text, uint32_t flags) const {
    if (font) font->PrintText(x, y, colour, text, flags);
  }
  float PointSize() const { return font ? float(font->point_size) : 0.0f; }
};

// The strips along the four edges and the four corners.
void DrawBorders(const HudScreen& s, GameApp& app) {
  const float W = s.W, H = s.H;
  if (Entity* b = app.hud_hbord) {
    const float h = b->sprite_size.y;
    RenderAt(s.device, b, 0, h / 2 - H / 2);
    RenderAt(s.device, b, 0, H / 2 - h / 2);
  }
  if (Entity* b = app.hud_vbord) {
    const float w = b->sprite_size.x;
    RenderAt(s.device, b, W / 2 - w / 2, 0);
    RenderAt(s.device, b, w / 2 - W / 2, 0);
  }
  if (Entity* c = app.hud_cbord) {
    const float x = W / 2 - c->sprite_size.x / 2, y = H / 2 - c->sprite_size.y / 2;
    RenderAt(s.device, c, -x, y);
    RenderAt(s.device, c, x, y);
    RenderAt(s.device, c, -x, -y);
    RenderAt(s.device, c, x, -y);
  }
}

// The hero's hit-point bar, the corner panel and the face on it.
void DrawBarAndFace(const HudScreen& s, GameApp& app) {
  if (HudBar* bar = app.hud_bar) {
    if (app.hero) {
      const int32_t p = HudPercent(app.hero->hp, app.hero->max_hp);
      if (p != bar->percent) bar->SetPercent(uint32_t(p));
    }
    RenderHere(s.device, bar);
  }
  if (Entity* panel = app.hud_el1) {
    RenderHere(s.device, panel);
    if (Entity* face = app.hud_face) {
      face->pos.x = panel->pos.x;
      face->pos.y = panel->pos.y - 5.0f;
      face->Animate();
      RenderHere(s.device, face);
    }
  }
}

// The score's panel and digits, the title's panel and the level's title,
// centred by an estimate of its width.
void DrawScoreAndTitle(const HudScreen& s, GameApp& app) {
  if (app.hud_scores) RenderHere(s.device, app.hud_scores);
  char score[16];
  if (FormatHudScore(app.game_score, score, sizeof score)) {
    s.Print(46, s.H - 48, kHudYellow, score, 0);
  }
  if (app.hud_lev_logo) RenderHere(s.device, app.hud_lev_logo);
  char title[32];
  snprintf(title, sizeof title, "%s", HudLevelTitle(app.level_list, app.current_level));
  const float width = float(int32_t(float(strlen(title)) * s.PointSize() * 0.6666666666666666f));
  s.Print((s.W - width) * 0.5f, 20, kHudYellow, title, 0);
}

// A column of slots down from the top-right corner: the taken keys spin
// under the key picture, the missing ones stand grey.
void DrawKeys(const HudScreen& s, GameApp& app) {
  Entity* key = app.hud_key_el;
  if (!key || app.keys_in_level <= 0) return;
  const float w = key->sprite_size.x, h = key->sprite_size.y;
  for (int32_t i = 0; i < app.keys_in_level; ++i) {
    key->pos.x = s.W / 2 - (w / 2 + 16);
    key->pos.y = s.H / 2 - (h / 2 + 16) - float(i) * h;
    key->texture = app.texture_registry.FindTexture(key->texture_id);
    key->scale = Vec2{1.5f, 1.5f};
    if (i < app.keys_taken) {
      key->tint = 0xFFFFFFFFu;
      key->spin = i % 2 == 0 ? 1 : 2;
      RenderHere(s.device, key);
      key->texture = app.texture_registry.FindTexture(kKeyPicture);
      key->scale = Vec2{1.0f, 1.0f};
      key->spin = 0;
    } else {
      key->tint = 0x8C8C8C8Cu;  // grey, half transparent
      key->spin = 0;
    }
    RenderHere(s.device, key);
  }
}

// A row of overlapping hearts along the corner panel's bottom edge, and the
// in-game menu button in the top-left corner in mouse mode.
void DrawLivesAndButton(const HudScreen& s, GameApp& app) {
  Entity* heart = app.hud_heart;
  const Entity* panel = app.hud_el1;
  if (heart && app.hero && panel) {
    const float w = heart->sprite_size.x, h = heart->sprite_size.y;
    for (int32_t i = 0; i < app.hero->lives; ++i) {
      RenderAt(s.device, heart, panel->pos.x - panel->sprite_size.x / 2 + w + float(i) * w * 0.5f,
               panel->pos.y - panel->sprite_size.y / 2 + h / 2);
    }
  }
  if (app.control_mode == CONTROL_MOUSE && app.hud_gp_ico) {
    const Vec2 size = app.hud_gp_ico->sprite_size;
    RenderAt(s.device, app.hud_gp_ico, size.x / 2 - s.W / 2, s.H / 2 - size.y / 2);
  }
}

// The running bonus's seconds on the timer at the right edge; each new value
// ticks once, and 0 sounds the end.
void DrawBonusTimer(const HudScreen& s, GameApp& app) {
  Entity* timer = app.hud_btimer;
  if (!timer || !app.hero || !app.hero->active_bonus || timer->hidden) return;
  const float w = timer->sprite_size.x;
  RenderAt(s.device, timer, s.W / 2 - w / 2 - 16, 0);
  const int32_t seconds = app.hero->active_bonus->time_left;
  char text[16];
  const int n = snprintf(text, sizeof text, "%d", seconds);
  // Centred on the picture at about 6 pixels a digit.
  s.Print((s.W - 16) - float(int32_t((w + 6.0f * float(n)) / 2)), s.H / 2 - 7, kHudYellow, text, 0);
  if (seconds != app.last_timer_seconds) {
    app.sound_manager.PlaySample(seconds == 0 ? kTimerOver : kTimerTick, app.sound_volume, 0,
                                 false);
    app.last_timer_seconds = seconds;
  }
}

// The message fades out over hud_message_fade seconds, then is cleared.
void DrawMessage(const HudScreen& s, GameApp& app) {
  if (!app.hud_message[0]) return;
  const float t = ClockNow() - app.hud_message_time;
  if (t >= app.hud_message_fade) {
    app.hud_message_alpha = 0.0f;
    app.hud_message_time = 0.0f;
    app.hud_message[0] = '\0';
    return;
  }
  float alpha = 1.0f - t / app.hud_message_fade;
  if (alpha < 0.0f) alpha = 0.0f;
  if (alpha > 1.0f) alpha = 1.0f;  // a time set ahead of the clock
  app.hud_message_alpha = alpha;
  const D3DCOLOR colour = (D3DCOLOR(alpha * 255.0f) << 24) | 0xFFFF00u;
  s.Print(s.W / 2, 83, colour, app.hud_message, PRINT_CENTERED);
}

// The boss's frame, its hit points filled in red from the middle, and its
// name above.
void DrawBossBar(const HudScreen& s, GameApp& app) {
  Entity* band = app.hud_message_band;
  const Entity* boss = app.boss;
  if (!band || !boss) return;
  WriteBand(band, kBossBarWidth / 2, 0x80FF0000u);
  band->tint = 0xFF0000FFu;
  RenderHere(s.device, band);
  const float filled = float(HudPercent(boss->hp, boss->max_hp)) * kBossBarWidth * 0.01f;
  WriteBand(band, filled / 2, 0xFFFF0000u);
  band->tint = 0xFFFF0000u;
  RenderHere(s.device, band);
  char name[32];
  snprintf(name, sizeof name, "%s", boss->name);
  s.Print((s.W - float(strlen(name)) * s.PointSize()) * 0.5f, 60, kHudYellow, name, 0);
}

}  // namespace

HRESULT GameApp::DrawHud() {
  if (!device) return E_FAIL;
  const HudScreen screen{device, screen_width, screen_height, g_pGameFont};
  DrawBorders(screen, *this);
  DrawBarAndFace(screen, *this);
  DrawScoreAndTitle(screen, *this);
  DrawKeys(screen, *this);
  DrawLivesAndButton(screen, *this);
  DrawBonusTimer(screen, *this);
  DrawMessage(screen, *this);
  DrawBossBar(screen, *this);
  return 0;
}
