// draw_world.cpp -- one frame of the play screen: the level caption until
// the player starts the level, then the world under the screen widgets.
#include "app/game_app.h"
#include "world/draw/draw_states.h"
#include "world/draw/entity_layers.h"
#include "world/draw/level_caption.h"
#include "world/entity/hero_unit.h"

namespace {

// A screen widget draws itself from its own quad buffer.
void RenderWidget(IDirect3DDevice8* device, Entity* widget) {
  // Widgets that don't exist are passed as null and simply skipped.
  if (!widget) return;
  widget->Render(device, widget->QuadVertices());
}

}  // namespace

HRESULT GameApp::DrawSolidLayer() {
  DrawSolidEntities(device, solid_layer, ShowsHiddenEntities(hero));
  return 0;
}

HRESULT GameApp::DrawBlendLayer() {
  DrawBlendEntities(device, blend_layer, ShowsHiddenEntities(hero));
  return 0;
}

HRESULT GameApp::DrawWorld() {
  ReadScreenSize();
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
  // Without an open scene the frame is dropped, and 0 is still returned. Past this point every way
  // out must call EndScene.
  if (FAILED(device->BeginScene())) return 0;
  SetWorldStartStates(device);
  if (!level_started) {
    DrawLevelCaption(g_pGameFont, level_map.land_set, level_map.level_colour, current_level,
                     prize_level != 0, screen_width, screen_height);
    device->EndScene();
    return 0;
  }

  SetTextureFilters(device, true);
  // The backdrop and light layer are drawn while depth writes are still off, so they can't hide
  // the floor or sprites.
  RenderWidget(device, back_layer);
  if (light_layer) {
    light_layer->Animate();
    RenderWidget(device, light_layer);
  }
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  DrawFloor();
  // Set again so that the solid layer doesn't rely on the states DrawFloor leaves.
  device->SetRenderState(D3DRS_ZENABLE, TRUE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  DrawSolidLayer();
  // Blended sprites are still tested against the solid ones, but without writes they can't cut
  // holes in each other.
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  DrawBlendLayer();
  // From here on the order of calls alone decides what is on top: the fade covers the menu and
  // cursor, and the end picture covers the fade.
  device->SetRenderState(D3DRS_ZENABLE, FALSE);
  device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  // The entity layers leave the filters of their last entity behind.
  SetTextureFilters(device, true);
  DrawHud();
  if (game_state == GAMESTATE_GAMEMENU) gp_opt_menu.DrawMenu();
  if (control_mode == CONTROL_MOUSE) RenderWidget(device, game_cursor);
  if (fade_overlay && fade_overlay->fade_active) {
    fade_overlay->Animate();
    RenderWidget(device, fade_overlay);
  }
  if ((game_over || game_won) && end_picture && end_picture->texture) {
    RenderWidget(device, end_picture);
  }
  device->EndScene();
  return 0;
}
