// level_objects.cpp -- what each object record of a level file creates.
#include <cmath>

#include "app/game_app.h"
#include "world/entity/bomber.h"
#include "world/entity/monster_unit.h"
#include "world/entity/summoner.h"

namespace {

// What a record's object code asks for, with the creation function it calls
// (c, r: the record's column and row, passed as they are).
enum LevelObjectAction {
  OBJECT_SKIPPED,
  OBJECT_HERO,           // CreateHero(7, c, r)
  OBJECT_ANTI_HERO,      // CreateAntiDravonik(c, r, code, 1)
  OBJECT_KEY_MARK,       // keys_in_level + 1, at most 4; no entity
  OBJECT_GOLEM,          // CreateGolem(c, r, code, 1)
  OBJECT_PRIEST,         // CreatePriest(c, r, code, 1)
  OBJECT_SCARAB,         // CreateScarab(c, r, code, 1)
  OBJECT_SMALL_MONSTER,  // CreateSmallMonster(c, r, code, respawns): 92 respawns
  OBJECT_BOMBER,         // CreateBomber(c, r, code, 1)
  OBJECT_SUMMONER,       // boss := CreateSummoner(c, r, code, 0)
  OBJECT_GUN_TURRET,     // CreateGunTurret(c, r, code)
  OBJECT_PICKUP,         // CreateBonus(c, r, hidden: the cell is not free now, code)
  OBJECT_GATE,           // CreateDoors(c, r, code)
  OBJECT_FIRE,           // CreateFire(c, r, code)
  OBJECT_GLOW_LIGHT,     // CreateGlowLight(c, r, code)
  OBJECT_DECORATION,     // CreateDecoration(c, r, code)
  OBJECT_WALL_BLOCK,     // CreateWallBlock(c, r, code)
};

LevelObjectAction ActionOf(int32_t code) {
  switch (code) {
    case 7: return OBJECT_HERO;
    case 94: return OBJECT_ANTI_HERO;
    case 41: return OBJECT_KEY_MARK;
    case 12:
    case 76:
    case 77:
    case 87:
    case 88: return OBJECT_GOLEM;
    case 13:
    case 78:
    case 79:
    case 89:
    case 90: return OBJECT_PRIEST;
    case 14:
    case 85:
    case 86: return OBJECT_SCARAB;
    case 60:
    case 92:
    case 93: return OBJECT_SMALL_MONSTER;
    case 68:
    case 69:
    case 70:
    case 151: return OBJECT_BOMBER;
    case 71:
    case 80:
    case 81: return OBJECT_SUMMONER;
    case 130:
    case 131: return OBJECT_GUN_TURRET;
    case 42: return OBJECT_GATE;
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 56:
    case 57:
    case 58:
    case 59:
    case 61:
    case 62:
    case 63:
    case 64:
    case 91: return OBJECT_PICKUP;
    default: break;
  }
  if (code >= 95 && code <= 100) return OBJECT_FIRE;
  if (code >= 101 && code <= 106) return OBJECT_GLOW_LIGHT;
  if (code >= 114 && code <= 129) return OBJECT_DECORATION;
  if (code >= 132 && code <= 137) return OBJECT_WALL_BLOCK;
  return OBJECT_SKIPPED;
}

// The cells an object covers, as inclusive offsets from its own cell.
struct Footprint {
  int left, top, right, bottom;
};

Footprint FootprintOf(LevelObjectAction action) {
  switch (action) {
    case OBJECT_GATE: return {0, -1, 3, 0};  // four columns, its row and the one above
    case OBJECT_DECORATION:
    case OBJECT_WALL_BLOCK: return {0, 0, 1, 0};
    default: return {0, 0, 0, 0};
  }
}

// The level file is outside input: a position that is not a number, or an
// object that would reach past the map, is not created.
bool RecordFitsMap(const LevelObjectRecord& record, LevelObjectAction action, const LevelMap& map) {
  const float c = record.column, r = record.row;
  if (!std::isfinite(c) || !std::isfinite(r)) return false;
  // The cell is the truncated position: -1 < c < cols keeps it in 0..cols-1.
  if (!(c > -1.0f && c < float(map.cell_cols) && r > -1.0f && r < float(map.cell_rows)))
    return false;
  const int column = int(c), row = int(r);
  const Footprint f = FootprintOf(action);
  return map.InMap(column + f.left, row + f.top) && map.InMap(column + f.right, row + f.bottom);
}

}  // namespace

bool GameApp::PlaceLevelObject(const LevelObjectRecord& record) {
  const LevelObjectAction action = ActionOf(record.kind);
  if (action == OBJECT_SKIPPED || !RecordFitsMap(record, action, level_map)) return false;
  switch (action) {
    case OBJECT_KEY_MARK:
      if (keys_in_level < 4) ++keys_in_level;
      return true;
    case OBJECT_HERO: return CreateHero(7, record.column, record.row) != nullptr;
    case OBJECT_ANTI_HERO:
      return CreateAntiDravonik(record.column, record.row, record.kind, 1) != nullptr;
    case OBJECT_SCARAB: return CreateScarab(record.column, record.row, record.kind, 1) != nullptr;
    case OBJECT_SMALL_MONSTER: {
      const uint8_t respawns = record.kind == 92;  // only the kamikaze ball comes back
      return CreateSmallMonster(record.column, record.row, record.kind, respawns) != nullptr;
    }
    case OBJECT_GUN_TURRET:
      return CreateGunTurret(record.column, record.row, record.kind) != nullptr;
    case OBJECT_GATE: return CreateDoors(record.column, record.row, record.kind);
    case OBJECT_PICKUP: {
      // A pickup whose cell is taken now lies inside what stands there.
      const bool hidden = !level_map.IsFree(int(record.column), int(record.row));
      return CreateBonus(record.column, record.row, hidden, record.kind) != nullptr;
    }
    case OBJECT_FIRE: return CreateFire(record.column, record.row, record.kind) != nullptr;
    case OBJECT_GLOW_LIGHT:
      return CreateGlowLight(record.column, record.row, record.kind) != nullptr;
    case OBJECT_DECORATION:
      return CreateDecoration(record.column, record.row, record.kind) != nullptr;
    case OBJECT_WALL_BLOCK: return CreateWallBlock(record.column, record.row, record.kind);
    case OBJECT_GOLEM: return CreateGolem(record.column, record.row, record.kind, 1) != nullptr;
    case OBJECT_PRIEST: return CreatePriest(record.column, record.row, record.kind, 1) != nullptr;
    case OBJECT_BOMBER: return CreateBomber(record.column, record.row, record.kind, 1) != nullptr;
    case OBJECT_SUMMONER:
      // Code 81 makes nothing and leaves no boss.
      boss = CreateSummoner(record.column, record.row, record.kind, 0);
      return boss != nullptr;
    default:
      // Every other creation function is still to come: the record is skipped.
      return false;
  }
}
