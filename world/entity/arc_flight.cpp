// arc_flight.cpp -- the shared flight step of missiles and debris.
#include "world/entity/arc_flight.h"

#include <algorithm>
#include <cmath>

namespace {

const float kDegree = 0.017453292f;
// Straight up and down lift z by this factor per degree, not by pi / 180.
const float kStraightDegree = 0.017543860f;

// from moved by step toward to, not beyond it.
float StepToward(float from, float to, float step) {
  if (to > from) return std::min(from + step, to);
  if (to < from) return std::max(from - step, to);
  return to;
}

}  // namespace

void AimArcFlight(Entity& e, float& flight_length, float& slope) {
  e.flight_origin = e.pos;
  e.class_flag = 1;
  const float dx = fabsf(e.target_pos.x - e.pos.x), dy = fabsf(e.target_pos.y - e.pos.y);
  e.aim_cell = Vec2{dx, dy};
  if (dx == 0)
    flight_length = dy * 0.01f;
  else if (dy == 0)
    flight_length = dx * 0.01f;
  else
    flight_length = sqrtf(dx * dx + dy * dy) * 0.01f;
  slope = dx != 0 ? fabsf(dy / dx) : 0.0f;
}

bool StepArcFlight(Entity& e, float flight_length, float arc_height, float slope) {
  const float dx = e.aim_cell.x, dy = e.aim_cell.y;
  const Vec3 from = e.flight_origin, to = e.target_pos;
  // The x share of a slanted step.
  if (dx > 0 && dy > 0) e.speed = e.speed * dx / sqrtf(dx * dx + dy * dy);
  const float step = flight_length * e.speed;
  const bool x_leads = dx > 0;
  const float span = x_leads ? dx : dy;
  bool arrived = !(span > 0);
  if (!arrived) {
    float a;
    if (x_leads) {
      e.pos.x = StepToward(e.pos.x, to.x, step);
      a = fabsf(e.pos.x - from.x);
      e.pos.y = StepToward(from.y, to.y, a * slope);
      arrived = e.pos.x == to.x;
    } else {
      e.pos.y = StepToward(e.pos.y, to.y, step);
      a = fabsf(e.pos.y - from.y);
      arrived = e.pos.y == to.y;
    }
    const float t = 180.0f * std::min(1.0f, a / span);
    const bool straight = e.direction == DIR_DOWN || e.direction == DIR_UP;
    const float h = arc_height * sinf(t * kDegree);
    if (x_leads) e.pos.y += h;
    e.pos.z = from.z + (straight ? arc_height * sinf(t * kStraightDegree) : h);
  }
  if (!arrived) return false;
  e.pos.x = to.x;
  e.pos.y = to.y;
  e.pos.z = 0;
  return true;
}
