// still_entity.h -- the base of the entities that never move by themselves:
// map objects, the turret, the effects, the pickups and the gate. Their facing, moves and arrivals
// are no-ops; an attached one is placed by the world tick.
#pragma once

#include "world/entity/entity.h"

class StillEntity : public Entity {
 public:
  bool SetDirection(uint16_t) override { return true; }
  bool MoveTo(float, float) override { return true; }
  bool Move() override { return true; }
  bool OnArrived() override { return true; }
};
