// level_run.cpp -- a level played in a bare application.
#include "support/level_run.h"

#include <cstdlib>
#include <filesystem>

#include "app/game_clock.h"
#include "world/entity/entity.h"
#include "world/entity/hero_unit.h"
#include "world/rules/world_random.h"
#include "world/rules/world_random_testing.h"

namespace {

// Plays a level without the message loop: Load puts the game straight into play, and Frame moves
// the fake clock and updates the world. A fixed world time and a given seed feed the world's
// randomness. The walking helpers steer through the cursor cell, and the searches read the entity
// list.
int64_t FixedWorldTime() { return 1700000000; }

}  // namespace

std::string GeneratedLevelPath(const std::string& file) {
  const char* dir = getenv("VEK_RUN_DIR");
  if (!dir) return "";
  const std::filesystem::path path = std::filesystem::path(dir) / "data/levels" / file;
  return std::filesystem::exists(path) ? path.string() : "";
}

LevelRun::LevelRun(uint32_t seed) {
  // The time member is built before this body runs, so the clock starts on fake time.
  GameClock(GAMECLOCK_START);
  SetWorldTimeSource(FixedWorldTime);
  WorldSrand(seed);
}

LevelRun::~LevelRun() {
  // The level is cleared while the application, the box recorder and the fake clock still exist.
  app.ClearLevel();
  SetWorldTimeSource(nullptr);
}

bool LevelRun::Load(const char* path) {
  if (!app.LoadLevelFile(path) || !app.hero) return false;
  app.game_state = GAMESTATE_PLAYING;
  app.level_started = 1;
  app.control_mode = CONTROL_MOUSE;
  return true;
}

void LevelRun::Frame(int ms) {
  time.AdvanceMs(ms);
  // The frame's length is set by hand in seconds: 16 ms gives 0.016.
  app.elapsed_time = float(ms) / 1000.0f;
  app.UpdateWorld();
}

void LevelRun::WalkToward(CellPos goal) {
  // Without a game cursor the cursor cell stays where it is put.
  app.cursor_cell = goal;
  app.SetHeroWalking(0);
  app.SetHeroWalking(1);
}

bool LevelRun::WalkTo(CellPos goal, int max_ms) {
  WalkToward(goal);
  // Standing with no path left, the hero plans again toward the cell every frame.
  const bool there = RunUntil(
      [&] {
        // The hero is read anew at each check, since a frame may leave none. Crossing the goal
        // cell is not enough: he must also stand exactly on his target position.
        const Entity* h = app.hero;
        return h && h->pos.x == h->target_pos.x && h->pos.y == h->target_pos.y &&
               h->cell.column == goal.column && h->cell.row == goal.row;
      },
      max_ms);
  // Walking is switched off even after a timeout.
  app.SetHeroWalking(0);
  return there;
}

std::vector<Entity*> LevelRun::Live(int32_t kind) const {
  std::vector<Entity*> out;
  for (Entity* e : app.entity_list)
    if (e && e->kind == kind && e->state != STATE_EXPIRING && e->state != STATE_FINISHED &&
        e->state != STATE_REMOVED)
      out.push_back(e);
  return out;
}

Entity* LevelRun::Find(int32_t kind) const {
  for (Entity* e : app.entity_list)
    if (e && e->kind == kind && e->state != STATE_REMOVED) return e;
  return nullptr;
}
