// hud_bar.h -- the HUD's hit-point bar: a red quad scaled down from its
// bottom edge by the percentage it shows.
#pragma once

#include "world/draw/widgets/screen_widget.h"

class HudBar : public ScreenWidget {
 public:
  HudBar();

  // False without a device, or with a texture entry that holds no texture;
  // a bar without an entry draws untextured.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Scaled, then moved to the floored position less bar_offset, at z 0.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool Animate() override { return true; }
  bool SetState(int32_t) override { return true; }
  // Colours the quad opaque red, then looks the texture up when texture_id
  // is not 0.
  bool RestoreTextures() override;

  // The bar's height follows percent (above 100 counts as 100); its bottom
  // edge stays in place, and a sliver under 3 units of half-height is
  // lifted to stay visible. True.
  bool SetPercent(uint32_t percent);

  float bar_offset;  // downward shift that keeps the bottom edge in place
  int32_t percent;   // the last percentage given to SetPercent
};
