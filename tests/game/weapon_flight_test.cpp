// Flights of missiles and debris: every span arrives in its time (zero,
// spans whose float arc angle falls short of 180, random map positions), at
// its target, and straight shots keep to their line and fly toward the target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "world/entity/missile.h"
#include "world/entity/particle.h"

namespace {

const float kFrameLengths[] = {1.0f / 60, 1.0f / 30, 0.016f, 0.05f};

// One step as the world tick drives a Walking entity.
void Step(Entity& e, float elapsed) {
  e.speed = elapsed * 100.0f * e.base_speed;
  e.Move();
}

// Frames until the entity is Finished; 0 when it has not after `limit` frames.
int FramesToArrive(Entity& e, float elapsed, int limit = 5000) {
  for (int n = 1; n <= limit; ++n) {
    Step(e, elapsed);
    if (e.state == STATE_FINISHED) return n;
  }
  return 0;
}

// A flight lasts 1 / base_speed seconds; one frame more is allowed.
int FrameBudget(float base_speed, float elapsed) {
  return int(std::ceil(1.0 / base_speed / elapsed - 1e-6)) + 1;
}

std::unique_ptr<Missile> AimedMissile(float x, float y, int column, int row) {
  auto m = std::make_unique<Missile>();
  m->pos = m->target_pos = Vec3{x, y, 32.0f};
  m->cell = CellPos{int32_t(x / 32.0f), int32_t(-y / 32.0f)};
  m->base_speed = 2.3f;
  m->MoveTo(float(column), float(row));
  m->state = STATE_WALKING;
  return m;
}

uint16_t OffsetDirection(float dx, float dy) {
  if (dx > 0) return dy > 0 ? DIR_UP_RIGHT : (dy < 0 ? DIR_DOWN_RIGHT : DIR_RIGHT);
  if (dx < 0) return dy > 0 ? DIR_UP_LEFT : (dy < 0 ? DIR_DOWN_LEFT : DIR_LEFT);
  return dy < 0 ? DIR_DOWN : DIR_UP;
}

std::unique_ptr<Particle> LaunchedParticle(float x, float y, float dx, float dy) {
  auto p = std::make_unique<Particle>();
  p->pos = p->target_pos = Vec3{x, y, 0};
  p->direction = OffsetDirection(dx, dy);
  p->MoveTo(dx, dy);
  p->state = STATE_WALKING;
  return p;
}

// Flies a fresh entity for every frame length: it arrives within its time
// plus one frame, exactly at its target, at height 0.
void ExpectArrives(const std::function<std::unique_ptr<Entity>()>& make, const std::string& what) {
  for (float elapsed : kFrameLengths) {
    std::unique_ptr<Entity> e = make();
    const Vec3 target = e->target_pos;
    const int n = FramesToArrive(*e, elapsed);
    const std::string at = what + " at " + std::to_string(elapsed) + " s a frame";
    ASSERT_GT(n, 0) << at << ": never arrives";
    EXPECT_LE(n, FrameBudget(e->base_speed, elapsed)) << at;
    EXPECT_EQ(e->pos.x, target.x) << at;
    EXPECT_EQ(e->pos.y, target.y) << at;
    EXPECT_EQ(e->pos.z, 0.0f) << at;
  }
}

struct MissileCase {
  const char* name;
  float x, y;  // launch point
  int column, row;
};

// Target cell (10, 5) sits at (320, -160); (10, 8) at (320, -256).
const MissileCase kMissileCases[] = {
    {"span 0", 320, -160, 10, 5},
    {"right, span 1", 319, -160, 10, 5},
    {"right, span 97", 223, -160, 10, 5},
    {"right, span 99", 221, -160, 10, 5},
    {"right, span 198", 122, -160, 10, 5},
    {"left, span 97", 417, -160, 10, 5},
    {"down, span 97", 320, -159, 10, 8},
    {"up, span 99", 320, -355, 10, 8},
    {"down-right, spans 97 x 97", 223, -159, 10, 8},
    {"down-right, spans 1 x 97", 319, -159, 10, 8},
    {"down, spans 1 x 198", 321, -58, 10, 8},
    {"up-left, spans 198 x 99", 518, -355, 10, 8},
};

TEST(FlightTest, MissileSpansArriveInTimeAtTheTargetCell) {
  for (const MissileCase& c : kMissileCases)
    ExpectArrives([&c] { return AimedMissile(c.x, c.y, c.column, c.row); }, c.name);
}

TEST(FlightTest, ParticleSpansArriveInTime) {
  const float spans[] = {0, 1, 97, 99, 198};
  for (float span : spans) {
    for (int dir = 0; dir < 8; ++dir) {
      const float sx[8] = {1, 1, 1, 0, -1, -1, -1, 0}, sy[8] = {1, 0, -1, -1, -1, 0, 1, 1};
      const float dx = sx[dir] * span, dy = sy[dir] * span * 0.5f;
      ExpectArrives([=] { return LaunchedParticle(640.5f, -1210.25f, dx, dy); },
                    "particle span " + std::to_string(span) + " direction " + std::to_string(dir));
    }
  }
}

TEST(FlightTest, RandomFlightsAtMapPositionsArrive) {
  std::mt19937 gen(20261219);
  std::uniform_real_distribution<float> coord(0.0f, 2000.0f);
  std::uniform_int_distribution<int> cell(0, 62);
  std::uniform_real_distribution<float> reach(1.0f, 90.0f), angle(10.0f, 50.0f);
  for (int i = 0; i < 300; ++i) {
    const float x = coord(gen), y = -coord(gen);
    const int column = cell(gen), row = cell(gen);
    ExpectArrives([=] { return AimedMissile(x, y, column, row); }, "missile " + std::to_string(i));
    const float d = reach(gen), a = angle(gen) * 0.017453292f;
    const int dir = i % 8;
    const float cx = dir == 3 || dir == 7 ? 0.0f : (dir < 3 ? 1.0f : -1.0f) * d * cosf(a);
    const float cy =
        dir == 1 || dir == 5 ? 0.0f : (dir == 0 || dir >= 6 ? 1.0f : -1.0f) * d * sinf(a);
    ExpectArrives([=] { return LaunchedParticle(x, y, cx, cy); }, "particle " + std::to_string(i));
  }
}

// Without the arc a straight shot runs on the line to its target, each axis
// toward it, also from a launch point already past the target's corner.
TEST(FlightTest, StraightShotsRunTowardTheTargetCell) {
  const MissileCase cases[] = {
      {"right from past the corner", 198, -160, 6, 5},  // hero on (5, 5), launch offset 38
      {"left, launched above the row", 142, -155, 2, 5},
      {"down, beside the column", 165, -184, 5, 8},
      {"up, beside the column", 175, -130, 5, 1},
  };
  for (const MissileCase& c : cases) {
    auto m = AimedMissile(c.x, c.y, c.column, c.row);
    m->arc_height = 0;
    const Vec3 target = {c.column * 32.0f, c.row * -32.0f, 0};
    float gap_x = std::fabs(c.x - target.x), gap_y = std::fabs(c.y - target.y);
    for (int n = 0; n < 100 && m->state != STATE_FINISHED; ++n) {
      Step(*m, 1.0f / 60);
      const float now_x = std::fabs(m->pos.x - target.x), now_y = std::fabs(m->pos.y - target.y);
      EXPECT_LE(now_x, gap_x) << c.name << " frame " << n;
      EXPECT_LE(now_y, gap_y) << c.name << " frame " << n;
      gap_x = now_x;
      gap_y = now_y;
    }
    EXPECT_EQ(m->state, STATE_FINISHED) << c.name;
    EXPECT_EQ(m->pos.x, target.x) << c.name;
    EXPECT_EQ(m->pos.y, target.y) << c.name;
    EXPECT_EQ(m->target_cell.column, c.column);
    EXPECT_EQ(m->target_cell.row, c.row);
  }
}

// Thrown straight down in its own column, only the height rises and falls.
TEST(FlightTest, StraightDownInTheColumnLiftsOnlyTheHeight) {
  auto m = AimedMissile(160, -100, 5, 9);
  ASSERT_EQ(m->direction, DIR_DOWN);
  float last_y = m->pos.y, peak = 0;
  while (m->state != STATE_FINISHED) {
    Step(*m, 1.0f / 60);
    EXPECT_EQ(m->pos.x, 160.0f);
    EXPECT_LE(m->pos.y, last_y);
    last_y = m->pos.y;
    if (m->state != STATE_FINISHED) peak = std::max(peak, m->pos.z);
  }
  EXPECT_NEAR(peak, 32.0f + 32.0f, 0.5f);
  EXPECT_EQ(m->hidden, 1);
  EXPECT_EQ(m->class_flag, 0);
}

}  // namespace
