// level_load.cpp -- loading the current level: the file, the land set's
// textures, the objects and the keys.
#include <cstdio>
#include <cstring>

#include "app/game_app.h"
#include "platform/crt_file.h"
#include "platform/win32.h"
#include "world/entity/entity.h"

namespace {

struct SetTexture {
  int32_t id;
  const char* file;
};

const SetTexture kLandTextures[] = {{1000, "l001w.bmp"}, {1001, "l001u.bmp"}, {1002, "l002u.bmp"}};
const SetTexture kWallTextures[] = {{2022, "walls.bmp"}, {5003, "doors.bmp"}};

}  // namespace

// An entry already in the registry is loaded again from the new path, so
// that every holder of the entry sees the new land set.
static void LoadSetTextures(GameApp& app, const char* folder, const SetTexture* set, int count) {
  for (int i = 0; i < count; ++i) {
    char path[sizeof(TextureEntry::path)];
    snprintf(path, sizeof path, "%s%s", folder, set[i].file);
    TextureEntry* e = app.texture_registry.FindTexture(set[i].id);
    if (!e) {
      app.LoadTextureById(set[i].id, path);
      continue;
    }
    e->ReleaseTexture();
    snprintf(e->path, sizeof e->path, "%s", path);
    if (!e->LoadTextureFile(app.device))
      MessageBoxA(nullptr, e->path, "Can not load texture", MB_OK);
  }
}

bool GameApp::LoadLandTextures(const char* folder) {
  LoadSetTextures(*this, folder, kLandTextures, 3);
  return true;
}

bool GameApp::LoadWallTextures(const char* folder) {
  LoadSetTextures(*this, folder, kWallTextures, 2);
  return true;
}

void GameApp::LoadLandSetTextures(const char* land_set) {
  char folder[160];
  snprintf(folder, sizeof folder, "data/%s/textures/land/", land_set);
  LoadLandTextures(folder);
  snprintf(folder, sizeof folder, "data/%s/textures/walls/", land_set);
  LoadWallTextures(folder);
}

bool GameApp::LoadCurrentLevel() {
  if (prize_level) {
    if (!LoadLevelFile(kPrizeLevelPath)) return false;
  } else {
    // An index outside the list has nothing to load: that is a failure, not
    // an empty level.
    if (current_level < 0 || size_t(current_level) >= level_list.size()) return false;
    char path[260];
    snprintf(path, sizeof path, "%s", level_list[size_t(current_level)].file.c_str());
    if (!LoadLevelFile(path)) return false;
  }
  level_finished = 0;
  if (back_layer) back_layer->tint = level_map.level_colour;
  SetGameState(GAMESTATE_PLAYING);
  return true;
}

bool GameApp::LoadLevelFile(const char* path) {
  if (!path) return false;
  CrtFile* f = crt_fopen(path, "r");
  if (!f) return false;
  ClearLevel();
  if (!level_map.ReadMapFile(path, f)) return false;  // it closed the file

  if (memcmp(level_map.land_set, last_land_set, sizeof last_land_set) != 0) {
    LoadLandSetTextures(level_map.land_set);
    memcpy(last_land_set, level_map.land_set, sizeof last_land_set);
  }
  BuildFloorMesh();
  path_finder.AttachMap(&level_map);

  int32_t count = 0;
  if (crt_fread(&count, sizeof count, 1, f) != 1) {
    crt_fclose(f);
    return false;
  }
  for (int32_t i = 0; i < count; ++i) {
    uint8_t stored[kLevelObjectBytes];
    if (crt_fread(stored, kLevelObjectBytes, 1, f) != 1) {
      crt_fclose(f);
      return false;
    }
    LevelObjectRecord record;
    DecodeLevelObject(stored, record);
    PlaceLevelObject(record);
  }
  crt_fclose(f);
  if (gate) gate->keys_left = keys_in_level - keys_taken;
  PlaceKeys();
  return true;
}
