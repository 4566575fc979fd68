// pickup_kinds.h -- the pickup kinds the rules and the tick name.
#pragma once

#include "world/entity/entity.h"

enum PickupKind {
  PICKUP_TREASURE = 33,
  PICKUP_XRAYS = 34,
  PICKUP_STOP = 35,
  PICKUP_IMMORTAL = 36,
  PICKUP_FURY = 37,
  PICKUP_GHOST = 38,
  PICKUP_MIDAS = 39,
  PICKUP_RANDOM = 40,
  PICKUP_KEY = 41,
  PICKUP_FREEZE_WEAPON = 56,
  PICKUP_TOXIN_WEAPON = 57,
  PICKUP_MIDAS_WEAPON = 58,
  PICKUP_HAZARD_WEAPON = 59,
  PICKUP_HEALTH_15 = 61,
  PICKUP_HEALTH_30 = 62,
  PICKUP_HEALTH_50 = 63,
  PICKUP_LIFE = 64,
  PICKUP_MEGABOMB = 91,
};

// An entity whose end has begun: setting it Expiring again would rerun its
// consequences.
inline bool HasEnded(const Entity* e) {
  return e->state == STATE_EXPIRING || e->state == STATE_FINISHED || e->state == STATE_REMOVED;
}
