// level_run.h -- a level file played in a bare application (no window, no
// device) frame by frame on the fake clock, with the hero walked by planned
// paths as the mouse walks him.
#pragma once

#include <string>
#include <vector>

#include "app/game_app.h"
#include "support/fake_time.h"
#include "support/message_boxes.h"

// The path of a file of the generated level set ("24.dvk"); empty when the
// build made none.
std::string GeneratedLevelPath(const std::string& file);

class LevelRun {
 public:
  // The world's random source is seeded, and its clock fixed, at construction.
  explicit LevelRun(uint32_t seed = 1);
  ~LevelRun();  // clears the level

  // Loads the file and puts the level in play, past its caption, the hero
  // walked as by the mouse. False when it did not load or made no hero.
  bool Load(const char* path);
  // One frame of ms of game time.
  void Frame(int ms = 16);
  // Frames of 16 ms until done() holds or max_ms of game time have passed.
  template <class Done>
  bool RunUntil(Done done, int max_ms) {
    for (int t = 0; t < max_ms; t += 16) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  // Sets the hero walking along planned paths toward the cell, as a held
  // click there does.
  void WalkToward(CellPos goal);
  // Walks the hero to the cell; false when he is not there after max_ms.
  bool WalkTo(CellPos goal, int max_ms = 30000);

  // Live entities of the kind: not Expiring, Finished or Removed.
  std::vector<Entity*> Live(int32_t kind) const;
  // The first entity of the kind in any state but Removed; null when none.
  Entity* Find(int32_t kind) const;

  FakeTime time;
  BoxRecorder boxes;  // no device: every texture load shows its box
  GameApp app;
};
