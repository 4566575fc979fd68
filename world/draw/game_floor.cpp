// game_floor.cpp -- the game's floor mesh: built for the loaded level map,
// released with the device and the level, drawn around the camera.
#include <cmath>

#include "app/game_app.h"
#include "world/draw/floor_mesh.h"
#include "world/entity/hero_unit.h"

HRESULT GameApp::BuildFloorMesh() {
  if (!device) return E_FAIL;  // a level read without a device draws no floor
  return BuildFloorBuffers(device, level_map.tiles, &floor_vertices, &floor_indices);
}

void GameApp::ReleaseFloorMesh() { ReleaseFloorBuffers(&floor_vertices, &floor_indices); }

HRESULT GameApp::DrawFloor() {
  if (!floor_indices) return E_FAIL;
  if (hero) level_map.camera_centre = {std::floor(hero->pos.x), std::floor(hero->pos.y)};
  return DrawFloorTiles(device, texture_registry, level_map.tiles, level_map.camera_centre,
                        screen_width, screen_height, floor_vertices, floor_indices);
}
