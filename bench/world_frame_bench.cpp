// One frame of the busiest generated levels, update plus draw, at 1024x768 on
// the offscreen driver, against the plain-GL sprite baseline drawing as many
// quads as the frame does.
//
// The game runs in-process in a scratch folder (bench_game.h), started
// fullscreen at 1024x768 and taken past the intro. Two levels are played:
// the numbered level with the most object records, and the prize level with
// its treasures. Each frame is the game's own StepFrame past the caption
// (the world tick, DrawWorld and Present), waited for by reading a pixel
// back. The quads of a frame are the visible floor tiles, the entities of
// both layers and the two full-screen backdrop layers; the baseline draws
// that many 64x64 quads, one draw call each. The counters give milliseconds
// per frame of each and the ratio (game / plain).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_app.h"
#include "bench/bench_game.h"
#include "bench/plain_sprites.h"
#include "platform/d3d8_debug.h"
#include "world/draw/floor_window.h"
#include "world/level/level_file.h"

namespace {

const char* const kIni = "[SCREEN]\nSCREEN_W=1024\nSCREEN_H=768\nWINDOWED=0\nDEPTH=32\n";

// The game past its intro, at the level it plays.
class FrameGame {
 public:
  FrameGame() : game_(kIni) {
    // The intro's exit builds the device objects.
    if (game_.app()) game_.app()->SetGameState(GAMESTATE_MAINMENU);
  }

  GameApp* app() { return game_.app(); }

  // The numbered level with the most object records (the prize level, a
  // room of treasures, is played apart), loaded, started and past its
  // caption; its file name, or empty.
  std::string PlayLevel(bool prize) {
    std::string path = "data/levels/prize0.dvk";
    size_t most = 0;
    for (int i = 0; i < 25 && !prize; ++i) {
      const std::string candidate = "data/levels/" + std::to_string(i) + ".dvk";
      LevelFile file;
      if (ReadLevelFile(candidate.c_str(), file) == LevelReadStatus::Ok &&
          file.objects.size() > most) {
        most = file.objects.size();
        path = candidate;
      }
    }
    GameApp* app = game_.app();
    if (!app->LoadLevelFile(path.c_str())) return "";
    app->SetGameState(GAMESTATE_PLAYING);
    app->level_started = 1;
    return path;
  }

  // The quads the last frame drew.
  int FrameQuads() {
    const GameApp* app = game_.app();
    const LevelMap& map = app->level_map;
    const TileSpan cols = VisibleTileSpan(map.tile_cols, app->screen_width, map.camera_centre.x);
    const TileSpan rows = VisibleTileSpan(map.tile_rows, app->screen_height, -map.camera_centre.y);
    return cols.count * rows.count + int(app->solid_layer.size()) +
           int(app->blend_layer.size()) + 2;
  }

 private:
  BenchGame game_;
};

FrameGame* g_game = nullptr;

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_WorldFrame(benchmark::State& state) {
  GameApp* app = g_game ? g_game->app() : nullptr;
  if (!app || app->screen_width != 1024.0f || app->screen_height != 768.0f) {
    state.SkipWithError("the game did not start at 1024x768");
    return;
  }
  const std::string level = g_game->PlayLevel(state.range(0) != 0);
  if (level.empty()) {
    state.SkipWithError("no level loaded");
    return;
  }
  for (int i = 0; i < 10; ++i) app->StepFrame();  // textures and programs reach the GPU
  ReadBackBuffer(app->device, 0, 0);
  const int quads = g_game->FrameQuads();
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
  state.SetLabel(level);
  state.counters["quads"] = quads;
  state.counters["entities"] = double(app->entity_list.size());
  state.counters["frame_ms"] = game_ms / frames;
  state.counters["plain_gl_ms"] = plain_ms / frames;
  state.counters["ratio"] = plain_ms > 0 ? game_ms / plain_ms : 0;
}

BENCHMARK(BM_WorldFrame)
    ->ArgName("prize")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  g_game = new FrameGame;
  benchmark::RunSpecifiedBenchmarks();
  delete g_game;
  benchmark::Shutdown();
  return 0;
}
