// The world tick without drawing, with 500 live monsters of mixed kinds
// chasing the hero on a 64x48 maze; half of them stand in closed rooms with
// no path to him, so their searches spend the whole budget. Counters give
// microseconds per tick and its share of a 16.7 ms frame (goal: under 3 %).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/game_app.h"
#include "world/entity/entity.h"
#include "world/entity/bomber.h"
#include "world/entity/hero_unit.h"
#include "world/entity/monster_unit.h"
#include "world/rules/world_random.h"

namespace {

constexpr int kCols = 64, kRows = 48;
constexpr int kMonsters = 500;

// Walls on every fourth row with a gap at alternating ends; the bottom band
// of rows is cut into closed two-cell rooms.
void MazeMap(LevelMap& map) {
  map.cell_cols = kCols;
  map.cell_rows = kRows;
  map.cells.assign(kCols, std::vector<MapCell>(kRows, MapCell{1}));
  for (int r = 3; r < 28; r += 4)
    for (int c = 0; c < kCols; ++c)
      if (c != ((r / 4) % 2 ? 0 : kCols - 1)) map.SetFree(c, r, 0);
  for (int r = 28; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      if (r % 3 == 0 || c % 3 == 0) map.SetFree(c, r, 0);
}

class MonsterWorld {
 public:
  MonsterWorld() {
    WorldSrand(7);
    app_.game_state = GAMESTATE_PLAYING;
    app_.level_started = 1;
    app_.elapsed_time = 1.0f / 60.0f;
    MazeMap(app_.level_map);
    app_.path_finder.AttachMap(&app_.level_map);
    app_.path_finder.AllocGrid();
    hero_.kind = 7;
    hero_.side = SIDE_HERO;
    hero_.damage_class = DAMAGE_NONE;  // the chase goes on for the whole run
    hero_.tracks_cells = 1;
    hero_.cell = hero_.target_cell = hero_.prev_cell = CellPos{32, 1};
    hero_.pos = hero_.target_pos = Vec3{32 * 32.0f, -32.0f, 0.0f};
    app_.level_map.SetFree(32, 1, 0);
    app_.hero = &hero_;
    const int32_t kinds[] = {12, 13, 68, 76, 78, 69};
    int placed = 0;
    for (int r = 0; r < kRows && placed < kMonsters; ++r) {
      for (int c = 0; c < kCols && placed < kMonsters; ++c) {
        // The maze takes the first half, the closed rooms the second.
        const bool rooms = placed >= kMonsters / 2;
        if ((r >= 28) != rooms || !app_.level_map.IsFree(c, r) || (c + r) % 2) continue;
        Entity* m = nullptr;
        const int32_t kind = kinds[placed % 6];
        if (kind == 68 || kind == 69)
          m = app_.CreateBomber(float(c), float(r), kind, 0);
        else if (kind == 12 || kind == 76)
          m = app_.CreateGolem(float(c), float(r), kind, 0);
        else
          m = app_.CreatePriest(float(c), float(r), kind, 0);
        if (!m) continue;
        m->sight_range = 60.0f;  // every one of them hunts the hero
        ++placed;
      }
    }
    placed_ = placed;
  }
  ~MonsterWorld() {
    for (Entity* e : app_.entity_list) delete e;
    app_.entity_list.clear();
    app_.hero = nullptr;
  }

  int placed() const { return placed_; }
  void Tick() { app_.UpdateWorld(); }

 private:
  GameApp app_;
  HeroUnit hero_;
  int placed_ = 0;
};

void BM_WorldTickFiveHundredMonsters(benchmark::State& state) {
  MonsterWorld world;
  if (world.placed() < kMonsters) {
    state.SkipWithError("the maze holds fewer monsters than asked");
    return;
  }
  double seconds = 0.0;
  int64_t ticks = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.Tick();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ++ticks;
  }
  const double micros = ticks ? seconds * 1e6 / double(ticks) : 0.0;
  state.counters["us_per_tick"] = micros;
  state.counters["frame_share_pct"] = micros / 16667.0 * 100.0;
}

}  // namespace

BENCHMARK(BM_WorldTickFiveHundredMonsters)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK_MAIN();
