// frame_against_plain.h -- a game frame timed against the plain-GL baseline
// drawing as many quads: what the world benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "bench/plain_sprites.h"
#include "platform/d3d8/d3d8_testing.h"
#include "world/draw/floor_window.h"

// The quads the last frame drew: the visible floor tiles, the entities of
// both layers and the two full-screen backdrop layers.
inline int FrameQuads(const GameApp* app) {
  const LevelMap& map = app->level_map;
  const TileSpan cols = VisibleTileSpan(map.tile_cols, app->screen_width, map.camera_centre.x);
  const TileSpan rows = VisibleTileSpan(map.tile_rows, app->screen_height, -map.camera_centre.y);
  return cols.count * rows.count + int(app->solid_layer.size()) + int(app->blend_layer.size()) + 2;
}

// Each iteration one StepFrame of the game, waited for by reading a pixel
// back, then one baseline frame of `quads` quads. Sets the counters quads,
// entities, frame_ms, plain_gl_ms and ratio (game / plain); without a plain
// GL context the benchmark is skipped.
inline void TimeFramesAgainstPlain(benchmark::State& state, GameApp* app, int quads) {
  auto ms = [](std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  };
  plain_sprites::PlainPath plain;
  if (!plain.Open()) {
    state.SkipWithError("no plain GL context");
    plain.Close();
    return;
  }
  const std::vector<std::pair<float, float>> positions = plain_sprites::SpritePositions(quads);
  plain.Frame(positions);
  SetPresentPacing(app->device, false);  // the drawing is timed, not the display
  double game_ms = 0, plain_ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    app->StepFrame();
    ReadBackBuffer(app->device, 0, 0);  // waits for the frame's drawing
    auto t1 = std::chrono::steady_clock::now();
    plain.Frame(positions);
    auto t2 = std::chrono::steady_clock::now();
    game_ms += ms(t1 - t0);
    plain_ms += ms(t2 - t1);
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
