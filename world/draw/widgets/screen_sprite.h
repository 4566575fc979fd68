// screen_sprite.h -- a screen picture: the HUD pictures, the menus' buttons,
// panels and picture holders.
//
// Drawn lit in its tint at pos (less view_shift, plus centre_offset) and
// depth; scale and spin apply about its centre. A colour-only sprite draws
// a 16-byte colour quad in its tint instead of a texture.
#pragma once

#include "world/draw/widgets/screen_widget.h"

class ScreenSprite : public ScreenWidget {
 public:
  ScreenSprite();

  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Spin (1 and 2 turn opposite ways with the clock), then scale unless it
  // is exactly (1, 1), then the translation; not floored.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool Animate() override { return AnimateFrameCycle(*this); }
  // Looks the texture up when texture_id > 0.
  bool RestoreTextures() override;

  int32_t menu_page;    // menu widgets: their page
  uint8_t colour_only;  // draws a colour quad in its tint
  int32_t list_index;   // menu widgets: their position in the menu's list
};
