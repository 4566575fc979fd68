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

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_app.h"
#include "bench/bench_game.h"
#include "bench/frame_against_plain.h"
#include "platform/d3d8/d3d8_testing.h"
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

 private:
  BenchGame game_;
};

FrameGame* g_game = nullptr;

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
  TimeFramesAgainstPlain(state, app, FrameQuads(app));
  state.SetLabel(level);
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
