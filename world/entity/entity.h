// entity.h -- the base of every sprite object: world entities and screen widgets.
//
// Entity holds every field the world tick, the rules, the drawing and the
// creation functions read or write on any entity, and the default bodies of
// its twelve operations. Each operation returns true on success; one a class
// has no use for is a no-op returning true. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "app/texture_registry.h"
#include "app/vertex_buffer_ref.h"
#include "platform/d3d8/d3d8.h"
#include "world/world_types.h"

// Stored values: the numbering is shared with the level files and the rules,
// 9 is not used.
enum EntityState {
  STATE_IDLE = 0,
  STATE_WALKING = 1,
  STATE_SHOOTING = 2,
  STATE_BOMBING = 3,
  STATE_STRIKING = 4,
  STATE_SUMMONING = 5,
  STATE_EXPIRING = 6,
  STATE_FINISHED = 7,  // not drawn; the world applies its consequences
  STATE_APPEARING = 8,
  STATE_REMOVED = 10,     // skipped by the tick, deleted in a batch
  STATE_DETONATING = 11,  // becomes Expiring on the next tick
};

// Clockwise from up-right. World y grows upward, rows grow downward.
enum Direction {
  DIR_UP_RIGHT = 0,
  DIR_RIGHT = 1,
  DIR_DOWN_RIGHT = 2,
  DIR_DOWN = 3,
  DIR_DOWN_LEFT = 4,
  DIR_LEFT = 5,
  DIR_UP_LEFT = 6,
  DIR_UP = 7,
};

enum StatusEffect {
  EFFECT_NONE = 0,
  EFFECT_POISON = 1,
  EFFECT_FREEZE = 2,
  EFFECT_HAZARD = 3,
  EFFECT_MIDAS = 4,
};

enum Side {
  SIDE_MONSTERS = 0,
  SIDE_HERO = 1,
};

enum DamageClass {
  DAMAGE_NONE = 0,
  DAMAGE_ANY = 1,
  DAMAGE_WALL_BREAKING_ONLY = 2,  // only blasts of wall-breaking entities hurt it
  DAMAGE_NEVER = 3,               // stays undamageable when Appearing ends
};

enum AiKind {
  AI_NONE = 0,
  AI_MELEE = 1,
  AI_RANGED = 2,
  AI_BOMBER = 3,
  AI_SUMMONER = 4,
  AI_KAMIKAZE = 5,
  AI_WANDERER = 6,
  AI_TURRET = 7,
  AI_FLEEING_WANDERER = 8,
};

// One planned step: the cell and the direction in which it is entered.
struct PathStep {
  int32_t column;
  int32_t row;
  int32_t direction;
};

class Entity {
 public:
  Entity();
  virtual ~Entity();

