// menu_slider.cpp -- the volume knobs: a knob's x runs over its bar from
// -112 to 112, 224 pixels for 100 volume steps.
#include "frontend/menu.h"
#include "world/draw/widgets/game_cursor.h"
#include "world/draw/widgets/screen_sprite.h"

namespace {

const float kKnobMin = -112.0f;
const float kKnobMax = 112.0f;

float ClampKnob(float x) { return x > kKnobMax ? kKnobMax : (x < kKnobMin ? kKnobMin : x); }

// Volume to x is worked in double and stored as float (100 lands just below
// 112); x to volume adds in float, so a knob nudged to 172.999996 reads 173.
// Saved volumes depend on these exact roundings.
float KnobX(int volume) {
  const double x = double(volume) * double(224.0f) * double(0.01f) - double(112.0f);
  return float(x);
}

int KnobVolume(float x) {
  const float shifted = ClampKnob(x) + 112.0f;
  return int(double(int(shifted)) * 100.0 * double(1.0f / 224.0f));
}

}  // namespace

bool Menu::IsKnob(const ScreenSprite* w) {
  return w && (w->kind == BUTTON_SOUND_KNOB || w->kind == BUTTON_MUSIC_KNOB);
}

bool Menu::MoveKnob(int how, float dx) {
  if (!focused) return false;
  if (how == MENUACTION_DRAG) {
    if (!cursor) return false;
    focused->pos.x = cursor->pos.x;
  } else {
    focused->pos.x += dx;
  }
  focused->pos.x = ClampKnob(focused->pos.x);
  return true;
}

int Menu::KnobValue() const { return focused ? KnobVolume(focused->pos.x) : 0; }

void Menu::SetKnobs(int sound_volume, int music_volume) {
  const int kinds[2] = {BUTTON_SOUND_KNOB, BUTTON_MUSIC_KNOB};
  const int volumes[2] = {sound_volume, music_volume};
  for (int i = 0; i < 2; ++i) {
    ScreenSprite* knob = FindWidget(kinds[i]);
    if (!knob) continue;
    // A volume from a hand-edited settings file still puts the knob on its bar.
    const int v = volumes[i] < 0 ? 0 : (volumes[i] > 100 ? 100 : volumes[i]);
    knob->pos.x = KnobX(v);
  }
}
