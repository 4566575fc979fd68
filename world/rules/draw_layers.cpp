// draw_layers.cpp -- the tick's rules for what is drawn and in which order.
#include "world/rules/draw_layers.h"

bool ByDepthDesc(const Entity* a, const Entity* b) { return a->depth > b->depth; }

bool ByEntityTextureDesc(const Entity* a, const Entity* b) { return a->texture_id > b->texture_id; }

bool IsOnScreen(const Entity& e, float screen_width, float screen_height) {
  const float sx = e.pos.x - e.view_shift.x + e.centre_offset.x;
  const float sy = e.pos.y - e.view_shift.y + e.centre_offset.y;
  const float hw = e.sprite_size.x * 0.5f, hh = e.sprite_size.y * 0.5f;
  const float half_w = screen_width * 0.5f, half_h = screen_height * 0.5f;
  // On a screen 800 wide, a sprite 32 wide with sx = -416 has its right edge at -400 and is still
  // drawn; at -417 it is not.
  return !(sx + hw < -half_w || sx - hw > half_w || sy - hh > half_h || sy + hh < -half_h);
}

void ApplyDrawDepth(Entity& e) {
  switch (e.draw_layer) {
    // Lower rows have a smaller y, hence a smaller depth, and sort later. While y stays within
    // -1800 and 1800 the result lies between the fixed 90 and -90 of layers 0 and 2.
    case 1: e.depth = (e.pos.y + e.centre_offset.y) * 0.05f; break;
    case 0: e.depth = 90.0f; break;
    case 3: e.depth = 105.0f; break;
    case 2: e.depth = -90.0f; break;
    case 4: e.depth = -100.0f; break;
    default: break;
  }
}

// Signs alone decide: 5 columns right and 1 row down is already DIR_DOWN_RIGHT. Rows grow
// downward.
uint16_t FacingTowardCell(int dc, int dr, uint16_t current) {
  if (dc > 0) return dr < 0 ? DIR_UP_RIGHT : (dr == 0 ? DIR_RIGHT : DIR_DOWN_RIGHT);
  if (dc < 0) return dr > 0 ? DIR_DOWN_LEFT : (dr == 0 ? DIR_LEFT : DIR_UP_LEFT);
  if (dr > 0) return DIR_DOWN;
  if (dr < 0) return DIR_UP;
  return current;
}
