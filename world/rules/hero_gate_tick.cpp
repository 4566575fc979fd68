// hero_gate_tick.cpp -- the tick's step for the living hero: the gate opens
// and is passed, the control hooks run, the cursor takes its look.
#include <cmath>

#include "app/game_app.h"
#include "world/draw/widgets/game_cursor.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"

namespace {

// Exact on purpose of the test for arrival: a hero even a fraction short of target_pos counts as
// between cells.
bool SamePos(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

}  // namespace

// The caller must have a hero, as it is used unchecked. Returns 1 when the hero walked out and the
// level was finished, skipping the controls and cursor; otherwise 0.
int GameApp::UpdateHeroGateAndCursor() {
  HeroUnit* h = static_cast<HeroUnit*>(hero);
  const int c = h->cell.column, r = h->cell.row;
  if (gate) {
    const int gc = gate->cell.column, gr = gate->cell.row;
    if (!gate->passes_cells) {
      // The hero stands in the row below the gate.
      if (gc <= c && c <= gc + gate->footprint.w && r == gr + 1 && gate->keys_left == 0) {
        gate->keys_left = 0;
        sound_manager.PlaySample(20100, sound_volume, 0, false);
        // This doubles as the gate's open flag: opening and its sound happen once, and from the
        // next call on the way out is tested instead.
        gate->passes_cells = 1;
        level_map.SetFree(gc + 1, gr, 1);
        level_map.SetFree(gc + 2, gr, 1);
        gate->frame = 1;
      }
    } else if (r == gr && gc < c && c <= gc + 2) {
      // Only the two middle cells of the gate's first row lead out.
      FinishLevel();
      return 1;
    }
  }

  const bool on_cell = SamePos(h->pos, h->target_pos);
  if (game_cursor && (h->state == STATE_WALKING || (h->walk_requested && !on_cell)))
    game_cursor->SetState(CURSOR_WALK);
  // Aiming goes before walking: a hero it puts into shooting or bombing fails the state test below
  // and takes no step this tick.
  if (h->fire_requested && on_cell) AimHeroAtCursor();
  if (h->walk_requested && (h->state == STATE_IDLE || h->state == STATE_WALKING) &&
      SamePos(h->pos, h->target_pos)) {
    if (control_mode == CONTROL_MOUSE)
      StepHeroPath();
    else
      SteerHeroByKeys();
    if (game_cursor) game_cursor->SetState(CURSOR_WALK);
  }

  // Runs last, so its look replaces the walking one set above.
  if (control_mode == CONTROL_MOUSE && h->faces_cursor && game_cursor) {
    const float x = game_cursor->pos.x, y = game_cursor->pos.y;
    h->SetDirection(h->DirectionToPoint(x, y, cursor_cell.column, cursor_cell.row));
    game_cursor->direction = h->direction;
    const float dc = static_cast<float>(cursor_cell.column - c);
    const float dr = static_cast<float>(cursor_cell.row - r);
    const float cx = x + level_map.camera_centre.x, cy = y - level_map.camera_centre.y;
    int look;
    // The first match wins: a hovered button beats distance, and the bomb look needs a cell within
    // range. For column 5 the bomb band runs in x from 128 to 224, the hero's column and one on
    // either side.
    if (hud_button_hover != 0)
      look = CURSOR_POINT;
    else if (sqrtf(dc * dc + dr * dr) > h->attack_range)
      look = CURSOR_OUT_OF_RANGE;
    else if (cx >= c * 32.0f - 32.0f && cx <= c * 32.0f + 64.0f && cy >= (r + 1) * 32.0f - 96.0f &&
             cy <= (r + 1) * 32.0f)
      look = CURSOR_BOMB;
    else
      look = CURSOR_POINT;
    game_cursor->SetState(look);
  }
  return 0;
}
