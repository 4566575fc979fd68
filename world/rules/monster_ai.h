// monster_ai.h -- what a monster's tracking of its target answers.
#pragma once

enum TrackResult {
  TRACK_NONE = 0,          // nothing in sight
  TRACK_ACQUIRED = 1,      // the target was taken now
  TRACK_IN_SIGHT = 2,      // seen, beyond attack range
  TRACK_OUT_OF_SIGHT = 3,  // not seen while a path is left
  TRACK_IN_RANGE = 4,      // within attack range, or lost and cleared
};

// Seconds between two attacks; a bomber wanders this long after a bomb.
const float kAttackCooldown = 2.0f;
const float kBomberPause = 1.0f;
