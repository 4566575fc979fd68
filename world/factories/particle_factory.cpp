// particle_factory.cpp -- debris, trail decals and blood by kind, and the
// eight-piece debris burst.
#include "world/factories/particle_factory.h"

#include <cmath>

#include "app/game_app.h"
#include "world/entity/particle.h"
#include "world/factories/kind_table.h"
#include "world/rules/world_random.h"

namespace {

// Creates single particles from a table and throws bursts of eight pieces outwards. CreateParticle
// adds only kinds 22 and 30 to the world; for another kind the caller has to append the result to
// entity_list, as the burst does. The burst reseeds the common random sequence from its position,
// and CreateParticle draws from that same sequence, so the order of the draws shapes the burst.
const int kParticleQuads = 15;  // 32 x 32, 16 frames in a 4 x 4 sheet
const int32_t kKindSplinter = 22;
const int32_t kKindMeat = 30;

struct ParticleKind {
  int32_t kind;
  TextureId texture;
  int32_t random_frames;  // the first frame is rand() % this; 0: frame 0
  uint32_t last_frame;
  float frame_period;
  uint8_t animated;
  float particle_scale;
  int32_t draw_layer;
  uint8_t additive;
  int32_t spin;
  // Another row of this table: 22 leaves 23 and 30 leaves 31. The trail rows have 0 and leave
  // nothing.
  int32_t trail_kind;
  float trail_spacing;
};

// Kinds 22 and 30 hold one still picture, picked from frames 0 to 7 and 0 to 3; the others play
// frames 0 to 15.
const ParticleKind kParticles[] = {
    {22, 4003, 8, 8, 0, 0, 0.8f, 4, 0, 1, 23, 24},
    {23, 4004, 0, 15, 0.03f, 1, 1.0f, 2, 1, 0, 0, 0},
    {24, 5007, 0, 15, 0.03f, 1, 1.0f, 2, 1, 0, 0, 0},
    {25, 5008, 0, 15, 0.03f, 1, 1.0f, 2, 1, 0, 0, 0},
    {26, 5009, 0, 15, 0.03f, 1, 1.0f, 2, 1, 0, 0, 0},
    {27, 5011, 0, 15, 0.03f, 1, 1.0f, 2, 1, 0, 0, 0},
    {28, 5010, 0, 15, 0.03f, 1, 1.0f, 2, 1, 0, 0, 0},
    {30, 4007, 4, 4, 0, 0, 0.7f, 2, 0, 1, 31, 10},
    {31, 4006, 0, 15, 0.02f, 1, 0.5f, 2, 0, 0, 0, 0},
};

const float kDegree = 0.017453292f;

// Signs of a debris piece's offset by direction: cos a across, sin a up.
const int kAcross[8] = {1, 1, 1, 0, -1, -1, -1, 0};
// Read in pairs with kAcross: direction 0 is (1, 1), 2 is (1, -1) and 3 is (0, -1).
const int kUp[8] = {1, 0, -1, -1, -1, 0, 1, 1};

}  // namespace

bool ParticleJoinsListAtCreation(int32_t kind) {
  return kind == kKindSplinter || kind == kKindMeat;
}

Entity* GameApp::CreateParticle(float x, float y, int32_t kind) {
  const ParticleKind* k = FindKind(kParticles, kind);
  if (!k) return nullptr;
  Particle* p = new Particle;
  PlaceNewEntity(p, kind, "particle", x / kCellSize, -y / kCellSize, 0,
                 &sprite_quads[kParticleQuads]);
  // Placing works in columns and rows; the exact point is written over it here.
  p->pos = p->target_pos = Vec3{x, y, 0};
  p->sprite_size = Vec2{16, 16};
  p->passes_cells = 1;
  p->hittable = 0;
  p->damage_class = DAMAGE_NONE;
  p->explosion_kind = 0;
  p->texture_id = k->texture;
  p->texture = texture_registry.FindTexture(k->texture);
  // Testing for 0 also avoids a remainder by zero.
  p->frame = k->random_frames ? uint32_t(WorldRand() % k->random_frames) : 0;
  p->last_frame = k->last_frame;
  p->frame_period = k->frame_period;
  p->last_frame_time = ClockNow();
  p->animated = k->animated;
  p->particle_scale = k->particle_scale;
  p->base_speed = 1.0f;
  p->draw_layer = k->draw_layer;
  p->additive = k->additive;
  p->spin = k->spin;
  p->trail_kind = k->trail_kind;
  p->trail_spacing = k->trail_spacing;
  p->class_flag = k->animated;  // the decals
  return ParticleJoinsListAtCreation(kind) ? AddNewEntity(p) : p;
}

bool GameApp::SpawnDebrisBurst(float x, float y, int32_t kind, int32_t distance, int32_t) {
  // Below 2 the draws would take rand() % 0, or throw every piece nowhere.
  if (distance < 2) distance = 2;
  // Bursts at (100, 50) and (100.2, 50.3) both seed 150 and so repeat the same draws for equal
  // kind and distance. The step through int32_t matters because converting a negative float
  // straight to unsigned is undefined.
  WorldSrand(uint32_t(int32_t(x + y)));
  for (int i = 0; i < 8; ++i) {
    // A distance of 100 gives 50 plus 0 to 49, so pieces land between half and just under the full
    // distance.
    const float d = float(distance / 2 + (WorldRand() % distance) / 2);
    const float a = float(WorldRand() % 40 + 10) * kDegree;
    // The angle is 10 to 49 degrees even for straight directions, where one axis is zeroed: with d
    // = 100 and 30 degrees, piece 1 goes 86.6 across and piece 3 goes 50 down.
    const float dx = float(kAcross[i]) * d * cosf(a), dy = float(kUp[i]) * d * sinf(a);
    Entity* e = CreateParticle(x, y, kind);
    if (!e) continue;
    // Debris is already in the list; a second entry would make ClearLevel delete it twice.
    if (!ParticleJoinsListAtCreation(kind)) entity_list.push_back(e);  // flies, so it is ticked
    Particle* p = static_cast<Particle*>(e);
    p->direction = uint16_t(i);
    p->arc_height = float(WorldRand() % 64 + 26);
    p->speed = elapsed_time * 100.0f * p->base_speed;
    p->MoveTo(dx, dy);
    p->SetState(STATE_WALKING);
  }
  return true;
}
