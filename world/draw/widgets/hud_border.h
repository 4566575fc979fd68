// hud_border.h -- a border strip of the HUD, drawn lit and blended at a
// whole-pixel position.
#pragma once

#include "world/draw/widgets/screen_widget.h"

class HudBorder : public ScreenWidget {
 public:
  // False without a device or a texture entry; else whether the draw call
  // succeeded.
  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  // Scaled, then moved to the floored position at z 0.
  bool SetWorldTransform(IDirect3DDevice8* device) override;
  bool Animate() override { return AnimateFrameCycle(*this); }
};