  // Draws the current quad; false when there is nothing to draw.
  virtual bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer);
  // The vertex buffer of its quad holder; null without a holder.
  IDirect3DVertexBuffer8* QuadVertices() const {
    return quad_buffer ? quad_buffer->buffer : nullptr;
  }
  // Default: world-scaled.
  virtual bool SetWorldTransform(IDirect3DDevice8* device);
  // Default: store-direction.
  virtual bool SetDirection(uint16_t dir);
  // Called after target_cell and target_pos are set. Default: walk.
  virtual bool MoveTo(float column, float row);
  // One movement step of the frame. Default: step8.
  virtual bool Move();
  // Default: arrive.
  virtual bool OnArrived();
  // Nothing calls it.
  virtual bool UpdateFrameCoords();
  // Default: drop.
  virtual bool DropTextures();
  // Default: restore.
  virtual bool RestoreTextures();
  // Default: unit-animate.
  virtual bool Animate();
  // Default: store-state.
  virtual bool SetState(int32_t new_state);
  // Called by the world on an Expiring entity. Default: finish.
  virtual bool Die();

  // Shared bodies the classes pick from.
  bool StepEightWays();  // step8
  bool WorldScaledTransform(IDirect3DDevice8* device);
  bool WorldPlainTransform(IDirect3DDevice8* device);
  bool AnimateUnit();  // unit-animate
  // unit-animate's first step: the status effect's tick and its wear-off,
  // skipped once the unit is Expiring, Finished or Removed.
  void TickStatusEffect(float now);
  bool AnimateSheetFrame();  // sheet-frame: first_vertex := frame * 6
  // The unit quad pattern: tint material, lighting on, world transform, the
  // frame's quad when Idle or Walking, two triangles from first_vertex.
  bool RenderUnitQuad(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer);
  // Diffuse and ambient := tint, specular and emissive black, power 0.
  static void SetTintMaterial(IDirect3DDevice8* device, D3DCOLOR tint);

  // Fields, in the order every Part refers to them.
  int32_t kind;
  Vec2 scale;
  char name[32];
  int32_t state;
  Vec3 pos;
  Vec3 target_pos;
  Vec3 flight_origin;
  Vec2 sprite_size;
  IntSize footprint;
  uint8_t additive;
  int32_t spin;
  TextureRegistry* registry;
  TextureEntry* texture;
  int32_t texture_id;
  int32_t alpha;
  uint8_t linear_filter;
  int32_t trail_kind;
  Vec3 last_trail_pos;
  float trail_spacing;
  int32_t debris_kind;
  float debris_distance;
  Vec2 view_shift;
  uint8_t pickup_running;
  uint8_t time_stoppable;
  uint8_t fury_vulnerable;
  uint8_t decoyable;
  uint8_t freezable, poisonable, midas_able, hazard_able;
  uint8_t megabomb_able;
  uint8_t shows_above_holder;
  float effect_tick_time;
  float spin_time;
  float spin_angle;
  float effect_tick_period;
  uint8_t dies_on_touch;
  int32_t status_attack;
  float effect_start;
  float effect_duration;
  int32_t status_effect;
  float own_side_damage;
  uint8_t darken;
  int32_t base_value;
  int32_t value;
  int32_t score_value;
  Entity* active_bonus;
  uint8_t is_pickup;
  int32_t keys_left;
  int32_t time_left;
  uint8_t respawns;
  float appear_time;
  float appear_start;
  uint8_t custom_render;
  Vec2 centre_offset;
  Entity* glow;
  Entity* shadow;
  Entity* leader;
  uint8_t follows_leader;
  D3DCOLOR tint;
  D3DCOLOR saved_tint;
  D3DCOLOR colour;
  float flash_start;
  uint8_t flash_enabled;
  uint8_t flash_active;
  Vec2 glow_offsets[8];
  Entity* launcher;
  Entity* summoner;
  VertexBufferRef* quad_buffer;
  int32_t gold_on_death;
  int32_t in_flight;
  float last_frame_time;
  uint32_t frame;
  uint32_t last_frame;
  int32_t first_vertex;
  float frame_period;
  float frame_elapsed;
  float last_action_time;
  int32_t damage_class;
  uint16_t direction;
  float speed;
  float base_speed;
  float saved_speed;
  uint8_t timed;
  int32_t side;
  int32_t summon_kind;
  float summon_cycle;
  float last_summon_cycle;
  uint8_t summon_done;
  int32_t summons_alive;
  int32_t max_summons;
  CellPos cell;
  CellPos target_cell;
  CellPos prev_cell;
  CellPos fallback_cell;
  uint8_t hidden;
  uint8_t selectable;
  uint8_t passes_cells;
  uint8_t hittable;
  uint8_t tracks_cells;
  uint8_t class_flag;
  uint8_t shot_done, bomb_done, strike_done;
  uint8_t dying;
  uint8_t breakable;
  int32_t aim_direction;
  int32_t draw_layer;
  float depth;
  int32_t bomb_kind;
  int32_t missile_kind;
  int32_t max_lives;
  int32_t lives;
  float max_hp;
  float hp;
  float attack;
  int32_t base_ai_kind;
  int32_t ai_kind;
  std::vector<PathStep> path;
  Vec2 aim_cell;  // a missile or particle keeps its flight span (|dx|, |dy|) here
  int32_t explosion_kind;
  uint8_t wall_breaking;
  IntSize blast_size;
  uint8_t single_quad;
  float sight_range;
  float attack_range;
  Entity* target;
  CellPos last_seen_cell;
  Vec2 launch_offsets[8];
  uint32_t shot_frame;
  uint32_t bomb_frame;
  int32_t bombs_out;
  int32_t max_bombs;
  Entity* owner;
  float last_bomb_time;
  float bomb_interval;
  uint32_t owns_bombs;
  int32_t launch_sound;
  int32_t death_sound;
  int32_t attack_sound;
  float last_sound_time;
  float sound_interval;
  uint8_t call_due;
  uint8_t solid;
};

// AppTime of the game clock as a float, the way every timed rule reads it.
float ClockNow();
