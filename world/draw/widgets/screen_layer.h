// screen_layer.h -- a full-screen quad: the backdrop, the scrolling light
// layer, or (kind 74) the fade overlay.
//
// A layer draws under a projection of its own that maps its 2 x 2 quad at
// z 1.0 over the whole viewport. Only a layer with class_flag set animates;
// it blends unless additive. The fader's colour is its tint, its duration
// frame_period and its start last_frame_time; whoever starts a fade writes
// those with fade_in, fade_done := 0 and fade_active := 1.
#pragma once

#include "world/draw/widgets/screen_widget.h"

const int32_t kFadeOverlayKind = 74;

class ScreenLayer : public ScreenWidget {
 public:
  ScreenLayer();

  bool Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) override;
  bool SetWorldTransform(IDirect3DDevice8*) override { return true; }
  // Looks the texture up when texture_id is not 0.
  bool RestoreTextures() override;
  // The fader: the alpha of the fade at this time, written into the quad;
  // false once the fade is done. Other layers: one scroll step when due.
  bool Animate() override;
  bool SetState(int32_t) override { return true; }

  uint8_t fade_in;      // 1 fades toward opaque, 0 toward transparent
  uint8_t fade_done;    // the fade has ended
  uint8_t fade_active;  // a fade runs
  uint8_t scroll_axis;  // 0 scrolls along v, 1 along u
  float fade_alpha;     // the fader's opacity now, 0..1
  float scroll_offset;  // texture offset along the scrolling axis

 private:
  bool AnimateFade(float now, IDirect3DVertexBuffer8* buffer);
  bool Scroll(float now, IDirect3DVertexBuffer8* buffer);
};
