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

#include <cstdlib>

#include "app/game_app.h"
#include "bench/bench_game.h"
#include "bench/frame_against_plain.h"
#include "platform/d3d8/d3d8_testing.h"
#include "world/entity/explosion.h"
#include "world/entity/hero_unit.h"

namespace {

const char* const kIni = "[SCREEN]\nSCREEN_W=1024\nSCREEN_H=768\nWINDOWED=0\nDEPTH=32\n";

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
  TimeFramesAgainstPlain(state, app, FrameQuads(app));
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
