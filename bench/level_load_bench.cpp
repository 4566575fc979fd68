// Loading a level: the file read through the text mode, the map grids, the
// object records and the keys, with the land set's textures already loaded
// (the set does not change from one load to the next). The game runs on the
// offscreen device in a folder of its own, whose data/ is the generated set.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bench/bench_game.h"

namespace {

BenchGame* g_game = nullptr;

void BM_LoadLevel(benchmark::State& state) {
  GameApp* app = g_game ? g_game->app() : nullptr;
  char path[64];
  snprintf(path, sizeof path, "data/levels/%d.dvk", int(state.range(0)));
  if (!app || !app->LoadLevelFile(path)) {  // the first load brings the textures
    state.SkipWithError("the game or the level did not load");
    return;
  }
  for (auto _ : state) {
    if (!app->LoadLevelFile(path)) state.SkipWithError("the level did not load");
  }
  state.counters["cells"] = double(app->level_map.cell_cols * app->level_map.cell_rows);
  state.counters["entities"] = double(app->entity_list.size());
}

BENCHMARK(BM_LoadLevel)->Arg(0)->Arg(12)->Arg(23)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  g_game = new BenchGame("[SCREEN]\nSCREEN_W=640\nSCREEN_H=480\nWINDOWED=1\nDEPTH=32\n");
  benchmark::RunSpecifiedBenchmarks();
  delete g_game;
  benchmark::Shutdown();
  return 0;
}
