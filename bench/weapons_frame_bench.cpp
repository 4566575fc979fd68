// One frame of a fight at 1024x768 on the offscreen driver: 40 live
// explosions, 300 particles and 20 missiles over the first generated level,
// update plus draw, against the plain-GL sprite baseline drawing as many
// quads as the frame does.
//
// The effects are held on one frame of their animation (explosions on a
// period no frame reaches, particles and missiles standing), so that every
// measured frame draws the same crowd. The counters give milliseconds per
// frame of each and the ratio (game / plain).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "app/game_app.h"
#include "bench/bench_game.h"
#include "bench/plain_sprites.h"
#include "platform/d3d8/d3d8_testing.h"
#include "world/draw/floor_window.h"
#include "world/entity/explosion.h"
#include "world/entity/hero_unit.h"

namespace {

const char* const kIni = "[SCREEN]\nSCREEN_W=1024\nSCREEN_H=768\nWINDOWED=0\nDEPTH=32\n";

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Spread over the screen around the camera: column i of a grid n wide.
float Spread(int i, int n, float extent) { return (float(i % n) / float(n) - 0.5f) * extent; }

void AddFight(GameApp* app) {
  const Vec2 c = app->hero ? Vec2{app->hero->pos.x, app->hero->pos.y} : Vec2{0, 0};
  for (int i = 0; i < 40; ++i) {
    const float x = c.x + Spread(i, 8, 900), y = c.y + Spread(i / 8, 5, 600);
    Explosion* e =
        static_cast<Explosion*>(app->CreateExplosion(x / 32.0f, -y / 32.0f, i % 2 ? 18 : 17));
    if (!e) continue;
    // Mid-life on both layers, and held there.
    e->flame_period = e->wave_period = 1e6f;
    e->flame_time = 5e6f + float(i % 10) * 1e6f;
    e->wave_time = 5e6f;
  }
  for (int i = 0; i < 300; ++i)
    app->CreateParticle(c.x + Spread(i, 20, 960), c.y + Spread(i / 20, 15, 700), i % 2 ? 22 : 30);
  for (int i = 0; i < 20; ++i)
    app->CreateMissile(c.x + Spread(i, 5, 800), c.y + Spread(i / 5, 4, 500), 64, i % 2 ? 9 : 10);
}

void BM_WeaponsFrame(benchmark::State& state) {
  BenchGame game(kIni);
  GameApp* app = game.app();
  if (app) app->SetGameState(GAMESTATE_MAINMENU);  // the intro's exit builds the device objects
  if (!app || app->screen_width != 1024.0f || app->screen_height != 768.0f) {
    state.SkipWithError("the game did not start at 1024x768");
    return;
  }
  if (!app->LoadLevelFile("data/levels/0.dvk")) {
    state.SkipWithError("no level loaded");
    return;
  }
  app->SetGameState(GAMESTATE_PLAYING);
  app->level_started = 1;
  AddFight(app);
  for (int i = 0; i < 10; ++i) app->StepFrame();  // textures and programs reach the GPU
  ReadBackBuffer(app->device, 0, 0);
  const LevelMap& map = app->level_map;
  const TileSpan cols = VisibleTileSpan(map.tile_cols, app->screen_width, map.camera_centre.x);
  const TileSpan rows = VisibleTileSpan(map.tile_rows, app->screen_height, -map.camera_centre.y);
  const int quads =
      cols.count * rows.count + int(app->solid_layer.size()) + int(app->blend_layer.size()) + 2;
  plain_sprites::PlainPath plain;
  if (!plain.Open()) {
    state.SkipWithError("no plain GL context");
    plain.Close();
    return;
  }
  const std::vector<std::pair<float, float>> positions = plain_sprites::SpritePositions(quads);
  plain.Frame(positions);
  double game_ms = 0, plain_ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    app->StepFrame();
    ReadBackBuffer(app->device, 0, 0);  // waits for the frame's drawing
    auto t1 = std::chrono::steady_clock::now();
    plain.Frame(positions);
    auto t2 = std::chrono::steady_clock::now();
    game_ms += Milliseconds(t1 - t0);
    plain_ms += Milliseconds(t2 - t1);
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
  }
  plain.Close();
  const double frames = double(state.iterations());
  state.counters["quads"] = quads;
  state.counters["entities"] = double(app->entity_list.size());
  state.counters["frame_ms"] = game_ms / frames;
  state.counters["plain_gl_ms"] = plain_ms / frames;
  state.counters["ratio"] = plain_ms > 0 ? game_ms / plain_ms : 0;
}

BENCHMARK(BM_WeaponsFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
